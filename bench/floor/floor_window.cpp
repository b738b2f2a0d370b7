/*
 * Shows typed letters through one text buffer and one font, both shared at file scope, so the code
 * serves a single window at a time. WM_CREATE makes the font before any paint needs it. WM_CHAR
 * edits the buffer and invalidates the band, and the WM_PAINT that follows draws the whole buffer
 * again. WM_DESTROY frees the font and posts the quit message that ends the caller's message loop.
 */
#include "floor_window.h"

#include <cwchar>

#include "win32_layout.h"

// The game's input band.
const RECT rcFloorBand = Win32Rect(layout::kInputBand);

namespace {

const wchar_t szFloorClass[] = L"TypingFloor";
const wchar_t szFloorTitle[] = L"Typing floor";

constexpr int kMaxText = 259;

HFONT hFloorFont;
wchar_t szFloorText[kMaxText + 1];

void PaintFloor(HWND hWnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hWnd, &ps);
  // The band is invalidated without erasing, so this fill is what removes the previous text;
  // without it new letters would be drawn over old ones.
  FillRect(hdc, &rcFloorBand, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, Win32Colour(layout::kTextColour));
  HGDIOBJ hOldFont = SelectObject(hdc, hFloorFont);
  RECT rcText = rcFloorBand;
  DrawTextW(hdc, szFloorText, -1, &rcText, DT_CENTER);
  SelectObject(hdc, hOldFont);
  EndPaint(hWnd, &ps);
}

void OnFloorChar(HWND hWnd, WPARAM nChar) {
  std::size_t nLength = std::wcslen(szFloorText);
  if (nChar >= L'a' && nChar <= L'z') {
    // With 258 letters in place, the next goes to index 258 and the terminator to 259, the last
    // element. From then on letters are dropped without a repaint.
    if (nLength >= kMaxText) return;
    szFloorText[nLength] = static_cast<wchar_t>(nChar);
    szFloorText[nLength + 1] = L'\0';
  } else if (nChar == L'\b' || nChar == L' ') {
    szFloorText[0] = L'\0';
  } else if (nChar == 27) {
    DestroyWindow(hWnd);
    return;
  } else {
    return;
  }
  InvalidateRect(hWnd, &rcFloorBand, FALSE);
}

LRESULT CALLBACK FloorWndProc(HWND hWnd, UINT uMsg, WPARAM wParam,
                              LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE: {
      wchar_t wszFace[LF_FACESIZE] = {};  // the game's face, from UTF-8 here
      MultiByteToWideChar(CP_UTF8, 0, layout::kBoxFace, -1, wszFace,
                          LF_FACESIZE);
      hFloorFont = CreateFontW(
          layout::kTextHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
          SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wszFace);
      return 0;
    }
    case WM_DESTROY:
      DeleteObject(hFloorFont);
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      PaintFloor(hWnd);
      return 0;
    case WM_CHAR:
      OnFloorChar(hWnd, wParam);
      return 0;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

}  // namespace

HWND CreateFloorWindow(HINSTANCE hInstance) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FloorWndProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = szFloorClass;
  RegisterClassExW(&wc);
  HWND hWnd =
      CreateWindowExW(0, szFloorClass, szFloorTitle, WS_POPUP,
                      layout::kWindow.x, layout::kWindow.y, layout::kWindow.w,
                      layout::kWindow.h, nullptr, nullptr, hInstance, nullptr);
  ShowWindow(hWnd, SW_SHOWNORMAL);
  // Sends WM_PAINT straight to the window procedure, so the first picture does not wait for the
  // message loop.
  UpdateWindow(hWnd);
  return hWnd;
}
