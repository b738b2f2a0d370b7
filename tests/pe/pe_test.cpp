// Checks the hardening of the executables named on the command line, the
// Windows they ask for and the absence of a build time, against their own PE
// headers: what the loader will actually do, whatever flags the toolchain of
// the day took or ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "pe_image.h"

namespace {

enum class Arch { Both, X86, X64 };

// Returns an empty string when the image passes, else what is wrong.
using CheckFn = std::string (*)(const PeImage&);

struct Check {
  const char* name;
  Arch arch;
  CheckFn fn;
};

std::string Flag(bool bSet, const char* what) {
  return bSet ? "" : std::string(what) + " not set";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return std::tolower(ch); });
  return text;
}

// DLLs that every Windows installation has in its system directory. The C++
// runtime, libgcc, winpthreads and libssp are not among them: they must be
// linked in statically.
bool IsSystemDll(const std::string& dll) {
  static const char* const kSystemDlls[] = {
      "kernel32.dll", "user32.dll", "gdi32.dll",   "advapi32.dll",
      "msvcrt.dll",   "ntdll.dll",  "shell32.dll", "comctl32.dll",
      "ole32.dll",    "winmm.dll",  "bcrypt.dll",  "imm32.dll",
  };
  const std::string name = Lower(dll);
  return std::find(std::begin(kSystemDlls), std::end(kSystemDlls), name) !=
         std::end(kSystemDlls);
}

std::string ImportsOnlySystemDlls(const PeImage& pe) {
  std::string problems;
  for (const auto* list : {&pe.imports, &pe.delayImports}) {
    for (const PeImport& import : *list) {
      if (!IsSystemDll(import.dll)) problems += " " + import.dll;
    }
  }
  if (pe.imports.empty()) return "no import table read";
  return problems.empty() ? "" : "imports from non-system DLLs:" + problems;
}

std::string NoWritableCode(const PeImage& pe) {
  std::string problems;
  for (const PeSection& section : pe.sections) {
    const uint32_t nBoth = kSectionWrite | kSectionExecute;
    if ((section.nCharacteristics & nBoth) == nBoth)
      problems += " " + section.name;
  }
  return problems.empty() ? "" : "writable and executable:" + problems;
}

std::string Stripped(const PeImage& pe) {
  if (pe.nSymbolTable != 0 || pe.nSymbolCount != 0)
    return "COFF symbol table present";
  for (const PeSection& section : pe.sections) {
    // Long names ("/4") only exist through the symbol table's string table.
    if (section.name.rfind(".debug", 0) == 0 || section.name.rfind('/', 0) == 0)
      return "debug section " + section.name;
  }
  return "";
}

// Handlers of the Microsoft compilers' SEH frames; GCC's code never needs them.
std::string NoSehHandlersImported(const PeImage& pe) {
  for (const PeImport& import : pe.imports) {
    for (const std::string& function : import.functions) {
      if (function.find("except_handler") != std::string::npos ||
          function.find("CxxFrameHandler") != std::string::npos)
        return "imports " + function + " from " + import.dll;
    }
  }
  return "";
}

// Vista (6.0), no more and no less: the static runtime imports GetTickCount64,
// and an image that asks for a later Windows is refused by Vista.
std::string NeedsVista(const PeImage& pe) {
  std::string problems;
  if (pe.nMajorOsVersion != 6 || pe.nMinorOsVersion != 0)
    problems += " OS " + std::to_string(pe.nMajorOsVersion) + "." +
                std::to_string(pe.nMinorOsVersion);
  if (pe.nMajorSubsystemVersion != 6 || pe.nMinorSubsystemVersion != 0)
    problems += " subsystem " + std::to_string(pe.nMajorSubsystemVersion) +
                "." + std::to_string(pe.nMinorSubsystemVersion);
  return problems.empty() ? "" : "versions not 6.0:" + problems;
}

const Check kChecks[] = {
    {"DYNAMIC_BASE", Arch::Both,
     [](const PeImage& pe) {
       return Flag(pe.nDllCharacteristics & kDllDynamicBase, "DYNAMIC_BASE");
     }},
    {"base relocations kept", Arch::Both,
     [](const PeImage& pe) -> std::string {
       if (pe.nFileCharacteristics & kFileRelocsStripped)
         return "RELOCS_STRIPPED set";
       return pe.directories[kDirBaseReloc].nSize ? ""
                                                  : "no base relocation table";
     }},
    {"NX_COMPAT", Arch::Both,
     [](const PeImage& pe) {
       return Flag(pe.nDllCharacteristics & kDllNxCompat, "NX_COMPAT");
     }},
    {"HIGH_ENTROPY_VA", Arch::X64,
     [](const PeImage& pe) {
       return Flag(pe.nDllCharacteristics & kDllHighEntropyVa,
                   "HIGH_ENTROPY_VA");
     }},
    {"LARGE_ADDRESS_AWARE", Arch::X64,
     [](const PeImage& pe) {
       return Flag(pe.nFileCharacteristics & kFileLargeAddressAware,
                   "LARGE_ADDRESS_AWARE");
     }},
    {"image base above 4 GB", Arch::X64,
     [](const PeImage& pe) {
       return Flag(pe.nImageBase > 0xFFFFFFFFull, "image base above 4 GB");
     }},
    {"NO_SEH", Arch::X86,
     [](const PeImage& pe) {
       return Flag(pe.nDllCharacteristics & kDllNoSeh, "NO_SEH");
     }},
    {"no SEH frame handler imported", Arch::X86, NoSehHandlersImported},
    {"no section writable and executable", Arch::Both, NoWritableCode},
    {"stripped", Arch::Both, Stripped},
    {"imports only from system DLLs", Arch::Both, ImportsOnlySystemDlls},
    {"Windows Vista or later", Arch::Both, NeedsVista},
    // A link time would make every build of the same sources differ.
    {"no time stamp", Arch::Both,
     [](const PeImage& pe) {
       return pe.nTimeDateStamp == 0
                  ? ""
                  : "TimeDateStamp " + std::to_string(pe.nTimeDateStamp);
     }},
};

std::vector<std::string> ImagePaths() {
  // GoogleTest keeps the command line as given, its own flags included.
  std::vector<std::string> paths;
  for (const std::string& arg : testing::internal::GetArgvs())
    if (arg.rfind("--gtest_", 0) != 0) paths.push_back(arg);
  paths.erase(paths.begin());
  return paths;
}

TEST(PeHeaders, EveryCheckOnEveryExecutable) {
  const std::vector<std::string> paths = ImagePaths();
  ASSERT_FALSE(paths.empty()) << "name the executables to check";
  for (const std::string& path : paths) {
    PeImage pe;
    const std::string error = ReadPeImage(path, pe);
    ASSERT_EQ("", error);
    // The header must agree with the build it came from.
    const Arch arch = pe.nMachine == kMachineAmd64 ? Arch::X64 : Arch::X86;
    ASSERT_EQ(sizeof(void*) == 8 ? kMachineAmd64 : kMachineI386, pe.nMachine)
        << path;
    ASSERT_EQ(arch == Arch::X64 ? kMagicPe32Plus : kMagicPe32, pe.nMagic)
        << path;
    for (const Check& check : kChecks) {
      if (check.arch != Arch::Both && check.arch != arch) continue;
      EXPECT_EQ("", check.fn(pe)) << path << ": " << check.name;
    }
  }
}

// The stack protector and fortify of the shipped program: hardened_program.

[[gnu::noinline]] int ThrowFromDepth(int nDepth) {
  if (nDepth == 0) throw std::runtime_error("unwound");
  return ThrowFromDepth(nDepth - 1) + 1;
}

// The C++ runtime unwinds with its own tables, not with SEH frames, so it
// still works in an image that declares NO_SEH.
TEST(BuildFlags, ExceptionsUnwindInThisImage) {
  EXPECT_THROW(ThrowFromDepth(5), std::runtime_error);
}

}  // namespace
