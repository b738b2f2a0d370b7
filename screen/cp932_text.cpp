#include "cp932_text.h"

#include <windows.h>

constexpr UINT kCodePage932 = 932;

std::wstring WideFromCp932(const char* szText) {
  return WideFromCodePage(kCodePage932, szText);
}

std::wstring WideFromCodePage(unsigned nCodePage, const char* szText) {
  int nLength = MultiByteToWideChar(nCodePage, 0, szText, -1, nullptr, 0);
  if (nLength <= 0) return std::wstring();
  // nLength counts the terminator, which std::wstring keeps on its own.
  std::wstring wsText(static_cast<size_t>(nLength), L'\0');
  // A failed call promises nothing of what it left in the buffer.
  if (MultiByteToWideChar(nCodePage, 0, szText, -1, &wsText[0], nLength) !=
      nLength) {
    return std::wstring();
  }
  wsText.resize(static_cast<size_t>(nLength - 1));
  return wsText;
}
