// The program's entry when its main window cannot be created: no window
// would ever post the quit message, so the entry must not wait for one.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/import_patch.h"

namespace {

int nRefused;

HWND WINAPI RefuseWindow(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int,
                         HWND, HMENU, HINSTANCE, LPVOID) {
  ++nRefused;
  return nullptr;
}

TEST(StartTest, WithoutItsWindowTheEntryReturns1AndRunsNoMessageLoop) {
  ImportPatch patch("user32.dll", "CreateWindowExW",
                    reinterpret_cast<void*>(RefuseWindow));
  ASSERT_TRUE(patch.Patched());
  nRefused = 0;
  // Waiting in the queue, so that a message loop run by mistake ends on it
  // rather than hanging, and is seen to have taken it.
  PostQuitMessage(7);
  EXPECT_EQ(WinMain(GetModuleHandleW(nullptr), nullptr, GetCommandLineA(),
                    SW_SHOWNORMAL),
            1);
  EXPECT_EQ(nRefused, 1);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      << "a message loop ran and took the quit message";
}

}  // namespace
