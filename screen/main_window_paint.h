// Painting of the main window: the background picture, the word box and the
// input box with their texts.
#pragma once

#include <windows.h>

// Where the word on show and the typed text are laid out, at 96 DPI (scaled
// to the window's, window_dpi.h); also the areas the game asks to have
// redrawn when they change.
extern const RECT rcWordBand;
extern const RECT rcInputBand;

// The face of the boxes' font, code page 932.
extern const char* const szFaceName;

// Paints the invalid part of the main window, for WM_PAINT. Reads hInst and
// the play state, which the window shell sets.
void PaintMainWindow(HWND hWnd);
