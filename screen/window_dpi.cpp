#include "window_dpi.h"

namespace {

using DpiForWindowFn = UINT(WINAPI*)(HWND);
using DpiForSystemFn = UINT(WINAPI*)();

// The address of a user32 function that older systems lack, or null.
template <typename Fn>
Fn User32Function(const char* szName) {
  HMODULE hUser32 = GetModuleHandleW(L"user32.dll");
  if (!hUser32) return nullptr;
  // GetProcAddress returns a generic function pointer; the type is the
  // documented one of the named function.
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(hUser32, szName)));
}

UINT ScreenLogPixels() {
  HDC hScreenDC = GetDC(nullptr);
  const int nDpi = hScreenDC ? GetDeviceCaps(hScreenDC, LOGPIXELSX) : 0;
  if (hScreenDC) ReleaseDC(nullptr, hScreenDC);
  return nDpi > 0 ? static_cast<UINT>(nDpi) : kDefaultDpi;
}

}  // namespace

UINT WindowDpi(HWND hWnd) {
  static const auto pGetDpiForWindow =
      User32Function<DpiForWindowFn>("GetDpiForWindow");
  const UINT nDpi = pGetDpiForWindow ? pGetDpiForWindow(hWnd) : 0;
  return nDpi ? nDpi : SystemDpi();
}

UINT SystemDpi() {
  static const auto pGetDpiForSystem =
      User32Function<DpiForSystemFn>("GetDpiForSystem");
  const UINT nDpi = pGetDpiForSystem ? pGetDpiForSystem() : 0;
  return nDpi ? nDpi : ScreenLogPixels();
}

int Scaled(int n, UINT nDpi) {
  return MulDiv(n, static_cast<int>(nDpi), static_cast<int>(kDefaultDpi));
}

RECT ScaledRect(const RECT& rc, UINT nDpi) {
  return {Scaled(rc.left, nDpi), Scaled(rc.top, nDpi), Scaled(rc.right, nDpi),
          Scaled(rc.bottom, nDpi)};
}
