#include "main_window.h"

#include <ctime>
#include <string>

#include "cp932_text.h"
#include "input_actions.h"
#include "key_buttons.h"
#include "main_window_paint.h"
#include "resource.h"
#include "win32_host.h"
#include "win32_layout.h"
#include "window_dpi.h"
#include "window_drag.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0  // Windows 8.1's; older headers lack it
#endif

HWND hMainWnd;

const char szClassType[] = "szClassType";

// This source's code page 932 forms of the layout's texts.
const char* const szTitle = layout::kTitle;
const char* const szQuitMessage = layout::kQuitMessage;
const char* const szQuitCaption = layout::kQuitCaption;

namespace {

constexpr WORD kArrowCursorId = 0x7F00;  // IDC_ARROW
// The window's place and size, given at 96 DPI, at nDpi.
RECT WindowRect(UINT nDpi) {
  return ScaledRect(Win32Rect(layout::kWindow), nDpi);
}

// Moved to a screen of another scale (or the scale changed): the window goes
// where the platform suggests, at its size for the new DPI, and lays itself
// out afresh.
void OnDpiChanged(HWND hWnd, LPARAM lParam) {
  const RECT& rcSuggested = *reinterpret_cast<const RECT*>(lParam);
  const RECT rc = WindowRect(WindowDpi(hWnd));
  SetWindowPos(hWnd, nullptr, rcSuggested.left, rcSuggested.top,
               rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutKeyButtons(WindowDpi(hWnd));
  InvalidateRect(hWnd, nullptr, FALSE);
}

void OnCreate(HWND hWnd) {
  SeedWordGenerator(static_cast<uint32_t>(std::time(nullptr)));
  ShowStartPrompt(playState);
  CreateKeyButtons(hWnd, hInst, hKeyButtons);
  playState.nWord = kTitleEntry;
}

void OnClose(HWND hWnd) {
  std::wstring wsMessage = WideFromCp932(szQuitMessage);
  std::wstring wsCaption = WideFromCp932(szQuitCaption);
  if (MessageBoxW(hWnd, wsMessage.c_str(), wsCaption.c_str(),
                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    QuitGame(playState);
    DestroyWindow(hWnd);
  }
}

// The character of a character message. A wParam wider than the character
// codes (64-bit only, posted by another program) is no character at all: it
// gets only what every character gets before its action.
uint32_t CharCode(WPARAM wParam) {
  return wParam <= 0xFFFFFFFFu ? static_cast<uint32_t>(wParam) : kCharNone;
}

// An input method's character is typed like any other, but the key releases
// of what the method took in never reach the window: the keys it showed
// pushed are released at once. After Yes in the quit dialog (an Esc) there
// are no keys any more.
void OnImeChar(HWND hWnd, GameHost& host, WPARAM wParam) {
  OnChar(playState, host, CharCode(wParam));
  if (IsWindow(hWnd)) ReleaseKeyButtons();
}

// A key released while Alt is held comes as a system key release, and so do
// Alt's own and F10's: a release all the same. The platform still gets it,
// for its keyboard handling of Alt and F10.
LRESULT OnSysKeyUp(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  ReleaseKeyButtons();
  return DefWindowProcW(hWnd, WM_SYSKEYUP, wParam, lParam);
}

}  // namespace

ATOM RegisterMainClass(HINSTANCE hInstance, const char* szClassName) {
  std::wstring wsClassName = WideFromCp932(szClassName);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_APP));
  wc.hCursor = static_cast<HCURSOR>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(kArrowCursorId), IMAGE_CURSOR, 0, 0,
                 LR_DEFAULTSIZE | LR_SHARED));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = wsClassName.c_str();
  wc.hIconSm = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_APP));
  return RegisterClassExW(&wc);
}

HWND CreateMainWindow(HINSTANCE hInstance, const char* szClassName) {
  std::wstring wsClassName = WideFromCp932(szClassName);
  std::wstring wsTitle = WideFromCp932(szTitle);
  // Placed at the system's DPI, the one of the main screen; a window that
  // comes up on a screen of another scale is sized for it before it shows.
  const RECT rc = WindowRect(SystemDpi());
  HWND hWnd =
      CreateWindowExW(0, wsClassName.c_str(), wsTitle.c_str(), WS_POPUP,
                      rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                      nullptr, nullptr, hInstance, nullptr);
  if (hWnd && WindowDpi(hWnd) != SystemDpi()) {
    const RECT rcAtDpi = WindowRect(WindowDpi(hWnd));
    SetWindowPos(hWnd, nullptr, 0, 0, rcAtDpi.right - rcAtDpi.left,
                 rcAtDpi.bottom - rcAtDpi.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hWnd, SW_SHOWNORMAL);
  UpdateWindow(hWnd);
  return hWnd;
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Win32Host host(hWnd);
  switch (uMsg) {
    case WM_CREATE:
      OnCreate(hWnd);
      return 0;
    case WM_DESTROY:
      ReleaseLabelFont();
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(hWnd, lParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers all it is asked to: an erase only flashes
    case WM_PAINT:
      PaintMainWindow(hWnd);
      return 0;
    case WM_CLOSE:
      OnClose(hWnd);
      return 0;
    case WM_KEYUP:
    case WM_KILLFOCUS:  // no key release comes while the focus is elsewhere
      ReleaseKeyButtons();
      return 0;
    case WM_SYSKEYUP:
      return OnSysKeyUp(hWnd, wParam, lParam);
    case WM_CHAR:
      return OnChar(playState, host, CharCode(wParam));
    case WM_IME_CHAR:
      OnImeChar(hWnd, host, wParam);
      return 0;
    case WM_COMMAND:
      return OnCommand(playState, host, LOWORD(wParam));
    case WM_LBUTTONDOWN:
      BeginDrag(hWnd);
      return 0;
    case WM_MOUSEMOVE:
      FollowDrag(hWnd, wParam);
      return 0;
    case WM_LBUTTONUP:
      EndDrag(hWnd);
      return 0;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}
