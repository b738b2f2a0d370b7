// What each typed character and each on-screen key does.
#pragma once

#include <cstdint>

#include "play_state.h"

// Key slots of the on-screen keyboard: 0-25 the letters in QWERTY order,
// then Space, Enter, BakSps and End. The button of slot s has id 100 + s.
constexpr int kKeyCount = 30;
constexpr int kSlotSpace = 26;
constexpr int kSlotEnter = 27;
constexpr int kSlotBakSps = 28;
constexpr int kSlotEnd = 29;
constexpr int kFirstKeyId = 100;
constexpr int kLastKeyId = kFirstKeyId + kKeyCount - 1;

// The lowercase letter typed by each of slots 0-25.
extern const char szSlotLetters[27];

// Slot of a lowercase letter "a" to "z".
int SlotOfLetter(char chLetter);

// Character codes with an action.
constexpr uint32_t kCharBackspace = 8;
constexpr uint32_t kCharEnter = 13;
constexpr uint32_t kCharEsc = 27;
constexpr uint32_t kCharSpace = 32;
// A code that is no character: it has no action.
constexpr uint32_t kCharNone = 0xFFFFFFFF;

// A typed character, the whole wParam of the character message. Returns 0.
int OnChar(PlayState& state, GameHost& host, uint32_t nChar);
// A button command, the low word of the command message's wParam. Returns 0.
int OnCommand(PlayState& state, GameHost& host, uint16_t nId);
