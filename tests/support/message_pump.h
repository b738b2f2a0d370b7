// The message pump of the tests that run the main window in their own
// process.
#pragma once

#include <windows.h>

// Dispatches what is queued; returns true when the quit message was among it,
// with its code in *pnQuitCode.
inline bool PumpMessages(WPARAM* pnQuitCode = nullptr) {
  bool bQuit = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      bQuit = true;
      if (pnQuitCode) *pnQuitCode = msg.wParam;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return bQuit;
}
