/*
 * Holds the single definition of each shared global.
 */
#include "program_globals.h"

// Null until the window shell sets it.
HINSTANCE hInst;
PlayState playState;
