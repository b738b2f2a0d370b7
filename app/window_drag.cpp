#include "window_drag.h"

#include <windowsx.h>

namespace {

// Where the press was and where the window stood then, both on the screen.
// The window takes the mouse only for a drag, so the capture says whether
// one is under way: another window taking it, or the quit dialog, ends it.
struct DragState {
  POINT ptPress;
  POINT ptWindow;
};
DragState dragState;

// The mouse message's point on the screen. A point taken while the mouse is
// captured may lie outside the window, left of or above it too.
POINT ScreenPoint(HWND hWnd, LPARAM lPoint) {
  POINT pt = {GET_X_LPARAM(lPoint), GET_Y_LPARAM(lPoint)};
  ClientToScreen(hWnd, &pt);
  return pt;
}

}  // namespace

void BeginDrag(HWND hWnd, LPARAM lPoint) {
  RECT rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  dragState = {ScreenPoint(hWnd, lPoint), {rcWindow.left, rcWindow.top}};
  SetCapture(hWnd);
}

void FollowDrag(HWND hWnd, WPARAM wKeys, LPARAM lPoint) {
  if (GetCapture() != hWnd) return;
  // A release that never reached the window must not leave it following.
  if (!(wKeys & MK_LBUTTON)) {
    EndDrag(hWnd);
    return;
  }
  const POINT pt = ScreenPoint(hWnd, lPoint);
  SetWindowPos(hWnd, nullptr, dragState.ptWindow.x + pt.x - dragState.ptPress.x,
               dragState.ptWindow.y + pt.y - dragState.ptPress.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EndDrag(HWND hWnd) {
  if (GetCapture() == hWnd) ReleaseCapture();
}
