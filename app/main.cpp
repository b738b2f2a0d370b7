// The program's entry: the main window and the message loop.
#include <windows.h>

#include "main_window.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  hInst = hInstance;
  RegisterMainClass(hInst, szClassType);
  hMainWnd = CreateMainWindow(hInst, szClassType);
  // Without a window no quit message would ever come.
  if (!hMainWnd) return 1;

  MSG msg;
  // 0 is the quit message, -1 an error: both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 1;
}
