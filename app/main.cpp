// The program's entry: the main window and the message loop.
#include <windows.h>

#include "input_methods.h"
#include "main_window.h"
#include "message_loop.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  hInst = hInstance;
  KeepInputMethodsOut();
  RegisterMainClass(hInst, szClassType);
  hMainWnd = CreateMainWindow(hInst, szClassType);
  // Without a window no quit message would ever come.
  if (!hMainWnd) return 1;
  return RunMessageLoop();
}
