// The borderless window's own move. A press on its surface takes the mouse,
// and the window follows the pointer 1:1 until the button is released or the
// mouse is taken from it (another window, the quit dialog). Nothing is handed
// to the window manager: its move starts whenever its own grab comes, after
// the release or not, and then leaves the window stuck to the pointer.
#pragma once

#include <windows.h>

// Each takes the pointer's place from the mouse message being handled
// (GetMessagePos), on the screen.
// WM_LBUTTONDOWN: the press.
void BeginDrag(HWND hWnd);
// WM_MOUSEMOVE: puts the window where it stood at the press, moved by the
// pointer's travel since.
void FollowDrag(HWND hWnd, WPARAM wKeys);
// WM_LBUTTONUP: the drag ends where it is.
void EndDrag(HWND hWnd);
