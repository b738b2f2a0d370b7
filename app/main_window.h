// The main window: its class, its creation and its window procedure, with the
// program's globals that the window procedure and the paint work on.
#pragma once

#include <windows.h>

#include "play_state.h"

extern HINSTANCE hInst;
extern HWND hMainWnd;
// The one game of the process.
extern PlayState playState;

extern const char szClassType[];

ATOM RegisterMainClass(HINSTANCE hInstance, const char* szClassName);
// Creates, shows and paints the main window; null when it cannot be created.
HWND CreateMainWindow(HINSTANCE hInstance, const char* szClassName);
LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
