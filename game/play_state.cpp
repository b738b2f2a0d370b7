/*
 * Keeps the word list and the rules that take a play state from prompt to game and back to idle.
 * StartGame and a correct CheckAnswer both draw from one generator shared by all states, so the
 * seed and the number of draws fix which word comes next.
 */
#include "play_state.h"

#include <cstring>

const char szWords[kWordCount][kWordFieldSize] = {
    "apple",   "yellow", "black", "white", "dog",    "end",
    "destroy", "true",   "false", "state", "big",    "message",
    "home",    "game",   "left",  "right", "bottom", "top",
    "問題",  // the title entry, two double-byte characters
};

// "Press Space to start", nine double-byte characters.
const char szStartPrompt[] = "スペースで始めます";

static uint32_t s_nGeneratorState = 1;

void SeedWordGenerator(uint32_t nSeed) { s_nGeneratorState = nSeed; }

uint32_t NextRandom() {
  s_nGeneratorState = s_nGeneratorState * 214013u + 2531011u;
  return (s_nGeneratorState >> 16) & 0x7FFFu;
}

static void DrawWord(PlayState& state) {
  // From state 1 the generator reaches 2745024, which yields 41; 41 % 17 is 7, so the word is
  // "true".
  state.nWord = static_cast<int32_t>(NextRandom() % kDrawModulus);
}

PlayState::PlayState() { ShowStartPrompt(*this); }

void ShowStartPrompt(PlayState& state) {
  std::memcpy(state.szInput, szStartPrompt, sizeof szStartPrompt);
}

void StartGame(PlayState& state, GameHost& host) {
  state.bPlaying = 1;
  DrawWord(state);
  host.InvalidateBand(Band::Word, false);
  ClearInput(state);
}

void AppendLetter(PlayState& state, char chLetter) {
  size_t nLength = std::strlen(state.szInput);
  if (nLength >= static_cast<size_t>(kInputMaxLength)) return;
  state.szInput[nLength] = chLetter;
  state.szInput[nLength + 1] = '\0';
}

void ClearInput(PlayState& state) { state.szInput[0] = '\0'; }

void CheckAnswer(PlayState& state, GameHost& host) {
  // Only an exact match counts; a wrong answer keeps both word and text, so typing can go on.
  if (std::strcmp(szWords[state.nWord], state.szInput) != 0) {
    host.SoundBeep(kBeepWrong);
    return;
  }
  host.SoundBeep(kBeepCorrect);
  DrawWord(state);
  ClearInput(state);
  host.InvalidateBand(Band::Word, true);
  host.InvalidateBand(Band::Input, true);
}

// Leaves nWord alone: the last word stays until StartGame draws another.
void QuitGame(PlayState& state) {
  ClearInput(state);
  state.bPlaying = 0;
}
