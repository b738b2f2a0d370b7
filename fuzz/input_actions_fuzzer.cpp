// libFuzzer target: random sequences of typed characters, button commands and
// answers to the quit dialog go through the input actions, and after every
// step the play state and the requests of that step are checked against what
// must hold whatever the player does.
//
// Input format, one step after another:
//   0x00-0x7F  a typed character with that code
//   0x80-0xBF  the command of control 98 + (byte - 0x80), 98 to 161
//   0xC0-0xDF  the command of the control in the next 2 bytes (little-endian)
//   0xE0-0xEF  a typed character with the code in the next 4 bytes
//   0xF0-0xFF  reseed the word generator with the next 4 bytes
// Each close request takes the next byte as the quit dialog's answer: odd is
// Yes, which quits the game and, as the window goes with it, ends the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "input_actions.h"
#include "play_state.h"

namespace {

[[noreturn]] void Fail(const char* what, int nLine) {
  std::fprintf(stderr, "invariant broken (line %d): %s\n", nLine, what);
  std::abort();
}
#define CHECK(cond) ((cond) ? (void)0 : Fail(#cond, __LINE__))

class Input {
 public:
  Input(const uint8_t* data, size_t nSize) : data_(data), nLeft_(nSize) {}
  bool Empty() const { return nLeft_ == 0; }
  uint8_t Byte() {
    if (nLeft_ == 0) return 0;
    --nLeft_;
    return *data_++;
  }
  uint32_t Word(int nBytes) {
    uint32_t nValue = 0;
    for (int i = 0; i < nBytes; ++i) nValue |= uint32_t{Byte()} << (8 * i);
    return nValue;
  }

 private:
  const uint8_t* data_;
  size_t nLeft_;
};

enum class Kind { Beep, Band, Press, Focus, Close };

struct Request {
  Kind kind;
  int nArg;  // beep code, slot, or for a band 2 * (word band) + erase
  bool operator==(const Request& other) const {
    return kind == other.kind && nArg == other.nArg;
  }
};

const Request kInputErase{Kind::Band, 1};
const Request kWordErase{Kind::Band, 3};
const Request kWordKeep{Kind::Band, 2};

class FuzzHost : public GameHost {
 public:
  FuzzHost(PlayState& state, Input& input) : state_(state), input_(input) {}

  std::vector<Request> requests;
  bool bQuit = false;

  void SoundBeep(uint32_t nType) override {
    requests.push_back({Kind::Beep, static_cast<int>(nType)});
  }
  void InvalidateBand(Band band, bool bErase) override {
    requests.push_back({Kind::Band, 2 * (band == Band::Word) + bErase});
  }
  void ShowKeyPressed(int nSlot) override {
    CHECK(nSlot >= 0 && nSlot < 30);
    requests.push_back({Kind::Press, nSlot});
  }
  void FocusMainWindow() override { requests.push_back({Kind::Focus, 0}); }
  // The quit dialog; on Yes the window procedure quits the game before the
  // window is destroyed.
  void RequestClose() override {
    requests.push_back({Kind::Close, 0});
    if (input_.Byte() & 1) {
      QuitGame(state_);
      bQuit = true;
    }
  }

 private:
  PlayState& state_;
  Input& input_;
};

struct Snapshot {
  int32_t nWord;
  int32_t bPlaying;
  std::string input;
};

// Taken only once the state checks have found the terminator.
Snapshot Take(const PlayState& state) {
  return {state.nWord, state.bPlaying, state.szInput};
}

// The state whatever the steps so far.
void CheckState(const PlayState& state, bool bStarted) {
  static_assert(sizeof state.szInput == 260,
                "259 bytes of text and the terminator");
  CHECK(std::memchr(state.szInput, '\0', sizeof state.szInput) != nullptr);
  CHECK(state.bPlaying == 0 || state.bPlaying == 1);
  if (!bStarted) {
    CHECK(state.nWord == 18);
    CHECK(std::strcmp(state.szInput, szStartPrompt) == 0 ||
          state.szInput[0] == '\0');
  } else {
    CHECK(state.nWord >= 0 && state.nWord <= 16);
    for (const char* p = state.szInput; *p; ++p) CHECK(*p >= 'a' && *p <= 'z');
  }
}

// The letters of key slots 0-25, written out here rather than taken from the
// game so that a wrong table there shows.
const char kSlotLetters[] = "qwertyuiopasdfghjklzxcvbnm";

int SlotOf(char chLetter) {
  return static_cast<int>(std::strchr(kSlotLetters, chLetter) - kSlotLetters);
}

struct Step {
  bool bChar;
  uint32_t nCode;  // character code or control identifier
};

// The requests of one step and what it did to the state.
void CheckStep(const Step& step, const Snapshot& before, const PlayState& after,
               const FuzzHost& host) {
  const std::vector<Request>& req = host.requests;
  size_t i = 0;
  auto next = [&]() -> const Request* {
    return i < req.size() ? &req[i] : nullptr;
  };

  // The keystroke beep, then the input band's redraw, before anything else.
  if (step.bChar && before.bPlaying) {
    CHECK(next() && *next() == (Request{Kind::Beep, 50}));
    ++i;
  }
  CHECK(next() && *next() == kInputErase);
  ++i;
  const bool bKey = !step.bChar && step.nCode >= 100 && step.nCode <= 129;
  if (bKey) {
    CHECK(next() && next()->kind == Kind::Focus);
    ++i;
  }

  const uint32_t nSlot = bKey ? step.nCode - 100 : 99;
  const bool bSpace = step.bChar ? step.nCode == 32 : nSlot == 26;
  const bool bEnter = step.bChar ? step.nCode == 13 : nSlot == 27;
  const bool bClose = step.bChar ? step.nCode == 27 : nSlot == 29;
  char chLetter = 0;
  if (step.bChar && step.nCode >= 'a' && step.nCode <= 'z')
    chLetter = static_cast<char>(step.nCode);
  if (bKey && nSlot < 26) chLetter = kSlotLetters[nSlot];

  // Keys are shown pressed from the keyboard only, before the operation.
  if (step.bChar && (bSpace || (chLetter && before.bPlaying))) {
    CHECK(next() &&
          *next() == (Request{Kind::Press, bSpace ? 26 : SlotOf(chLetter)}));
    ++i;
  }

  if (bSpace && !before.bPlaying) {
    CHECK(next() && *next() == kWordKeep);
    ++i;
    CHECK(after.bPlaying == 1 && after.szInput[0] == '\0');
  } else if (bEnter && before.bPlaying) {
    const bool bMatch = before.input == szWords[before.nWord];
    CHECK(next() && *next() == (Request{Kind::Beep, bMatch ? 70 : 30}));
    ++i;
    if (bMatch) {
      CHECK(next() && *next() == kWordErase);
      ++i;
      CHECK(next() && *next() == kInputErase);
      ++i;
      CHECK(after.szInput[0] == '\0');
    } else {
      CHECK(after.nWord == before.nWord && before.input == after.szInput);
    }
  } else if (bClose) {
    CHECK(next() && next()->kind == Kind::Close);
    ++i;
    if (host.bQuit) {
      CHECK(after.bPlaying == 0 && after.szInput[0] == '\0' &&
            after.nWord == before.nWord);
    }
  } else {
    CHECK(after.nWord == before.nWord && after.bPlaying == before.bPlaying);
  }
  // Nothing more: in particular nothing after a close request.
  CHECK(i == req.size());

  // The text grows only by the one letter typed, up to 259 bytes, and is
  // emptied only by Backspace, BakSps, a start, a match or quitting.
  const std::string text = after.szInput;
  const bool bStart = bSpace && !before.bPlaying;
  const bool bMatch =
      bEnter && before.bPlaying && before.input == szWords[before.nWord];
  const bool bBackspace =
      step.bChar ? step.nCode == 8 : nSlot == 28 && before.bPlaying;
  if (chLetter && before.bPlaying) {
    CHECK(text ==
          (before.input.size() < 259 ? before.input + chLetter : before.input));
  } else if (bStart || bMatch || bBackspace || host.bQuit) {
    CHECK(text.empty());
  } else {
    CHECK(text == before.input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t nSize) {
  SeedWordGenerator(1);
  PlayState state;
  Input input(data, nSize);
  bool bStarted = false;
  CheckState(state, bStarted);

  while (!input.Empty()) {
    const uint8_t nTag = input.Byte();
    Step step;
    if (nTag < 0x80) {
      step = {true, nTag};
    } else if (nTag < 0xC0) {
      step = {false, 98u + (nTag - 0x80)};
    } else if (nTag < 0xE0) {
      step = {false, input.Word(2)};
    } else if (nTag < 0xF0) {
      step = {true, input.Word(4)};
    } else {
      SeedWordGenerator(input.Word(4));
      continue;
    }

    const Snapshot before = Take(state);
    FuzzHost host(state, input);
    if (step.bChar) {
      CHECK(OnChar(state, host, step.nCode) == 0);
    } else {
      CHECK(OnCommand(state, host, static_cast<uint16_t>(step.nCode)) == 0);
    }
    bStarted = bStarted || state.bPlaying;
    CheckState(state, bStarted);
    CheckStep(step, before, state, host);
    if (host.bQuit) break;
  }
  return 0;
}
