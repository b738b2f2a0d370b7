// The close request: the quit dialog, noticed by a CBT hook when it is
// activated and answered by the test from within the box's own loop.
#include <string>

#include "input_actions.h"
#include "support/main_window_fixture.h"
#include "support/window_text.h"
#include "window_layout.h"

namespace {

// What the box showed.
struct SeenDialog {
  int nShown = 0;
  HWND hOwner = nullptr;
  bool bOwnerEnabled = true;
  std::wstring wsCaption;
  std::wstring wsMessage;
  bool bYes = false, bNo = false, bOk = false, bCancel = false;
  bool bYesIsDefault = false;
  HICON hIcon = nullptr;
  HWND hCapture = nullptr;
};

SeenDialog seen;
int nAnswer = IDNO;
HHOOK hHook;

BOOL CALLBACK FindIcon(HWND hChild, LPARAM) {
  HICON hIcon =
      reinterpret_cast<HICON>(SendMessageW(hChild, STM_GETICON, 0, 0));
  if (hIcon) seen.hIcon = hIcon;
  return TRUE;
}

HWND hBox;

// Runs in the box's own message loop, once the box is active and its default
// button has the focus.
void CALLBACK InspectAndAnswer(HWND, UINT, UINT_PTR nTimer, DWORD) {
  KillTimer(nullptr, nTimer);
  seen.hOwner = GetWindow(hBox, GW_OWNER);
  seen.bOwnerEnabled = IsWindowEnabled(hMainWnd);
  seen.hCapture = GetCapture();
  seen.wsCaption = WindowText(hBox);
  seen.wsMessage = WindowText(GetDlgItem(hBox, 0xFFFF));
  seen.bYes = GetDlgItem(hBox, IDYES) != nullptr;
  seen.bNo = GetDlgItem(hBox, IDNO) != nullptr;
  seen.bOk = GetDlgItem(hBox, IDOK) != nullptr;
  seen.bCancel = GetDlgItem(hBox, IDCANCEL) != nullptr;
  HWND hYes = GetDlgItem(hBox, IDYES);
  seen.bYesIsDefault = GetFocus() == hYes && (GetWindowLongW(hYes, GWL_STYLE) &
                                              BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  EnumChildWindows(hBox, FindIcon, 0);
  PostMessageW(hBox, WM_COMMAND, nAnswer, 0);
}

LRESULT CALLBACK NoticeBox(int nCode, WPARAM wParam, LPARAM lParam) {
  HWND hWnd = reinterpret_cast<HWND>(wParam);
  if (nCode == HCBT_ACTIVATE && ClassName(hWnd) == L"#32770" &&
      !seen.nShown++) {
    hBox = hWnd;
    SetTimer(nullptr, 0, 10, InspectAndAnswer);
  }
  return CallNextHookEx(hHook, nCode, wParam, lParam);
}

class QuitDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    seen = SeenDialog();
    hHook = SetWindowsHookExW(WH_CBT, NoticeBox, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHookEx(hHook);
    MainWindowTest::TearDown();
  }

  void ExpectTheQuitDialog() {
    EXPECT_EQ(seen.nShown, 1);
    EXPECT_EQ(seen.hOwner, hMainWnd);
    EXPECT_FALSE(seen.bOwnerEnabled) << "the box is modal to the main window";
    EXPECT_EQ(seen.wsCaption, WideFromUtf8(layout::kQuitCaption));
    EXPECT_EQ(seen.wsMessage, WideFromUtf8(layout::kQuitMessage));
    EXPECT_TRUE(seen.bYes && seen.bNo);
    EXPECT_FALSE(seen.bOk || seen.bCancel);
    EXPECT_TRUE(seen.bYesIsDefault);
    EXPECT_EQ(seen.hIcon,
              LoadIconW(nullptr, MAKEINTRESOURCEW(32514)));  // IDI_QUESTION
  }
};

// The three ways to ask: Esc, the End button and the platform's own request.
struct CloseRequest {
  const char* szName;
  UINT uMsg;
  WPARAM wParam;
};
const CloseRequest kCloseRequests[] = {
    {"Esc", WM_CHAR, 27},
    {"End button", WM_COMMAND, 129},
    {"WM_CLOSE", WM_CLOSE, 0},
};

TEST_F(QuitDialogTest, EveryCloseRequestAnsweredNoChangesNothing) {
  StartPlaying();
  Char('q');
  const PlayState before = playState;
  nAnswer = IDNO;
  for (const CloseRequest& request : kCloseRequests) {
    SCOPED_TRACE(request.szName);
    seen = SeenDialog();
    EXPECT_EQ(SendMessageW(hMainWnd, request.uMsg, request.wParam, 0), 0);
    ExpectTheQuitDialog();
    EXPECT_TRUE(IsWindow(hMainWnd));
    EXPECT_TRUE(IsWindowEnabled(hMainWnd));
    EXPECT_EQ(playState.nWord, before.nWord);
    EXPECT_STREQ(playState.szInput, before.szInput);
    EXPECT_EQ(playState.bPlaying, 1);
  }
  EXPECT_FALSE(PumpMessages());
}

// Esc during a drag: the dialog takes the mouse from the window, and the
// drag is over when it has been answered.
TEST_F(QuitDialogTest, TheDialogEndsADrag) {
  StartPlaying();
  nAnswer = IDNO;
  const layout::Point kSurface = layout::SurfacePoint();
  SendMessageW(hMainWnd, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(kSurface.x, kSurface.y));
  ASSERT_EQ(GetCapture(), hMainWnd);
  EXPECT_EQ(Char(27), 0);
  ExpectTheQuitDialog();
  EXPECT_NE(seen.hCapture, hMainWnd) << "the window kept the mouse";
  EXPECT_NE(GetCapture(), hMainWnd);
  SendMessageW(hMainWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(235, 345));
  RECT rc;
  GetWindowRect(hMainWnd, &rc);
  EXPECT_EQ(rc.left, 240);
  EXPECT_EQ(rc.top, 120);
}

// The run of the program itself answers Yes before the first game.
TEST_F(QuitDialogTest, YesEndsTheGameDestroysTheWindowAndPostsQuitCode0) {
  StartPlaying();
  Char('q');
  int nWord = playState.nWord;
  HWND hEnd = hKeyButtons[kSlotEnd];
  nAnswer = IDYES;
  EXPECT_EQ(Char(27), 0);
  ExpectTheQuitDialog();
  EXPECT_FALSE(IsWindow(hMainWnd));
  EXPECT_FALSE(IsWindow(hEnd)) << "the keys go with their parent";
  EXPECT_STREQ(playState.szInput, "");
  EXPECT_EQ(playState.bPlaying, 0);
  EXPECT_EQ(playState.nWord, nWord);
  WPARAM nQuitCode = 99;
  EXPECT_TRUE(PumpMessages(&nQuitCode));
  EXPECT_EQ(nQuitCode, 0u);
}

}  // namespace
