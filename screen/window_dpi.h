// The window's DPI, and the layout's sizes and places scaled to it. The
// layout is given in pixels at the platform's default 96 DPI; at 96 nothing
// changes, at any other DPI each size is MulDiv'd by DPI / 96.
#pragma once

#include <windows.h>

constexpr UINT kDefaultDpi = 96;  // USER_DEFAULT_SCREEN_DPI

// GetDpiForWindow where the platform has it (Windows 10 1607 and later),
// looked up at run time so that the program still starts on Vista; before
// it, the system's DPI, which is all a window gets there.
UINT WindowDpi(HWND hWnd);
// GetDpiForSystem where the platform has it, the screen's LOGPIXELSX before.
UINT SystemDpi();

int Scaled(int n, UINT nDpi);
// Each edge scaled on its own, not the width: rectangles that share an edge
// at 96 DPI share it at every DPI, with no gap or overlap from rounding.
RECT ScaledRect(const RECT& rc, UINT nDpi);
