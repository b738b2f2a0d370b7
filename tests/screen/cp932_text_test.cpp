// The conversion of the program's code page 932 texts for the platform, held
// to what MultiByteToWideChar promises rather than to what one platform
// does: a call whose buffer is too small fails, and what it leaves in the
// buffer is not to be relied on.
#include "cp932_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/import_patch.h"

namespace {

const ImportPatch* pConversion;

// MultiByteToWideChar at its documented strictest: a buffer too small for
// the whole text fails with ERROR_INSUFFICIENT_BUFFER and is left full of
// marks; any other call is the platform's.
int WINAPI StrictConversion(UINT nCodePage, DWORD dwFlags, LPCCH szText,
                            int cbText, LPWSTR wszOut, int cchOut) {
  const auto convert = pConversion->Original<decltype(&MultiByteToWideChar)>();
  const int nNeeded = convert(nCodePage, dwFlags, szText, cbText, nullptr, 0);
  if (cchOut == 0 || cchOut >= nNeeded) {
    return convert(nCodePage, dwFlags, szText, cbText, wszOut, cchOut);
  }
  for (int n = 0; n < cchOut; ++n) wszOut[n] = L'#';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

TEST(Cp932TextTest, TextsConvertWhole) {
  ImportPatch patch("kernel32.dll", "MultiByteToWideChar",
                    reinterpret_cast<void*>(StrictConversion));
  pConversion = &patch;
  ASSERT_TRUE(patch.Patched());
  const struct {
    const char* szText;
    const wchar_t* wszText;
  } kCases[] = {
      {"", L""},
      {"a", L"a"},
      {"\x8A\x6D\x94\x46", L"\u78BA\u8A8D"},  // "Confirm", two characters
      {"\x8F\x89\x8A\xFA"
       "Window",
       L"\u521D\u671FWindow"},
      {"\x83\x7C\n?", L"\u30DD\n?"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WideFromCp932(c.szText), c.wszText) << c.szText;
  }
}

}  // namespace
