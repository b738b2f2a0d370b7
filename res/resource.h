// The ids of the program's resources: one list for the resource script, the
// code that loads them and the tests that read them back.
#ifndef TYPING_GAME_RES_RESOURCE_H
#define TYPING_GAME_RES_RESOURCE_H

// The background picture, a bitmap named by a string, not a number.
#define IDB_BACKGROUND "MYBMP4"
// The same picture drawn at twice its size, for screens scaled above 100 %.
#define IDB_BACKGROUND_2X "MYBMP4_2X"

// The application icon: the group the window class loads, and the one image
// in it, which the resource compiler numbers 1.
#define IDI_APP 102
#define IDI_APP_IMAGE 1

// All are stored under Japanese, 1041: LANG_JAPANESE, SUBLANG_DEFAULT.
#define RESOURCE_LANG_PRIMARY 0x11
#define RESOURCE_LANG_SUB 0x1
#define RESOURCE_LANGUAGE ((RESOURCE_LANG_SUB << 10) | RESOURCE_LANG_PRIMARY)

#endif
