#include "input_methods.h"

#include <windows.h>
// imm.h needs the types of windows.h.
#include <imm.h>

namespace {

// Wine's X11 driver hands every key to the desktop's X input method
// whatever imm32 says, and delivers what the method commits through the
// window's input context: without one the commits are lost and the keys
// vanish silently, where with it the player at least sees the method's
// kana and can turn it off. There the game's launchers start the game
// without the X input method instead.
bool RunsUnderWine() {
  HMODULE hNtdll = GetModuleHandleW(L"ntdll.dll");
  return hNtdll && GetProcAddress(hNtdll, "wine_get_version");
}

}  // namespace

void KeepInputMethodsOut() {
  if (!RunsUnderWine()) ImmDisableIME(0);  // 0: the calling thread
}
