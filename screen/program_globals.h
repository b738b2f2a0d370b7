// The program's globals that the paint reads and the window shell writes:
// the instance, from whose resources the picture is loaded, and the one game
// of the process. Here, below both, so that the dependencies run one way.
#pragma once

#include <windows.h>

#include "play_state.h"

extern HINSTANCE hInst;
extern PlayState playState;
