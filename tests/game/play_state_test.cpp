/*
 * Checks the word list, the random generator and the functions that change a PlayState: StartGame,
 * CheckAnswer, AppendLetter and QuitGame. GameTest gives each test a fresh state and a
 * RecordingHost, whose recorded lines are compared with the exact requests expected. The generator
 * is seeded and read without an object, so its position is shared, and a test that depends on a
 * draw must start from a known seed. SetUp seeds it with 1, and the expected word indexes follow
 * from that.
 */
#include "play_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "input_actions.h"
#include "recording_host.h"

using Requests = std::vector<std::string>;

// What the game relies on of its words: each can be typed on the keys and
// matched, none is empty and no two are alike; the title entry, never drawn,
// comes last.
TEST(WordList, WordsAreDistinctLowercaseLettersAndTheTitleComesLast) {
  std::set<std::string> seen;
  for (int i = 0; i < kTitleEntry; ++i) {
    const std::string word = szWords[i];
    EXPECT_FALSE(word.empty()) << "entry " << i;
    for (char ch : word) {
      EXPECT_GE(SlotOfLetter(ch), 0) << "entry " << i << ": " << word;
    }
    EXPECT_TRUE(seen.insert(word).second) << "entry " << i << ": " << word;
  }
  EXPECT_STREQ("\x96\xE2\x91\xE8", szWords[kTitleEntry]);  // 問題
}

// An independent oracle: the words written out here, never taken from the game.
TEST(WordList, HoldsTheGamesEighteenWordsInTheirOrder) {
  const char* const kExpected[] = {
      "apple",   "yellow", "black", "white", "dog",    "end",
      "destroy", "true",   "false", "state", "big",    "message",
      "home",    "game",   "left",  "right", "bottom", "top",
  };
  // A fatal assertion, because with unequal counts the loop below could read past the end of
  // kExpected.
  ASSERT_EQ(std::size(kExpected), static_cast<size_t>(kTitleEntry));
  for (int i = 0; i < kTitleEntry; ++i) {
    EXPECT_STREQ(kExpected[i], szWords[i]) << "entry " << i;
  }
}

TEST(PlayStateInit, StartsOnTheTitleWithThePromptNotPlaying) {
  PlayState state;
  EXPECT_EQ(18, state.nWord);
  EXPECT_EQ(0, state.bPlaying);
  // strlen counts bytes, so 18 is the encoded length of the prompt, not its number of characters.
  EXPECT_EQ(18u, std::strlen(state.szInput));
  EXPECT_STREQ("\x83X\x83y\x81[\x83X\x82\xC5\x8En\x82\xDF\x82\xDC\x82\xB7",
               state.szInput);
}

TEST(WordGenerator, FollowsTheLinearCongruentialRule) {
  struct Case {
    // The expected values are bits 16 to 30 of x * 214013 + 2531011, kept to 32 bits. Seed 1 gives
    // 2745024, and 2745024 >> 16 is 41. The largest seed makes the very first product wrap.
    uint32_t seed;
    uint32_t first[3];
  } const cases[] = {{1, {41, 18467, 6334}}, {0xFFFFFFFFu, {35, 29739, 3374}}};
  for (const Case& c : cases) {
    SeedWordGenerator(c.seed);
    for (uint32_t value : c.first) EXPECT_EQ(value, NextRandom()) << c.seed;
  }
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { SeedWordGenerator(1); }

  // Sets up a game in progress without StartGame, so no random number is used up and no request is
  // recorded. szTyped must fit in szInput, as strcpy does not check.
  void Play(int nWord, const char* szTyped) {
    state.bPlaying = 1;
    state.nWord = nWord;
    std::strcpy(state.szInput, szTyped);
  }

  PlayState state;
  RecordingHost host;
};

TEST_F(GameTest, StartGameDrawsAWordAndEmptiesWhateverWasTyped) {
  for (const char* before : {"", "x", "\x83X\x83y"}) {
    // Each pass needs its own seeding, or the second would draw 5 instead of 7.
    SeedWordGenerator(1);
    PlayState fresh;
    std::strcpy(fresh.szInput, before);
    RecordingHost recorder;
    StartGame(fresh, recorder);
    EXPECT_EQ(1, fresh.bPlaying);
    EXPECT_EQ(7, fresh.nWord);  // "true" is the first word for seed 1
    EXPECT_STREQ("", fresh.szInput);
    EXPECT_EQ(Requests{"word keep"}, recorder.requests);
  }
}

TEST_F(GameTest, SeedOneStartsWithTrueAndTwoMatchesLaterShowsBig) {
  StartGame(state, host);
  EXPECT_STREQ("true", szWords[state.nWord]);
  for (const char* word : {"true", "end"}) {
    std::strcpy(state.szInput, word);
    CheckAnswer(state, host);
  }
  EXPECT_STREQ("big", szWords[state.nWord]);
}

TEST_F(GameTest, AMatchBeepsDrawsEmptiesAndRedrawsBothBands) {
  Play(0, "apple");
  CheckAnswer(state, host);
  EXPECT_EQ((Requests{"beep 70", "word erase", "input erase"}), host.requests);
  EXPECT_EQ(7, state.nWord);
  EXPECT_STREQ("", state.szInput);
  EXPECT_EQ(1, state.bPlaying);
}

TEST_F(GameTest, AMatchMayDrawTheSameWordAgain) {
  // With seed 1 the draws are 7, 5, 10, 14, 10: the fifth repeats the fourth.
  for (int i = 0; i < 4; ++i) NextRandom();
  // The next draw is again 10, so nWord alone cannot show that a match happened; the emptied text
  // does.
  Play(10, "big");
  CheckAnswer(state, host);
  EXPECT_EQ(10, state.nWord);
  EXPECT_STREQ("", state.szInput);
}

TEST_F(GameTest, AnythingButTheExactWordIsWrongAndKeepsTheText) {
  for (const char* typed : {"", "appl", "apples", "Apple", "APPLE", "a"}) {
    Play(0, typed);
    // Play leaves the host alone, so the beep of the previous pass has to be removed here.
    host.requests.clear();
    CheckAnswer(state, host);
    EXPECT_EQ(Requests{"beep 30"}, host.requests) << typed;
    EXPECT_EQ(0, state.nWord);
    EXPECT_STREQ(typed, state.szInput);
  }
}

TEST_F(GameTest, AppendStopsAtTheBufferCapacity) {
  Play(0, "");
  for (int i = 0; i < kInputSize + 5; ++i) AppendLetter(state, 'a' + i % 26);
  ASSERT_EQ(259u, std::strlen(state.szInput));
  // The last letter kept is the 259th, at index 258: 258 % 26 is 24, a 'y'. Later letters are
  // dropped and do not overwrite it.
  EXPECT_EQ('a' + 258 % 26, state.szInput[258]);
  EXPECT_EQ('\0', state.szInput[259]);
}

TEST_F(GameTest, QuitGameEmptiesTheTextAndKeepsTheWord) {
  Play(12, "hom");
  QuitGame(state);
  EXPECT_EQ(12, state.nWord);
  EXPECT_STREQ("", state.szInput);
  EXPECT_EQ(0, state.bPlaying);
  EXPECT_TRUE(host.requests.empty());
}
