/*
 * Looks up a window of another process among the top-level windows, and starts a test program
 * whose arguments are paths. The search passes a WindowQuery through the enumeration, which fills
 * in the result.
 */
#include "support/other_process.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cp932_text.h"
#include "support/window_text.h"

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
  if (dwProcessId == query->dwProcessId && ClassName(hWnd) == query->wszClass &&
      IsWindowVisible(hWnd)) {
    query->hFound = hWnd;
    // Ends the enumeration, so the first match is the one kept.
    return FALSE;
  }
  return TRUE;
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
  // InitGoogleTest has already taken its own flags out of argc, which leaves the program's name
  // and the paths: two paths need an argc of 3.
  if (argc != static_cast<int>(paths.size()) + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], szUsage);
    return 2;
  }
  int i = 1;
  for (std::wstring* pPath : paths)
    *pPath = WideFromCodePage(CP_ACP, argv[i++]);
  return RUN_ALL_TESTS();
}
