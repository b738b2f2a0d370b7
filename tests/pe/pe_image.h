// The parts of a PE image's headers that the Windows loader consults for
// ASLR, DEP and exception handling and for the Windows it needs, and the
// DLLs that it imports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PeSection {
  std::string name;
  uint32_t nRva = 0;
  uint32_t nVirtualSize = 0;
  uint32_t nRawOffset = 0;
  uint32_t nRawSize = 0;
  uint32_t nCharacteristics = 0;
};

struct PeDirectory {
  uint32_t nRva = 0;
  uint32_t nSize = 0;
};

struct PeImport {
  std::string dll;
  std::vector<std::string> functions;  // by name; ordinals are left out
};

struct PeImage {
  // COFF file header.
  uint16_t nMachine = 0;
  uint32_t nTimeDateStamp = 0;
  uint32_t nSymbolTable = 0;
  uint32_t nSymbolCount = 0;
  uint16_t nFileCharacteristics = 0;
  // Optional header.
  uint16_t nMagic = 0;
  uint64_t nImageBase = 0;
  uint16_t nMajorOsVersion = 0;
  uint16_t nMinorOsVersion = 0;
  uint16_t nMajorSubsystemVersion = 0;
  uint16_t nMinorSubsystemVersion = 0;
  uint16_t nDllCharacteristics = 0;
  std::vector<PeDirectory> directories;
  std::vector<PeSection> sections;
  std::vector<PeImport> imports;
  std::vector<PeImport> delayImports;
};

// COFF and optional header values used here.
constexpr uint16_t kMachineI386 = 0x014C;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr uint16_t kMagicPe32 = 0x010B;
constexpr uint16_t kMagicPe32Plus = 0x020B;
constexpr uint16_t kFileRelocsStripped = 0x0001;
constexpr uint16_t kFileLargeAddressAware = 0x0020;
constexpr uint16_t kDllHighEntropyVa = 0x0020;
constexpr uint16_t kDllDynamicBase = 0x0040;
constexpr uint16_t kDllNxCompat = 0x0100;
constexpr uint16_t kDllNoSeh = 0x0400;
constexpr uint32_t kSectionExecute = 0x20000000;
constexpr uint32_t kSectionWrite = 0x80000000;
constexpr int kDirImport = 1;
constexpr int kDirBaseReloc = 5;
constexpr int kDirDelayImport = 13;

// Reads the image at path. Returns an empty string, or what is wrong with the
// file; every offset in it is bounds-checked.
std::string ReadPeImage(const std::string& path, PeImage& image);
