// The floor: the least a Win32 program does to show a typed letter. A
// borderless window of the game's size and place whose only content is the
// input band, white text on black in the game's font. The font is made once;
// each typed letter is appended and only the band is repainted, without
// erasing. The benchmark sets the game beside it to see what the platform
// costs by itself and what the game adds.
#pragma once

#include <windows.h>

// Where the typed text is drawn and what a letter repaints: the game's
// input band.
extern const RECT rcFloorBand;

// Registers the class and creates, shows and paints the window; null when it
// cannot be created. Letters a-z are appended (up to 259), Backspace and
// Space empty the text, Esc closes the window.
HWND CreateFloorWindow(HINSTANCE hInstance);
