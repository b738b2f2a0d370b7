// The main window and its on-screen keyboard as created, and what the window
// procedure makes of characters, key releases and button clicks.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "input_actions.h"
#include "main_window_paint.h"
#include "resource.h"
#include "support/import_patch.h"
#include "support/main_window_fixture.h"
#include "support/window_text.h"
#include "window_layout.h"

namespace {

bool IsPushed(int nSlot) {
  return (SendMessageW(hKeyButtons[nSlot], BM_GETSTATE, 0, 0) & BST_PUSHED) !=
         0;
}

// The slots shown pushed, as a string of slot numbers, for readable failures.
std::string PushedSlots() {
  std::string sSlots;
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    if (IsPushed(nSlot)) sSlots += std::to_string(nSlot) + " ";
  }
  return sSlots;
}

void Click(int nSlot) { SendMessageW(hKeyButtons[nSlot], BM_CLICK, 0, 0); }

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

// What reached the default window procedure for the main window, while a
// test has it patched. It answers the key press with a mark of its own, to
// show that the result comes back unchanged, and a platform move with 0: with
// no button held it would wait for a release.
struct DefaultCall {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<DefaultCall> defaultCalls;
const ImportPatch* pDefaultProcedure;
constexpr LRESULT kKeyDownAnswer = 0x5EED;

LRESULT WINAPI RecordDefault(HWND hWnd, UINT uMsg, WPARAM wParam,
                             LPARAM lParam) {
  if (hWnd == hMainWnd) defaultCalls.push_back({uMsg, wParam, lParam});
  if (uMsg == WM_KEYDOWN) return kKeyDownAnswer;
  if (uMsg == WM_NCLBUTTONDOWN || uMsg == WM_SYSCOMMAND) return 0;
  return pDefaultProcedure->Original<decltype(&DefWindowProcW)>()(
      hWnd, uMsg, wParam, lParam);
}

class DefaultProcedureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartPlaying();
    Char('k');
    UpdateWindow(hMainWnd);
    before_ = playState;
    sPushed_ = PushedSlots();
    defaultCalls.clear();
    patch_.emplace("user32.dll", "DefWindowProcW",
                   reinterpret_cast<void*>(RecordDefault));
    pDefaultProcedure = &*patch_;
    ASSERT_TRUE(patch_->Patched());
  }
  void TearDown() override {
    ReleaseCapture();  // a press takes the mouse until its release
    patch_.reset();
  }

  // The game, the keys shown pushed and the window as they were, and no
  // redraw asked for.
  void ExpectNothingChanged() {
    EXPECT_EQ(playState.nWord, before_.nWord);
    EXPECT_STREQ(playState.szInput, before_.szInput);
    EXPECT_EQ(playState.bPlaying, 1);
    EXPECT_EQ(PushedSlots(), sPushed_);
    EXPECT_FALSE(GetUpdateRect(hMainWnd, nullptr, FALSE)) << "a redraw";
    EXPECT_TRUE(IsWindow(hMainWnd));
  }

  std::optional<ImportPatch> patch_;
  PlayState before_;
  std::string sPushed_;
};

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
  for (POINT pt : {POINT{175, 305}, POINT{120, 70}, POINT{260, 140}}) {
    SCOPED_TRACE(std::to_string(pt.x) + "," + std::to_string(pt.y));
    EXPECT_EQ(SendMessageW(hMainWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                           MAKELPARAM(pt.x, pt.y)),
              0);
    ExpectNothingChanged();
  }
}

// The message's point on the screen, as GetMessagePos gives it to the
// window procedure while a drag test has it patched.
DWORD dwMessagePos;
DWORD WINAPI FakeMessagePos() { return dwMessagePos; }

// The window's own move: from the press on the surface it follows the
// pointer by the pointer's travel, and asks the platform for no move of its
// own. Each message carries its point on the screen (GetMessagePos) and in
// client coordinates mapped through the window's place at the press, as a
// platform whose idea of the place lags the moves would map it: the drag
// must follow the screen's point alone.
class DragTest : public DefaultProcedureTest {
 protected:
  void SetUp() override {
    DefaultProcedureTest::SetUp();
    messagePos_.emplace("user32.dll", "GetMessagePos",
                        reinterpret_cast<void*>(FakeMessagePos));
    ASSERT_TRUE(messagePos_->Patched());
  }
  void TearDown() override {
    messagePos_.reset();
    SetWindowPos(hMainWnd, nullptr, kHome.x, kHome.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DefaultProcedureTest::TearDown();
  }
  // Where the window stands before each drag, and where it is put back.
  static constexpr POINT kHome = {layout::kWindow.x, layout::kWindow.y};
  static std::string Text(POINT pt) {
    return std::to_string(pt.x) + "," + std::to_string(pt.y);
  }
  static POINT Origin() {
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    return {rc.left, rc.top};
  }
  static LPARAM At(POINT ptScreen) {
    dwMessagePos = MAKELONG(ptScreen.x, ptScreen.y);
    return MAKELPARAM(ptScreen.x - ptPressOrigin.x,
                      ptScreen.y - ptPressOrigin.y);
  }
  static void Press(POINT ptScreen) {
    ptPressOrigin = Origin();
    SendMessageW(hMainWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(ptScreen));
  }
  static void MoveTo(POINT ptScreen, WPARAM wKeys = MK_LBUTTON) {
    EXPECT_EQ(SendMessageW(hMainWnd, WM_MOUSEMOVE, wKeys, At(ptScreen)), 0);
  }
  static std::string Where() { return Text(Origin()); }
  void ExpectNoPlatformMove() {
    for (const DefaultCall& call : defaultCalls) {
      EXPECT_NE(call.uMsg, WM_NCLBUTTONDOWN);
      EXPECT_NE(call.uMsg, WM_SYSCOMMAND);
    }
  }

  static POINT ptPressOrigin;
  std::optional<ImportPatch> messagePos_;
};
POINT DragTest::ptPressOrigin;

TEST_F(DragTest, TheWindowFollowsThePointerFromThePressToTheRelease) {
  const POINT ptPress = {kHome.x + 175, kHome.y + 305};
  Press(ptPress);
  EXPECT_EQ(GetCapture(), hMainWnd);
  // Step by step, and past the window's left and top edges, where the points
  // are negative: a fast hand leaves the window behind.
  const POINT kTravel[] = {
      {1, 0}, {10, 7}, {60, 40}, {-200, -30}, {-230, -330}};
  for (POINT d : kTravel) {
    MoveTo({ptPress.x + d.x, ptPress.y + d.y});
    EXPECT_EQ(Where(), Text({kHome.x + d.x, kHome.y + d.y}));
  }
  EXPECT_EQ(SendMessageW(hMainWnd, WM_LBUTTONUP, 0, At(ptPress)), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::string sLeft = Where();
  MoveTo({ptPress.x + 50, ptPress.y + 50}, 0);
  EXPECT_EQ(Where(), sLeft) << "the window followed after the release";
  ExpectNoPlatformMove();
  ExpectNothingChanged();
}

// A tap moves nothing; and once the mouse is taken elsewhere, or a move
// comes with the button up (its release never reached the window), the
// window stays where it is, even when a move with the button held comes.
TEST_F(DragTest, TheDragEndsWithTheReleaseOrTheCapture) {
  const POINT ptPress = {kHome.x + 120, kHome.y + 70};
  const struct {
    const char* sWhat;
    void (*pfnEnd)(POINT);
  } kEnds[] = {
      {"a tap",
       [](POINT pt) { SendMessageW(hMainWnd, WM_LBUTTONUP, 0, At(pt)); }},
      {"the capture released", [](POINT) { ReleaseCapture(); }},
      {"the capture taken by a key", [](POINT) { SetCapture(hKeyButtons[0]); }},
      {"a move with the button up",
       [](POINT pt) {
         MoveTo({pt.x + 5, pt.y + 5}, 0);
       }},
  };
  for (const auto& end : kEnds) {
    SCOPED_TRACE(end.sWhat);
    Press(ptPress);
    end.pfnEnd(ptPress);
    EXPECT_NE(GetCapture(), hMainWnd);
    MoveTo({ptPress.x + 40, ptPress.y + 30});
    EXPECT_EQ(Where(), Text(kHome));
    ReleaseCapture();
  }
  ExpectNoPlatformMove();
  ExpectNothingChanged();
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
