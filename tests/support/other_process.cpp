#include "support/other_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

namespace {

struct WindowQuery {
  DWORD dwProcessId;
  const wchar_t* wszClass;
  HWND hFound;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam) {
  auto* query = reinterpret_cast<WindowQuery*>(lParam);
  DWORD dwProcessId = 0;
  GetWindowThreadProcessId(hWnd, &dwProcessId);
  wchar_t szClass[64] = {};
  GetClassNameW(hWnd, szClass, 64);
  if (dwProcessId == query->dwProcessId &&
      std::wcscmp(szClass, query->wszClass) == 0 && IsWindowVisible(hWnd)) {
    query->hFound = hWnd;
    return FALSE;
  }
  return TRUE;
}

std::wstring WideFromArgument(const char* szArgument) {
  int nLength = MultiByteToWideChar(CP_ACP, 0, szArgument, -1, nullptr, 0);
  std::wstring ws(static_cast<size_t>(nLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, szArgument, -1, &ws[0], nLength);
  ws.resize(static_cast<size_t>(nLength - 1));
  return ws;
}

}  // namespace

HWND FindTopLevel(DWORD dwProcessId, const wchar_t* wszClass) {
  WindowQuery query = {dwProcessId, wszClass, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
  return query.hFound;
}

int RunTestsWithPaths(int argc, char** argv,
                      std::initializer_list<std::wstring*> paths,
                      const char* szUsage) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != static_cast<int>(paths.size()) + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], szUsage);
    return 2;
  }
  int i = 1;
  for (std::wstring* pPath : paths) *pPath = WideFromArgument(argv[i++]);
  return RUN_ALL_TESTS();
}
