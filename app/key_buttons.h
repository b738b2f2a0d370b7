// The on-screen keyboard: 30 push buttons, child windows of the main window,
// one per key slot; the button of slot s has the control id 100 + s.
#pragma once

#include <windows.h>

#include "input_actions.h"

extern HWND hKeyButtons[kKeyCount];

// The label of the button of nSlot, code page 932.
const char* KeyLabel(int nSlot);
// Creates the buttons in slot order, storing each handle into hTable at once,
// laid out at hParent's DPI. Returns the handle of the last one, the End
// button.
HWND CreateKeyButtons(HWND hParent, HINSTANCE hInstance, HWND hTable[]);
// The button of nSlot in its parent's client area at nDpi: each edge of its
// 96-DPI place scaled, so that neighbours still meet.
RECT KeyRect(int nSlot, UINT nDpi);
// Moves and sizes the buttons for nDpi, with their labels' font.
void LayOutKeyButtons(UINT nDpi);
// Deletes the labels' font once the buttons are gone.
void ReleaseLabelFont();
// Shows the button of nSlot pushed, without clicking it.
void PressKeyButton(int nSlot);
// Shows the buttons of slots 0-28 normal; End is never shown pushed by a key.
void ReleaseKeyButtons();
