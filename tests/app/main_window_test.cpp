// The main window as created, and what the window procedure makes of
// characters, key releases, the focus and the messages it passes on.
#include <ctime>
#include <string>

#include "input_actions.h"
#include "main_window_paint.h"
#include "resource.h"
#include "support/default_procedure_fixture.h"
#include "support/main_window_fixture.h"
#include "support/window_text.h"
#include "window_layout.h"

namespace {

using ShellTest = MainWindowTest;

TEST_F(ShellTest, CreationShowsTheTitleEntryAndThePromptWithNoGame) {
  ASSERT_TRUE(CreateMainWindowAfresh());
  EXPECT_EQ(playState.nWord, 18);
  EXPECT_STREQ(playState.szInput, szStartPrompt);
  EXPECT_EQ(playState.bPlaying, 0);
}

// Seeded at creation with the time in seconds: the first two draws after it
// are those of a seed taken while the window was being created.
TEST_F(ShellTest, CreationSeedsTheWordGeneratorWithTheTime) {
  SeedWordGenerator(1);
  const auto nBefore = static_cast<uint32_t>(std::time(nullptr));
  ASSERT_TRUE(CreateMainWindowAfresh());
  const auto nAfter = static_cast<uint32_t>(std::time(nullptr));
  const uint32_t nFirst = NextRandom(), nSecond = NextRandom();
  bool bSeeded = false;
  for (uint32_t nSeed = nBefore; nSeed <= nAfter && !bSeeded; ++nSeed) {
    SeedWordGenerator(nSeed);
    bSeeded = NextRandom() == nFirst && NextRandom() == nSecond;
  }
  EXPECT_TRUE(bSeeded) << "no seed from " << nBefore << " to " << nAfter
                       << " draws " << nFirst << ", " << nSecond;
}

TEST_F(ShellTest, MainWindowIsABorderlessPopupInItsPlace) {
  // The texts must read right on a system whose ANSI code page is not 932.
  EXPECT_NE(GetACP(), 932u);
  EXPECT_TRUE(IsWindowUnicode(hMainWnd));
  EXPECT_EQ(WindowText(hMainWnd), WideFromUtf8(layout::kTitle));
  EXPECT_EQ(ClassName(hMainWnd), L"szClassType");

  // The platform adds WS_CLIPSIBLINGS to every top-level window.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hMainWnd, GWL_STYLE)),
            static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS));
  EXPECT_EQ(GetWindowLongW(hMainWnd, GWL_EXSTYLE), 0);
  RECT rcWindow, rcClient;
  GetWindowRect(hMainWnd, &rcWindow);
  GetClientRect(hMainWnd, &rcClient);
  const layout::Rect& w = layout::kWindow;
  EXPECT_EQ(rcWindow.left, w.x);
  EXPECT_EQ(rcWindow.top, w.y);
  EXPECT_EQ(rcWindow.right, w.x + w.w);
  EXPECT_EQ(rcWindow.bottom, w.y + w.h);
  EXPECT_EQ(rcClient.right, w.w);
  EXPECT_EQ(rcClient.bottom, w.h);

  EXPECT_EQ(GetClassLongW(hMainWnd, GCL_STYLE), CS_VREDRAW | CS_HREDRAW);
  EXPECT_EQ(
      reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(hMainWnd, GCLP_HBRBACKGROUND)),
      GetStockObject(WHITE_BRUSH));
  HICON hIcon = LoadIconW(hInst, MAKEINTRESOURCEW(IDI_APP));
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(hMainWnd, GCLP_HICON)),
            hIcon);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(hMainWnd, GCLP_HICONSM)),
            hIcon);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(hMainWnd, GCLP_HCURSOR)),
            LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
}

// Key releases that happen while the window lacks the focus never reach it.
TEST_F(ShellTest, LosingTheFocusReleasesTheKeys) {
  const struct {
    const char* szName;
    HWND hFocus;
  } kCases[] = {
      {"to a key button", hKeyButtons[kSlotEnd]},
      {"to no window", nullptr},
  };
  StartPlaying();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    SetFocus(hMainWnd);
    Char('t');
    Char(' ');
    ASSERT_EQ(PushedSlots(), "4 26 ");
    SetFocus(c.hFocus);
    EXPECT_EQ(PushedSlots(), "");
  }
}

// An input method's characters come without the key releases of what it
// took in: each is typed, once, and leaves no key pushed.
TEST_F(ShellTest, AnInputMethodsCharacterIsTypedAndReleasesTheKeys) {
  StartPlaying();
  Char('t');
  ASSERT_EQ(PushedSlots(), "4 26 ");
  EXPECT_EQ(SendMessageW(hMainWnd, WM_IME_CHAR, 'f', 0), 0);
  EXPECT_STREQ(playState.szInput, "tf");
  EXPECT_EQ(PushedSlots(), "");
  SendMessageW(hMainWnd, WM_IME_CHAR, 0x3047, 0);  // a small "e" in kana
  PumpMessages();
  EXPECT_STREQ(playState.szInput, "tf");
  EXPECT_EQ(PushedSlots(), "");
}

// Another program can post a character message whose wParam does not fit
// the character codes: it types nothing and shows no key, but the input band
// is still redrawn as for any character.
TEST_F(ShellTest, ACharacterCodeWiderThan32BitsIsNoCharacter) {
  if (sizeof(WPARAM) < 8) GTEST_SKIP() << "wParam has 32 bits here";
  StartPlaying();
  SendMessageW(hMainWnd, WM_KEYUP, VK_SPACE, 0);
  ValidateRect(hMainWnd, nullptr);
  const WPARAM wParam = static_cast<WPARAM>(0x100000061ull);
  EXPECT_EQ(Char(wParam), 0);
  EXPECT_STREQ(playState.szInput, "");
  EXPECT_EQ(PushedSlots(), "");
  RECT rc;
  ASSERT_TRUE(GetUpdateRect(hMainWnd, &rc, FALSE));
  EXPECT_TRUE(EqualRect(&rc, &rcInputBand));
}

TEST_F(ShellTest, TheGamePlaysFromTheKeyboard) {
  StartPlaying();
  int nWord = playState.nWord;
  for (const char* pch = szWords[nWord]; *pch; ++pch) Char(*pch);
  EXPECT_STREQ(playState.szInput, szWords[nWord]);
  Char('\r');
  EXPECT_STREQ(playState.szInput, "");
  EXPECT_EQ(playState.bPlaying, 1);
  Char('x');
  Char('\b');
  EXPECT_STREQ(playState.szInput, "");
}

// Only the character made from a key press reaches the game.
TEST_F(DefaultProcedureTest, AKeyPressGoesToTheDefaultProcedureUnchanged) {
  const LPARAM lKeyB = 0x00300001;  // repeat count 1, scan code 0x30
  EXPECT_EQ(SendMessageW(hMainWnd, WM_KEYDOWN, 'B', lKeyB), kKeyDownAnswer);
  int nSeen = 0;
  for (const DefaultCall& call : defaultCalls) {
    nSeen +=
        call.uMsg == WM_KEYDOWN && call.wParam == 'B' && call.lParam == lKeyB;
  }
  EXPECT_EQ(nSeen, 1);
  ExpectNothingChanged();
}

// A key released while Alt is held, and Alt's and F10's own releases, come
// as system key releases: they release the keys as any release does, and
// still reach the default procedure, for its handling of Alt and F10.
TEST_F(DefaultProcedureTest, ASystemKeyReleaseReleasesTheKeysAndIsPassedOn) {
  const struct {
    const char* szName;
    WPARAM wKey;
    LPARAM lParam;  // released, was down, Alt (context) bit, scan code
  } kCases[] = {
      {"C while Alt is held", 'C', static_cast<LPARAM>(0xE02E0001u)},
      {"Alt", VK_MENU, static_cast<LPARAM>(0xC0380001u)},
      {"F10", VK_F10, static_cast<LPARAM>(0xC0440001u)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    PressKeyButton(SlotOfLetter('c'));
    ASSERT_NE(PushedSlots(), "");
    defaultCalls.clear();
    SendMessageW(hMainWnd, WM_SYSKEYUP, c.wKey, c.lParam);
    EXPECT_EQ(PushedSlots(), "");
    int nSeen = 0;
    for (const DefaultCall& call : defaultCalls) {
      nSeen += call.uMsg == WM_SYSKEYUP && call.wParam == c.wKey &&
               call.lParam == c.lParam;
    }
    EXPECT_EQ(nSeen, 1);
  }
  EXPECT_STREQ(playState.szInput, before_.szInput);
}

TEST_F(DefaultProcedureTest, APressOnTheSurfaceLeavesTheGameAsItIs) {
  // The picture between End and Space, the word box, the input box.
  const layout::Point kSurface = layout::SurfacePoint();
  for (POINT pt :
       {POINT{kSurface.x, kSurface.y}, POINT{120, 70}, POINT{260, 140}}) {
    SCOPED_TRACE(std::to_string(pt.x) + "," + std::to_string(pt.y));
    EXPECT_EQ(SendMessageW(hMainWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                           MAKELPARAM(pt.x, pt.y)),
              0);
    ExpectNothingChanged();
  }
}

}  // namespace
