#include "window_drag.h"

#include <windowsx.h>

namespace {

// Where the press was and where the window stood then, both on the screen.
// The window takes the mouse only for a drag, so the capture says whether
// one is under way: another window taking it, or the quit dialog, ends it.
struct DragState {
  POINT ptPress;
  POINT ptWindow;
  POINT ptPlaced;  // where the window was last put
};
DragState dragState;

// The pointer on the screen for the mouse message being handled, as the
// platform recorded it. Not the message's client point turned back through
// the window's place: a place that the drag itself keeps changing.
POINT MessagePoint() {
  const DWORD dwPos = GetMessagePos();
  return {GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos)};
}

// Wakes the thread now and then while the window is dragged. Wine's X11
// driver handles the configure that a window manager without a frame for
// the window (metacity) sends back for each move with a round trip, and the
// motions and the release read meanwhile wait in Xlib's queue until the next
// X event: the window would stand a step short until the pointer moved
// again. Any message taken reads them. The period is about a frame's.
constexpr UINT_PTR kWakeTimer = 1;
constexpr UINT kWakeMs = 16;

// The drag is over once the capture has gone, by whatever path.
void CALLBACK WakeWhileDragged(HWND hWnd, UINT, UINT_PTR idTimer, DWORD) {
  if (GetCapture() != hWnd) KillTimer(hWnd, idTimer);
}

}  // namespace

void BeginDrag(HWND hWnd) {
  RECT rcWindow;
  GetWindowRect(hWnd, &rcWindow);
  const POINT ptWindow = {rcWindow.left, rcWindow.top};
  dragState = {MessagePoint(), ptWindow, ptWindow};
  SetCapture(hWnd);
  SetTimer(hWnd, kWakeTimer, kWakeMs, WakeWhileDragged);
}

void FollowDrag(HWND hWnd, WPARAM wKeys) {
  if (GetCapture() != hWnd) return;
  // A release that never reached the window must not leave it following.
  if (!(wKeys & MK_LBUTTON)) {
    EndDrag(hWnd);
    return;
  }
  // The start place plus the pointer's travel since the press: no step
  // depends on where an earlier one has put the window.
  const POINT pt = MessagePoint();
  const POINT ptTo = {dragState.ptWindow.x + pt.x - dragState.ptPress.x,
                      dragState.ptWindow.y + pt.y - dragState.ptPress.y};
  if (ptTo.x == dragState.ptPlaced.x && ptTo.y == dragState.ptPlaced.y) return;
  dragState.ptPlaced = ptTo;
  // Never activated nor raised by the move: a drag leaves the focus alone.
  SetWindowPos(hWnd, nullptr, ptTo.x, ptTo.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EndDrag(HWND hWnd) {
  if (GetCapture() == hWnd) ReleaseCapture();
  KillTimer(hWnd, kWakeTimer);
}
