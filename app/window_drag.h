// The borderless window's own move. A press on its surface takes the mouse,
// and the window follows the pointer 1:1 until the button is released or the
// mouse is taken from it (another window, the quit dialog). Nothing is handed
// to the window manager: its move starts whenever its own grab comes, after
// the release or not, and then leaves the window stuck to the pointer.
#pragma once

#include <windows.h>

// WM_LBUTTONDOWN: the press, in client coordinates as the message has it.
void BeginDrag(HWND hWnd, LPARAM lPoint);
// WM_MOUSEMOVE: moves the window by the pointer's travel since the press.
void FollowDrag(HWND hWnd, WPARAM wKeys, LPARAM lPoint);
// WM_LBUTTONUP: the drag ends where it is.
void EndDrag(HWND hWnd);
