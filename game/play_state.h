// The game itself: the word list, the play state, the word draw and the
// operations on the state. Nothing here knows about windows; every effect on
// the screen, the speaker, the focus or the window's life goes out through
// GameHost.
#pragma once

#include <cstdint>

#include "game_host.h"

// Number of entries in szWords and the width of each fixed, zero-filled field.
constexpr int kWordCount = 19;
constexpr int kWordFieldSize = 20;
// Entry shown before the first game; a draw never selects it.
constexpr int kTitleEntry = 18;
// A draw is the generator's value modulo this, so entries 17 and 18 never come.
constexpr int kDrawModulus = 17;

// Typed text buffer: 259 bytes of text and the terminator.
constexpr int kInputSize = 260;
constexpr int kInputMaxLength = kInputSize - 1;

// The word list, code page 932; entry 18 is the title "問題".
extern const char szWords[kWordCount][kWordFieldSize];
// The start prompt shown in the input box before the first game (18 bytes).
extern const char szStartPrompt[];

struct PlayState {
  int32_t nWord = kTitleEntry;
  char szInput[kInputSize] = {};
  int32_t bPlaying = 0;

  // The state before the first game: title entry, start prompt, not playing.
  PlayState();
};

// The word generator: state = state * 214013 + 2531011 (mod 2^32), yielding
// (state >> 16) & 0x7FFF. Kept here so the rule does not depend on the C
// library's rand().
void SeedWordGenerator(uint32_t nSeed);
uint32_t NextRandom();

// Puts the start prompt into the typed text.
void ShowStartPrompt(PlayState& state);

void StartGame(PlayState& state, GameHost& host);
// Appends one lowercase letter; a letter that finds the text full is dropped.
void AppendLetter(PlayState& state, char chLetter);
void ClearInput(PlayState& state);
void CheckAnswer(PlayState& state, GameHost& host);
void QuitGame(PlayState& state);
