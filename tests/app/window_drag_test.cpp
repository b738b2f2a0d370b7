// The window dragged by its surface: it follows the pointer, and only while
// the button that pressed on it is held.
#include <optional>
#include <string>

#include "support/default_procedure_fixture.h"
#include "support/import_patch.h"
#include "window_layout.h"

namespace {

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
  static std::string Size() {
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    return std::to_string(rc.right - rc.left) + "x" +
           std::to_string(rc.bottom - rc.top);
  }
  // Whether the window's timer goes off within a few of its periods; the
  // message that comes is dispatched, as the message loop would.
  static bool TimerGoesOff() {
    const DWORD dwStart = GetTickCount();
    MSG msg;
    while (GetTickCount() - dwStart < 200) {
      if (PeekMessageW(&msg, hMainWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        DispatchMessageW(&msg);
        return true;
      }
      Sleep(5);
    }
    return false;
  }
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
  const layout::Point kSurface = layout::SurfacePoint();
  const POINT ptPress = {kHome.x + kSurface.x, kHome.y + kSurface.y};
  Press(ptPress);
  EXPECT_EQ(GetCapture(), hMainWnd);
  // The thread is woken while the window is dragged, so that no motion or
  // release waits in the platform's queues for the next input.
  EXPECT_TRUE(TimerGoesOff());
  // Step by step, and past the window's left and top edges, where the points
  // are negative: a fast hand leaves the window behind.
  const POINT kTravel[] = {
      {1, 0}, {10, 7}, {60, 40}, {-200, -30}, {-230, -330}};
  for (POINT d : kTravel) {
    MoveTo({ptPress.x + d.x, ptPress.y + d.y});
    EXPECT_EQ(Where(), Text({kHome.x + d.x, kHome.y + d.y}));
    EXPECT_EQ(Size(), std::to_string(layout::kWindow.w) + "x" +
                          std::to_string(layout::kWindow.h));
  }
  EXPECT_EQ(SendMessageW(hMainWnd, WM_LBUTTONUP, 0, At(ptPress)), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::string sLeft = Where();
  MoveTo({ptPress.x + 50, ptPress.y + 50}, 0);
  EXPECT_EQ(Where(), sLeft) << "the window followed after the release";
  ExpectNoPlatformMove();
  ExpectNothingChanged();
}

// Whether hAbove is higher than hBelow in the order of top-level windows.
bool IsAbove(HWND hAbove, HWND hBelow) {
  for (HWND h = GetWindow(hAbove, GW_HWNDNEXT); h;
       h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == hBelow) return true;
  }
  return false;
}

// A window that comes up during a drag, active and above the game's, stays
// so while the game's window goes on following the pointer beneath it.
TEST_F(DragTest, AWindowActivatedDuringTheDragStaysActiveAndAbove) {
  const layout::Point kSurface = layout::SurfacePoint();
  const POINT ptPress = {kHome.x + kSurface.x, kHome.y + kSurface.y};
  Press(ptPress);
  HWND hOther =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, kHome.x,
                      kHome.y, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hOther, nullptr);
  SetForegroundWindow(hOther);
  ASSERT_EQ(GetActiveWindow(), hOther);
  ASSERT_TRUE(IsAbove(hOther, hMainWnd));
  ASSERT_EQ(GetCapture(), hMainWnd);
  for (POINT d : {POINT{10, 7}, POINT{60, 40}}) {
    MoveTo({ptPress.x + d.x, ptPress.y + d.y});
    EXPECT_EQ(Where(), Text({kHome.x + d.x, kHome.y + d.y}));
    EXPECT_EQ(GetActiveWindow(), hOther);
    EXPECT_TRUE(IsAbove(hOther, hMainWnd));
  }
  SendMessageW(hMainWnd, WM_LBUTTONUP, 0, At(ptPress));
  DestroyWindow(hOther);
}

// A tap moves nothing; and once the mouse is taken elsewhere, or a move
// comes with the button up (its release never reached the window), the
// window stays where it is, even when a move with the button held comes,
// and the drag's timer stops.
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
    // Nor is the thread woken any longer: at most once more, when the drag
    // ended by the capture going elsewhere.
    TimerGoesOff();
    EXPECT_FALSE(TimerGoesOff()) << "the drag's timer still goes off";
    ReleaseCapture();
  }
  ExpectNoPlatformMove();
  ExpectNothingChanged();
}

}  // namespace
