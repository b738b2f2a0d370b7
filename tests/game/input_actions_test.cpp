/*
 * Checks what one character or command identifier does to a PlayState and which requests it makes
 * of the host, in order, as RecordingHost keeps them in strings. Two tables pair a start state and
 * an input with the whole outcome: MakeState builds the start, the handler runs once,
 * ExpectOutcome compares. Further tests cover the letter slots, a whole word and the input's
 * capacity, and the sweeps hold wide ranges of codes against the general rules in Check.
 */
#include "input_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recording_host.h"

using Requests = std::vector<std::string>;

namespace {

// Spelled as escapes, so the bytes compared do not hang on this source file's encoding. A hex
// escape ends at the first character that is no hex digit: the X and n after them are characters
// of their own.
const char* const kPrompt =
    "\x83X\x83y\x81[\x83X\x82\xC5\x8En\x82\xDF\x82\xDC\x82\xB7";

enum class Start { Before, Playing };

// Before the first game: title entry and prompt. Playing: "apple" on show
// with "appl" typed, so Enter is a wrong answer and "e" completes it.
PlayState MakeState(Start start) {
  // Seeding anew makes the next draw repeatable: the tables expect word 7 wherever a game starts.
  SeedWordGenerator(1);
  PlayState state;
  if (start == Start::Playing) {
    state.bPlaying = 1;
    state.nWord = 0;
    std::strcpy(state.szInput, "appl");
  }
  return state;
}

struct Outcome {
  Requests requests;
  std::string input;
  int nWord;
  int bPlaying;
};

void ExpectOutcome(const Outcome& want, const PlayState& state,
                   const RecordingHost& host, const std::string& label) {
  // Vector equality covers order and count, so an extra or misplaced request fails too.
  EXPECT_EQ(want.requests, host.requests) << label;
  EXPECT_EQ(want.input, state.szInput) << label;
  EXPECT_EQ(want.nWord, state.nWord) << label;
  EXPECT_EQ(want.bPlaying, state.bPlaying) << label;
}

struct CharCase {
  Start start;
  uint32_t nChar;
  Outcome want;
};

// 0x161, 0x10065 and 0x80000065 end in the byte of 'a' or 'e': cut down to eight bits they would
// pass for letters, yet they must type nothing. The plain 'e' is the contrast: it presses slot 2
// and turns "appl" into "apple".
const CharCase kCharCases[] = {
    // Before the first game: no keystroke beep, the band is always redrawn.
    {Start::Before, 8, {{"input erase"}, "", 18, 0}},
    {Start::Before, 13, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 27, {{"input erase", "close"}, kPrompt, 18, 0}},
    {Start::Before, 32, {{"input erase", "press 26", "word keep"}, "", 7, 1}},
    {Start::Before, 'a', {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 'z', {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 'A', {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 0, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 0x161, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 0xFFFFFFFF, {{"input erase"}, kPrompt, 18, 0}},
    // Playing: every character beeps first.
    {Start::Playing, 8, {{"beep 50", "input erase"}, "", 0, 1}},
    {Start::Playing, 13, {{"beep 50", "input erase", "beep 30"}, "appl", 0, 1}},
    {Start::Playing, 27, {{"beep 50", "input erase", "close"}, "appl", 0, 1}},
    {Start::Playing,
     32,
     {{"beep 50", "input erase", "press 26"}, "appl", 0, 1}},
    {Start::Playing,
     'e',
     {{"beep 50", "input erase", "press 2"}, "apple", 0, 1}},
    {Start::Playing, 'A', {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, 7, {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, 9, {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, '`', {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, '{', {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, 0x83, {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, 0x10065, {{"beep 50", "input erase"}, "appl", 0, 1}},
    {Start::Playing, 0x80000065, {{"beep 50", "input erase"}, "appl", 0, 1}},
};

TEST(OnChar, EachClassOfCharacterInEachState) {
  for (const CharCase& c : kCharCases) {
    PlayState state = MakeState(c.start);
    RecordingHost host;
    EXPECT_EQ(0, OnChar(state, host, c.nChar));
    ExpectOutcome(c.want, state, host, "char " + std::to_string(c.nChar));
  }
}

struct CommandCase {
  Start start;
  uint16_t nId;
  Outcome want;
};

// An identifier is 100 plus the slot: 102 is slot 2, 'e', and 126 is slot 26, Space. Before the
// first game the two paths differ on erasing: character 8 empties the prompt, button 128 leaves
// it.
const CommandCase kCommandCases[] = {
    // Outside 100-129: only the redraw, and the focus stays where it is.
    {Start::Before, 0, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 99, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 130, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 65535, {{"input erase"}, kPrompt, 18, 0}},
    {Start::Before, 100, {{"input erase", "focus"}, kPrompt, 18, 0}},
    {Start::Before, 125, {{"input erase", "focus"}, kPrompt, 18, 0}},
    {Start::Before, 126, {{"input erase", "focus", "word keep"}, "", 7, 1}},
    {Start::Before, 127, {{"input erase", "focus"}, kPrompt, 18, 0}},
    {Start::Before, 128, {{"input erase", "focus"}, kPrompt, 18, 0}},
    {Start::Before, 129, {{"input erase", "focus", "close"}, kPrompt, 18, 0}},
    // Playing: the buttons never beep for the keystroke and never press keys.
    {Start::Playing, 99, {{"input erase"}, "appl", 0, 1}},
    {Start::Playing, 130, {{"input erase"}, "appl", 0, 1}},
    {Start::Playing, 102, {{"input erase", "focus"}, "apple", 0, 1}},
    {Start::Playing, 126, {{"input erase", "focus"}, "appl", 0, 1}},
    {Start::Playing, 127, {{"input erase", "focus", "beep 30"}, "appl", 0, 1}},
    {Start::Playing, 128, {{"input erase", "focus"}, "", 0, 1}},
    {Start::Playing, 129, {{"input erase", "focus", "close"}, "appl", 0, 1}},
};

TEST(OnCommand, EachClassOfIdentifierInEachState) {
  for (const CommandCase& c : kCommandCases) {
    PlayState state = MakeState(c.start);
    RecordingHost host;
    EXPECT_EQ(0, OnCommand(state, host, c.nId));
    ExpectOutcome(c.want, state, host, "command " + std::to_string(c.nId));
  }
}

TEST(InputActions, EveryLetterHasItsKeySlotOnBothPaths) {
  // Slots follow the keyboard's rows: q to p are 0-9, a to l 10-18, z to m 19-25.
  const struct {
    char chLetter;
    int nSlot;
  } kSlots[] = {{'a', 10}, {'b', 23}, {'c', 21}, {'d', 12}, {'e', 2},
                {'f', 13}, {'g', 14}, {'h', 15}, {'i', 7},  {'j', 16},
                {'k', 17}, {'l', 18}, {'m', 25}, {'n', 24}, {'o', 8},
                {'p', 9},  {'q', 0},  {'r', 3},  {'s', 11}, {'t', 4},
                {'u', 6},  {'v', 22}, {'w', 1},  {'x', 20}, {'y', 5},
                {'z', 19}};
  for (const auto& k : kSlots) {
    const std::string typed = std::string("appl") + k.chLetter;

    PlayState byKey = MakeState(Start::Playing);
    RecordingHost keyHost;
    OnChar(byKey, keyHost, static_cast<unsigned char>(k.chLetter));
    EXPECT_EQ((Requests{"beep 50", "input erase",
                        "press " + std::to_string(k.nSlot)}),
              keyHost.requests);
    EXPECT_EQ(typed, byKey.szInput);

    PlayState byButton = MakeState(Start::Playing);
    RecordingHost buttonHost;
    OnCommand(byButton, buttonHost, static_cast<uint16_t>(100 + k.nSlot));
    EXPECT_EQ(typed, byButton.szInput) << "slot " << k.nSlot;
  }
}

TEST(InputActions, TypingAppleAndEnterMatches) {
  PlayState state = MakeState(Start::Playing);
  // Word 0, "apple", stays on show; only the typed "appl" goes, so the five letters and Enter make
  // a right answer.
  state.szInput[0] = '\0';
  RecordingHost host;
  for (char ch : std::string("apple\r")) OnChar(state, host, ch);
  // Enter first gets beep 50 and a redraw like the letters; the match then adds beep 70 and a
  // redraw of both bands, where a wrong answer adds beep 30 alone.
  EXPECT_EQ((Requests{"beep 50",    "input erase", "press 10",  // a
                      "beep 50",    "input erase", "press 9",   // p
                      "beep 50",    "input erase", "press 9",   // p
                      "beep 50",    "input erase", "press 18",  // l
                      "beep 50",    "input erase", "press 2",   // e
                      "beep 50",    "input erase", "beep 70",
                      "word erase", "input erase"}),
            host.requests);
  EXPECT_EQ(7, state.nWord);
  EXPECT_STREQ("", state.szInput);
}

TEST(InputActions, LettersBeyondTheCapacityAreDroppedButStillEchoed) {
  PlayState state = MakeState(Start::Playing);
  state.szInput[0] = '\0';
  // Each round offers two k's, 600 in all. After 129 rounds the text holds 258; the key of round
  // 130 takes the last place, and its button and all later input add nothing.
  for (int i = 0; i < 300; ++i) {
    RecordingHost host;
    OnChar(state, host, 'k');
    ASSERT_EQ((Requests{"beep 50", "input erase", "press 17"}), host.requests);
    OnCommand(state, host, 117);  // the K button
  }
  EXPECT_EQ(std::string(259, 'k'), state.szInput);
}

// Every code and identifier from several states: the state stays valid and
// the text only ever grows by the one lowercase letter the input stood for.
class Sweep : public ::testing::Test {
 protected:
  static std::vector<PlayState> States() {
    // Four starts: the prompt untouched, the prompt emptied, "appl" typed in a game, and a game
    // whose text is at full length, with no room for another letter.
    std::vector<PlayState> states(4, MakeState(Start::Before));
    states[1].szInput[0] = '\0';
    states[2] = MakeState(Start::Playing);
    states[3] = MakeState(Start::Playing);
    std::memset(states[3].szInput, 'x', kInputMaxLength);
    states[3].szInput[kInputMaxLength] = '\0';
    return states;
  }

  // chExpected: the letter this input may append, or 0 if none.
  static void Check(const PlayState& before, const PlayState& after,
                    const RecordingHost& host, char chExpected,
                    const std::string& label) {
    // Looks for the terminator within the buffer first: without one, strlen below would run past
    // the end. A failed ASSERT here leaves only Check, so the sweep goes on to the next input.
    const void* terminator = std::memchr(after.szInput, '\0', kInputSize);
    ASSERT_NE(nullptr, terminator) << label;
    const size_t nLength = std::strlen(after.szInput);
    ASSERT_LE(nLength, static_cast<size_t>(kInputMaxLength)) << label;
    ASSERT_GE(after.nWord, 0) << label;
    // A range, not one word: the seed is set when the starts are built, not before each input.
    ASSERT_LE(after.nWord, after.bPlaying ? 16 : 18) << label;

    const std::string old = before.szInput, now = after.szInput;
    const bool appended =
        now.size() == old.size() + 1 && now.compare(0, old.size(), old) == 0;
    if (appended) {
      // chExpected permits a letter but does not demand it: one dropped because the text is full
      // or no game runs counts as unchanged text below.
      ASSERT_NE(0, chExpected) << label;
      ASSERT_EQ(chExpected, now.back()) << label;
      ASSERT_TRUE(before.bPlaying) << label;
    } else {
      ASSERT_TRUE(now == old || now.empty()) << label;
    }
    // "close" must be the last request, which also rules out a second one.
    for (size_t i = 0; i < host.requests.size(); ++i) {
      if (host.requests[i] == "close") {
        ASSERT_EQ(host.requests.size() - 1, i) << label;
      }
    }
  }
};

TEST_F(Sweep, EveryCharacterCode) {
  std::vector<uint32_t> codes;
  // Takes in the 16-bit codes and as many again above them; the loop below then sets high bits
  // over each low byte, so that 0x80000061, which ends in 'a', is seen to type nothing.
  for (uint32_t c = 0; c <= 0x1FFFF; ++c) codes.push_back(c);
  for (uint32_t high :
       {0x00100000u, 0x01000000u, 0x7FFF0000u, 0x80000000u, 0xFFFF0000u}) {
    for (uint32_t c = 0; c <= 0xFF; ++c) codes.push_back(high | c);
  }
  codes.push_back(0xFFFFFFFFu);
  for (const PlayState& start : States()) {
    for (uint32_t c : codes) {
      // Each code gets its own copy, so `start` remains the state before the input and no case
      // builds on another.
      PlayState state = start;
      RecordingHost host;
      ASSERT_EQ(0, OnChar(state, host, c));
      const char chExpected = (c >= 'a' && c <= 'z') ? static_cast<char>(c) : 0;
      Check(start, state, host, chExpected, "char " + std::to_string(c));
    }
  }
}

TEST_F(Sweep, EveryCommandIdentifier) {
  for (const PlayState& start : States()) {
    // The counter is wider than the identifier: a uint16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
      PlayState state = start;
      RecordingHost host;
      ASSERT_EQ(0, OnCommand(state, host, static_cast<uint16_t>(id)));
      const char chExpected =
          (id >= 100 && id <= 125) ? szSlotLetters[id - 100] : 0;
      Check(start, state, host, chExpected, "command " + std::to_string(id));
    }
  }
}

}  // namespace
