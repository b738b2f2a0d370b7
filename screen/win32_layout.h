// The layout's rectangles and colours (window_layout.h) as the platform's.
#pragma once

#include <windows.h>

#include "window_layout.h"

constexpr RECT Win32Rect(const layout::Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}
constexpr COLORREF Win32Colour(const layout::Colour& c) {
  return RGB(c.r, c.g, c.b);
}
