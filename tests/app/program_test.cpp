// The built typing-game.exe itself: what it is made of, and a run of it
// answered from outside as a player would, ending with its exit code.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "resource.h"
#include "support/other_process.h"
#include "support/program_process.h"
#include "support/window_text.h"

namespace {

// Empty until main hands its address to RunTestsWithPaths, so these tests need this file's own
// main.
std::wstring wsExePath;

// Its imports are pe_test's to check.
TEST(ProgramTest, IsAGuiProgram) {
  // Maps the program as an image without loading its imports or running its code. The handle is
  // then the image's base address, which the header reads below rely on; a data file handle has
  // low bits set and would not serve.
  HMODULE hExe =
      LoadLibraryExW(wsExePath.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(hExe, nullptr) << GetLastError();
  auto* pBase = reinterpret_cast<const BYTE*>(hExe);
  auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
  auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
  EXPECT_EQ(pNt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  FreeLibrary(hExe);
}

// Each resource as "type/name/language size".
using ResourceList = std::set<std::wstring>;

// An id is either a number below 0x10000 carried in the pointer itself or a real string, so it
// must be tested before it is read: type 2, a bitmap, gives "2".
std::wstring ResourceId(LPCWSTR id) {
  return IS_INTRESOURCE(id) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(id))
                            : std::wstring(id);
}

// Innermost of three nested enumerations, type to name to language, with lParam carrying the
// ResourceList through all of them. Returning FALSE from any would stop its enumeration early and
// leave resources out of the list.
BOOL CALLBACK AddLanguage(HMODULE hModule, LPCWSTR type, LPCWSTR name,
                          WORD wLang, LONG_PTR lParam) {
  HRSRC hRes = FindResourceExW(hModule, type, name, wLang);
  reinterpret_cast<ResourceList*>(lParam)->insert(
      ResourceId(type) + L"/" + ResourceId(name) + L"/" +
      std::to_wstring(wLang) + L" " +
      std::to_wstring(SizeofResource(hModule, hRes)));
  return TRUE;
}

BOOL CALLBACK AddName(HMODULE hModule, LPCWSTR type, LPWSTR name,
                      LONG_PTR lParam) {
  EnumResourceLanguagesW(hModule, type, name, AddLanguage, lParam);
  return TRUE;
}

BOOL CALLBACK AddType(HMODULE hModule, LPWSTR type, LONG_PTR lParam) {
  EnumResourceNamesW(hModule, type, AddName, lParam);
  return TRUE;
}

// Their contents are resources_test's to check.
TEST(ProgramTest,
     HoldsExactlyThePicturesTheIconTheVersionAndTheManifestUnder1041) {
  HMODULE hExe =
      LoadLibraryExW(wsExePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(hExe, nullptr) << GetLastError();
  ResourceList resources;
  EnumResourceTypesW(hExe, AddType, reinterpret_cast<LONG_PTR>(&resources));
  // The whole set is compared, so an extra, missing or resized resource fails. The icon group's 20
  // bytes are a 6-byte header and one 14-byte entry: a single image.
  const std::wstring wsLanguage = L"/" + std::to_wstring(RESOURCE_LANGUAGE);
  EXPECT_EQ(
      resources,
      (ResourceList{
          L"2/" IDB_BACKGROUND + wsLanguage + L" 848042",
          L"2/" IDB_BACKGROUND_2X + wsLanguage + L" 3392042",
          L"3/" + std::to_wstring(IDI_APP_IMAGE) + wsLanguage + L" 5672",
          L"14/" + std::to_wstring(IDI_APP) + wsLanguage + L" 20",
          L"16/" + std::to_wstring(VS_VERSION_INFO) + wsLanguage + L" 620",
          L"24/1" + wsLanguage + L" 473"}));
  FreeLibrary(hExe);
}

TEST(ProgramTest, ShowsItsTextsAndEndsWithExitCode1AfterYes) {
  EXPECT_NE(GetACP(), 932u);
  ProgramProcess program(wsExePath);
  ASSERT_TRUE(program.Started());

  HWND hMain = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (hMain = FindTopLevel(program.Id(), L"szClassType")) != nullptr;
  }));
  EXPECT_EQ(WindowText(hMain), L"初期Window");
  // Key ids are 100 plus the slot, so 126 is slot 26.
  EXPECT_EQ(WindowText(GetDlgItem(hMain, 126)), L"スペース");
  EXPECT_EQ(WindowText(GetDlgItem(hMain, 127)), L"Enter(決定)");
  EXPECT_EQ(WindowText(GetDlgItem(hMain, 129)), L"終わり(Esc)");

  // Esc, answered No: the program goes on.
  PostMessageW(hMain, WM_CHAR, 27, 0);
  // The request is posted, since a sent one would not return until the box had been answered.
  HWND hBox = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (hBox = FindTopLevel(program.Id(), L"#32770")) != nullptr;
  }));
  EXPECT_EQ(WindowText(hBox), L"確認");
  EXPECT_EQ(WindowText(GetDlgItem(hBox, 0xFFFF)),
            L"ポコリナを\n終了しても宜しいにゃんか?");
  PostMessageW(hBox, WM_COMMAND, IDNO, 0);
  // The first box must be gone before the second request, or the next search could find it again.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(hBox); }));
  EXPECT_TRUE(program.Alive());

  // A click on the End key, answered Yes: the program ends with code 1.
  PostMessageW(GetDlgItem(hMain, 129), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] {
    return (hBox = FindTopLevel(program.Id(), L"#32770")) != nullptr;
  }));
  PostMessageW(hBox, WM_COMMAND, IDYES, 0);
  // The window posts quit code 0, but the message loop returns 1 when it takes a quit message.
  EXPECT_EQ(program.ExitCode(20000), 1u);
}

}  // namespace

// The path of typing-game.exe comes as the one argument.
int main(int argc, char** argv) {
  return RunTestsWithPaths(argc, argv, {&wsExePath}, "path/to/typing-game.exe");
}
