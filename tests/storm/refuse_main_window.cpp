// A CBT hook that refuses the creation of the game's main window, set for
// the whole desktop by the test so that the platform loads it into the
// game's process. It signals the named event once it has refused.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK
    RefuseMainWindow(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HCBT_CREATEWND) {
    wchar_t szClass[32] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 32);
    if (std::wcscmp(szClass, L"szClassType") == 0) {
      if (HANDLE hRefused =
              OpenEventW(EVENT_MODIFY_STATE, FALSE, L"typing-game-refused")) {
        SetEvent(hRefused);
        CloseHandle(hRefused);
      }
      return 1;  // nonzero: the window is not created
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
