/*
 * Carries requests straight to one window handle, scaling bands to its current DPI on each call.
 */
#include "win32_host.h"

#include "key_buttons.h"
#include "main_window_paint.h"
#include "window_dpi.h"

void Win32Host::SoundBeep(uint32_t nType) { MessageBeep(nType); }

void Win32Host::InvalidateBand(Band band, bool bErase) {
  const RECT rcBand = ScaledRect(band == Band::Word ? rcWordBand : rcInputBand,
                                 WindowDpi(hWnd_));
  InvalidateRect(hWnd_, &rcBand, bErase);
}

void Win32Host::ShowKeyPressed(int nSlot) { PressKeyButton(nSlot); }

void Win32Host::FocusMainWindow() { SetFocus(hWnd_); }

// WndProc runs OnClose inside this call; after Yes, hWnd_ names a destroyed window.
void Win32Host::RequestClose() { SendMessageA(hWnd_, WM_CLOSE, 0, 0); }
