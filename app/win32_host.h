// The game's requests carried out on the main window, one Win32 call each.
#pragma once

#include <windows.h>

#include "game_host.h"

class Win32Host final : public GameHost {
 public:
  explicit Win32Host(HWND hWnd) : hWnd_(hWnd) {}

  void SoundBeep(uint32_t nType) override;
  void InvalidateBand(Band band, bool bErase) override;
  void ShowKeyPressed(int nSlot) override;
  void FocusMainWindow() override;
  // Sent, not posted: the quit dialog has been answered when this returns.
  void RequestClose() override;

 private:
  HWND hWnd_;
};
