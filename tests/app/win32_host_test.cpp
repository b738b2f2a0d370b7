// The game's requests carried out with Win32 calls: the beeps reach
// MessageBeep with their type codes, and the keys' commands give the focus
// back to the main window.
#include <string>
#include <vector>

#include "input_actions.h"
#include "support/import_patch.h"
#include "support/main_window_fixture.h"

namespace {

using ShellTest = MainWindowTest;

// The type codes that reached MessageBeep, while a test has it patched; the
// speaker stays silent.
std::vector<UINT> beeps;

BOOL WINAPI RecordBeep(UINT uType) {
  beeps.push_back(uType);
  return TRUE;
}

// Over a round: every character typed while playing sounds 50, Enter's too,
// before its answer's 70 or 30; nothing before the game, and nothing for the
// buttons but the answer. Each step acts and says what it should have sounded.
TEST_F(ShellTest, TheBeepsOfARoundReachMessageBeepWithTheirTypeCodes) {
  ImportPatch patch("user32.dll", "MessageBeep",
                    reinterpret_cast<void*>(RecordBeep));
  ASSERT_TRUE(patch.Patched());
  using Beeps = std::vector<UINT>;
  const struct {
    const char* szWhat;
    Beeps (*pfnStep)();
  } kSteps[] = {
      {"keys before the game",
       [] {
         for (WPARAM nChar : {'a', '\r', '\b', 'A'}) Char(nChar);
         return Beeps{};
       }},
      {"buttons before the game",
       [] {
         for (int nSlot : {SlotOfLetter('a'), kSlotEnter, kSlotBakSps}) {
           Click(nSlot);
         }
         return Beeps{};
       }},
      {"Space starts the game",
       [] {
         Char(' ');
         return Beeps{};
       }},
      {"the word typed and Enter",
       [] {
         const std::string sWord = szWords[playState.nWord];
         for (char ch : sWord) Char(ch);
         Char('\r');
         Beeps expected(sWord.size(), 50);
         expected.insert(expected.end(), {50, 70});
         return expected;
       }},
      {"a wrong answer typed",
       [] {
         Char('q');
         Char('\r');
         return Beeps{50, 50, 30};
       }},
      {"characters that only redraw or empty the text",
       [] {
         for (WPARAM nChar : {'\b', ' ', 'A', '1'}) Char(nChar);
         return Beeps{50, 50, 50, 50};
       }},
      {"a wrong answer clicked",
       [] {
         for (int nSlot :
              {SlotOfLetter('q'), kSlotEnter, kSlotBakSps, kSlotSpace}) {
           Click(nSlot);
         }
         return Beeps{30};
       }},
      {"the word clicked and Enter",
       [] {
         for (const char* pch = szWords[playState.nWord]; *pch; ++pch) {
           Click(SlotOfLetter(*pch));
         }
         Click(kSlotEnter);
         return Beeps{70};
       }},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.szWhat);
    beeps.clear();
    const Beeps expected = step.pfnStep();
    EXPECT_EQ(beeps, expected);
  }
}

// Only the low word of wParam is the control id.
TEST_F(ShellTest, OnlyCommandsOfTheThirtyKeysTakeTheFocusBack) {
  const struct {
    WPARAM wParam;
    bool bFocusBack;
  } kCases[] = {
      {99, false},
      {130, false},
      {100, true},
      {128, true},
      {MAKEWPARAM(110, 1), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("wParam " + std::to_string(c.wParam));
    SetFocus(hKeyButtons[0]);
    ASSERT_EQ(GetFocus(), hKeyButtons[0]);
    EXPECT_EQ(Command(c.wParam), 0);
    EXPECT_EQ(GetFocus(), c.bFocusBack ? hMainWnd : hKeyButtons[0]);
  }
}

}  // namespace
