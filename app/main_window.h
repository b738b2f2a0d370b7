// The main window: its class, its creation and its window procedure, and its
// handle. The globals that the window procedure shares with the paint are in
// program_globals.h.
#pragma once

#include <windows.h>

#include "program_globals.h"

extern HWND hMainWnd;

extern const char szClassType[];
// The window's title and the quit dialog's message and caption, code page 932.
extern const char* const szTitle;
extern const char* const szQuitMessage;
extern const char* const szQuitCaption;

ATOM RegisterMainClass(HINSTANCE hInstance, const char* szClassName);
// Creates, shows and paints the main window; null when it cannot be created.
HWND CreateMainWindow(HINSTANCE hInstance, const char* szClassName);
LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
