// The on-screen keyboard: the 30 buttons as created, shown pushed by typed
// keys and released, and the game played by clicking them.
#include <string>

#include "input_actions.h"
#include "support/main_window_fixture.h"
#include "support/window_text.h"
#include "window_layout.h"

namespace {

using ShellTest = MainWindowTest;

TEST_F(ShellTest, ThirtyKeyButtonsWithTheirIdsLabelsStylesAndPlaces) {
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    SCOPED_TRACE("slot " + std::to_string(nSlot));
    const layout::Key& key = layout::kKeys[nSlot];
    HWND hButton = hKeyButtons[nSlot];
    ASSERT_TRUE(IsWindow(hButton));
    EXPECT_EQ(GetParent(hButton), hMainWnd);
    EXPECT_EQ(GetDlgCtrlID(hButton), 100 + nSlot);
    EXPECT_EQ(ClassName(hButton), L"Button");
    EXPECT_EQ(WindowText(hButton), WideFromUtf8(key.label));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hButton, GWL_STYLE)),
              0x50000001u);
    EXPECT_EQ(GetWindowLongW(hButton, GWL_EXSTYLE), 0);
    RECT rc;
    GetWindowRect(hButton, &rc);
    MapWindowPoints(nullptr, hMainWnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, key.rect.x);
    EXPECT_EQ(rc.top, key.rect.y);
    EXPECT_EQ(rc.right - rc.left, key.rect.w);
    EXPECT_EQ(rc.bottom - rc.top, key.rect.h);
  }
}

TEST_F(ShellTest, TypedKeysShowTheirButtonsPushedUntilAnyKeyRelease) {
  Char('a');  // before the first game: nothing to echo
  EXPECT_EQ(PushedSlots(), "");
  Char(' ');
  EXPECT_EQ(PushedSlots(), "26 ");
  SendMessageW(hMainWnd, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(PushedSlots(), "");

  Char('a');
  Char('b');
  EXPECT_EQ(PushedSlots(), "10 23 ");
  EXPECT_STREQ(playState.szInput, "ab");
  Char(' ');  // while playing Space starts nothing but is still echoed
  EXPECT_EQ(PushedSlots(), "10 23 26 ");
  // Any release, even of a key that typed nothing, releases them all.
  EXPECT_EQ(SendMessageW(hMainWnd, WM_KEYUP, VK_SHIFT, 0), 0);
  EXPECT_EQ(PushedSlots(), "");
}

TEST_F(ShellTest, AKeyReleaseReleasesSlots0To28AndNeverEnd) {
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    SendMessageW(hKeyButtons[nSlot], BM_SETSTATE, TRUE, 0);
  }
  SendMessageW(hMainWnd, WM_KEYUP, 'Q', 0);
  EXPECT_EQ(PushedSlots(), "29 ");
}

TEST_F(ShellTest, TheGamePlaysFromTheButtonsAndEachClickGivesTheFocusBack) {
  Click(kSlotSpace);
  EXPECT_EQ(GetFocus(), hMainWnd);
  ASSERT_EQ(playState.bPlaying, 1);
  const char* szWord = szWords[playState.nWord];
  for (const char* pch = szWord; *pch; ++pch) {
    Click(SlotOfLetter(*pch));
    EXPECT_EQ(GetFocus(), hMainWnd) << "after " << *pch;
  }
  EXPECT_STREQ(playState.szInput, szWord);
  Click(kSlotBakSps);
  EXPECT_STREQ(playState.szInput, "");
  Click(SlotOfLetter(szWord[0]));
  Click(kSlotEnter);  // a wrong answer leaves the text for correction
  EXPECT_EQ(playState.szInput[0], szWord[0]);
  EXPECT_EQ(GetFocus(), hMainWnd);
  EXPECT_EQ(PushedSlots(), "");  // clicks never echo on other keys
}

}  // namespace
