// The main window with the default window procedure patched, for the tests
// of what the window procedure passes on to it and of what must leave the
// game as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/import_patch.h"
#include "support/main_window_fixture.h"

// What reached the default window procedure for the main window, while a
// test has it patched. It answers the key press with a mark of its own, to
// show that the result comes back unchanged, and a platform move with 0: with
// no button held it would wait for a release.
struct DefaultCall {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};
inline std::vector<DefaultCall> defaultCalls;
inline const ImportPatch* pDefaultProcedure;
inline constexpr LRESULT kKeyDownAnswer = 0x5EED;

inline LRESULT WINAPI RecordDefault(HWND hWnd, UINT uMsg, WPARAM wParam,
                                    LPARAM lParam) {
  if (hWnd == hMainWnd) defaultCalls.push_back({uMsg, wParam, lParam});
  if (uMsg == WM_KEYDOWN) return kKeyDownAnswer;
  if (uMsg == WM_NCLBUTTONDOWN || uMsg == WM_SYSCOMMAND) return 0;
  return pDefaultProcedure->Original<decltype(&DefWindowProcW)>()(
      hWnd, uMsg, wParam, lParam);
}

class DefaultProcedureTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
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
