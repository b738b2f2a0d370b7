// The game's only way out: what it asks of the screen, the speaker, the
// focus and the window's life, as five synchronous requests. The window
// shell carries them out with Win32 calls; the tests and the fuzzer record
// them.
#pragma once

#include <cstdint>

// Beep type codes.
constexpr uint32_t kBeepKeystroke = 50;
constexpr uint32_t kBeepCorrect = 70;
constexpr uint32_t kBeepWrong = 30;

// The two bands of the window that the game asks to have redrawn.
enum class Band { Word, Input };

// Made in a fixed order by the operations on the play state and by the
// input actions.
class GameHost {
 public:
  virtual void SoundBeep(uint32_t nType) = 0;
  virtual void InvalidateBand(Band band, bool bErase) = 0;
  virtual void ShowKeyPressed(int nSlot) = 0;
  virtual void FocusMainWindow() = 0;
  // Returns only when the close request has been handled in full.
  virtual void RequestClose() = 0;

 protected:
  ~GameHost() = default;
};
