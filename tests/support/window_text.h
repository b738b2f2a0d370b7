// A window's text and class name as the platform gives them, for windows of
// this process and of others alike.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring WindowText(HWND hWnd) {
  std::wstring wsText(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1,
                      L'\0');
  wsText.resize(static_cast<size_t>(
      GetWindowTextW(hWnd, &wsText[0], static_cast<int>(wsText.size()))));
  return wsText;
}

// Class names are at most 256 characters long.
inline std::wstring ClassName(HWND hWnd) {
  wchar_t szName[257] = {};
  GetClassNameW(hWnd, szName, 257);
  return szName;
}
