/*
 * Turns a PE file on disk into a PeImage, without asking the Windows loader. ReadPeImage loads the
 * whole file into a Bytes, and the readers take their fields from it by file offset. ReadHeaders
 * has to run first: the import readers need its directories, its sections to turn RVAs into
 * offsets, and its magic or image base. A read outside the file or a malformed header throws, and
 * ReadPeImage turns the exception into its returned message; the image may then be partly filled.
 */
#include "pe_image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Little-endian reads that throw on any offset outside the file.
class Bytes {
 public:
  explicit Bytes(std::vector<uint8_t> data) : data_(std::move(data)) {}

  // Builds the value from its last byte down: the bytes 34 12 give 0x12, then 0x1234. nSize may be
  // at most 8, the width of the result.
  uint64_t Read(uint64_t nOffset, int nSize) const {
    Need(nOffset, nSize);
    uint64_t nValue = 0;
    for (int i = nSize - 1; i >= 0; --i)
      nValue = nValue << 8 | data_[nOffset + i];
    return nValue;
  }
  uint16_t U16(uint64_t nOffset) const {
    return static_cast<uint16_t>(Read(nOffset, 2));
  }
  uint32_t U32(uint64_t nOffset) const {
    return static_cast<uint32_t>(Read(nOffset, 4));
  }

  // Stops at a zero byte or after nMax characters, whichever comes first. Bytes are checked one at
  // a time, so a short string near the end of the file is accepted even when nMax would reach past
  // it.
  std::string Text(uint64_t nOffset, size_t nMax) const {
    std::string text;
    for (size_t i = 0; i < nMax; ++i) {
      Need(nOffset + i, 1);
      char ch = static_cast<char>(data_[nOffset + i]);
      if (ch == '\0') return text;
      text += ch;
    }
    return text;
  }

 private:
  void Need(uint64_t nOffset, uint64_t nSize) const {
    // Written as a subtraction because nOffset + nSize could wrap around; the first test keeps the
    // subtraction itself from wrapping.
    if (nOffset > data_.size() || nSize > data_.size() - nOffset)
      throw std::runtime_error("truncated at offset " +
                               std::to_string(nOffset));
  }

  std::vector<uint8_t> data_;
};

// Maps an RVA to its place in the file. With a section at RVA 0x1000 stored at 0x400, RVA 0x1010
// becomes 0x410. The raw size is the limit, since memory beyond it has no bytes in the file.
uint64_t OffsetOfRva(const PeImage& image, uint64_t nRva) {
  for (const PeSection& section : image.sections) {
    if (nRva >= section.nRva && nRva - section.nRva < section.nRawSize)
      return section.nRawOffset + (nRva - section.nRva);
  }
  throw std::runtime_error("RVA " + std::to_string(nRva) + " is in no section");
}

// Names of the functions imported by one lookup table, up to its zero entry.
std::vector<std::string> ReadLookupTable(const Bytes& bytes,
                                         const PeImage& image,
                                         uint32_t nTableRva) {
  const bool bWide = image.nMagic == kMagicPe32Plus;
  const int nEntrySize = bWide ? 8 : 4;
  const uint64_t nOrdinalFlag = bWide ? 1ull << 63 : 1ull << 31;
  std::vector<std::string> names;
  uint64_t nOffset = OffsetOfRva(image, nTableRva);
  for (;; nOffset += nEntrySize) {
    uint64_t nEntry = bytes.Read(nOffset, nEntrySize);
    if (nEntry == 0) return names;
    // An import by ordinal has no name to read; continue still advances nOffset to the next entry.
    if (nEntry & nOrdinalFlag) continue;
    // The entry's low 31 bits are the RVA of a two-byte hint followed by the name, hence the + 2.
    names.push_back(
        bytes.Text(OffsetOfRva(image, (nEntry & 0x7FFFFFFF) + 2), 256));
  }
}

void ReadImports(const Bytes& bytes, PeImage& image) {
  const PeDirectory& dir = image.directories[kDirImport];
  if (dir.nSize == 0) return;
  // Descriptors are 20 bytes each, and the walk ends at one whose name and address table are both
  // zero, not at dir.nSize.
  for (uint64_t nOffset = OffsetOfRva(image, dir.nRva);; nOffset += 20) {
    uint32_t nLookupRva = bytes.U32(nOffset);
    uint32_t nNameRva = bytes.U32(nOffset + 12);
    uint32_t nAddressRva = bytes.U32(nOffset + 16);
    if (nNameRva == 0 && nAddressRva == 0) return;
    // A descriptor without a lookup table falls back to its address table, which in the file can
    // hold the same entries.
    PeImport import;
    import.dll = bytes.Text(OffsetOfRva(image, nNameRva), 256);
    import.functions =
        ReadLookupTable(bytes, image, nLookupRva ? nLookupRva : nAddressRva);
    image.imports.push_back(import);
  }
}

// Records the DLL names alone; functions stays empty for delayed imports. Entries are 32 bytes,
// ended by one with no name.
void ReadDelayImports(const Bytes& bytes, PeImage& image) {
  const PeDirectory& dir = image.directories[kDirDelayImport];
  if (dir.nSize == 0) return;
  for (uint64_t nOffset = OffsetOfRva(image, dir.nRva);; nOffset += 32) {
    uint32_t nAttributes = bytes.U32(nOffset);
    uint64_t nName = bytes.U32(nOffset + 4);
    if (nName == 0) return;
    // Old-style entries (attribute bit 0 clear) hold addresses, not RVAs.
    if ((nAttributes & 1) == 0) nName -= image.nImageBase;
    PeImport import;
    import.dll = bytes.Text(OffsetOfRva(image, nName), 256);
    image.delayImports.push_back(import);
  }
}

void ReadHeaders(const Bytes& bytes, PeImage& image) {
  if (bytes.U16(0) != 0x5A4D) throw std::runtime_error("no MZ signature");
  const uint64_t nPe = bytes.U32(0x3C);
  if (bytes.U32(nPe) != 0x00004550) throw std::runtime_error("no PE signature");

  const uint64_t nCoff = nPe + 4;
  image.nMachine = bytes.U16(nCoff);
  const uint16_t nSectionCount = bytes.U16(nCoff + 2);
  image.nTimeDateStamp = bytes.U32(nCoff + 4);
  image.nSymbolTable = bytes.U32(nCoff + 8);
  image.nSymbolCount = bytes.U32(nCoff + 12);
  const uint16_t nOptionalSize = bytes.U16(nCoff + 16);
  image.nFileCharacteristics = bytes.U16(nCoff + 18);

  const uint64_t nOptional = nCoff + 20;
  image.nMagic = bytes.U16(nOptional);
  uint64_t nDirCountOffset;
  if (image.nMagic == kMagicPe32) {
    // PE32+ drops a four-byte field before the base and widens the base to 8 bytes, so both forms
    // end at offset 32. Four later size fields widen too, which moves the directory count from 92
    // to 108.
    image.nImageBase = bytes.U32(nOptional + 28);
    nDirCountOffset = nOptional + 92;
  } else if (image.nMagic == kMagicPe32Plus) {
    image.nImageBase = bytes.Read(nOptional + 24, 8);
    nDirCountOffset = nOptional + 108;
  } else {
    throw std::runtime_error("unknown optional header magic " +
                             std::to_string(image.nMagic));
  }
  // From here on PE32 and PE32+ lay their fields out alike.
  image.nMajorOsVersion = bytes.U16(nOptional + 40);
  image.nMinorOsVersion = bytes.U16(nOptional + 42);
  image.nMajorSubsystemVersion = bytes.U16(nOptional + 48);
  image.nMinorSubsystemVersion = bytes.U16(nOptional + 50);
  image.nDllCharacteristics = bytes.U16(nOptional + 70);

  const uint32_t nDirCount = bytes.U32(nDirCountOffset);
  // The count is limited first, which also keeps 8 * nDirCount small. A full PE32 table ends at 92
  // + 4 + 128 = 224, which the optional header must cover.
  if (nDirCount > 16 ||
      nDirCountOffset + 4 + 8 * nDirCount > nOptional + nOptionalSize)
    throw std::runtime_error("bad data directory count");
  // Always 16 entries, so the kDir constants are valid indexes; a directory absent from the file
  // reads as size 0.
  image.directories.resize(16);
  for (uint32_t i = 0; i < nDirCount; ++i) {
    image.directories[i].nRva = bytes.U32(nDirCountOffset + 4 + 8 * i);
    image.directories[i].nSize = bytes.U32(nDirCountOffset + 8 + 8 * i);
  }

  const uint64_t nSections = nOptional + nOptionalSize;
  for (uint16_t i = 0; i < nSectionCount; ++i) {
    const uint64_t nHeader = nSections + 40ull * i;
    PeSection section;
    // A section name that fills all 8 bytes has no terminator, which Text allows.
    section.name = bytes.Text(nHeader, 8);
    section.nVirtualSize = bytes.U32(nHeader + 8);
    section.nRva = bytes.U32(nHeader + 12);
    section.nRawSize = bytes.U32(nHeader + 16);
    section.nRawOffset = bytes.U32(nHeader + 20);
    section.nCharacteristics = bytes.U32(nHeader + 36);
    image.sections.push_back(section);
  }
}

}  // namespace

std::string ReadPeImage(const std::string& path, PeImage& image) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot open " + path;
  Bytes bytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
  // Clears whatever an earlier read left, as the readers append to the vectors.
  image = PeImage();
  try {
    ReadHeaders(bytes, image);
    ReadImports(bytes, image);
    ReadDelayImports(bytes, image);
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
  return "";
}
