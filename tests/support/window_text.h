// A window's text and class name as the platform gives them, for windows of
// this process and of others alike, and a text of the layout as they should
// read.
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

// A layout text (window_layout.h), UTF-8 in the tests' sources, in UTF-16:
// what the program's code page 932 form must reach the platform as.
inline std::wstring WideFromUtf8(const char* szText) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, szText, -1, nullptr, 0);
  std::wstring ws(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, szText, -1, &ws[0], n);
  ws.resize(static_cast<size_t>(n - 1));
  return ws;
}
