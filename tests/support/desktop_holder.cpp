// Holds the desktop of the tests' Wine prefix for as long as it runs.
//
// Wine starts the desktop's process (explorer.exe /desktop) from whichever
// program first needs the desktop, and that process inherits the program's
// open files. Started by a test, it keeps the test's output open after the
// test has ended, so CTest waits on it until the test times out; the timeout
// then kills it with the test, and on that server every later window fails to
// be created. This program needs the desktop first, from a start that passes
// on nothing (hold-desktop.sh), and stays one of its users, so that Wine
// neither starts the desktop inside a test nor ends it between two tests.
#include <windows.h>

#include <cstdio>

namespace {

// The desktop is there when a window can be made on it.
bool WindowsCanBeMade() {
  HWND hWnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, nullptr, nullptr);
  if (!hWnd) return false;
  DestroyWindow(hWnd);
  return true;
}

}  // namespace

int main() {
  if (!GetDesktopWindow() || !WindowsCanBeMade()) {
    std::fputs("no window can be made on the desktop\n", stderr);
    return 1;
  }
  // The one line its starter waits for: the desktop is there.
  std::puts("ready");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
