/*
 * Drives a window of another process with messages, and learns what became of them by polling its
 * windows, update region and screen pixels. The constructor looks for hMain, which the messages,
 * repaints and captures then work on, so callers check it for null first. When Send or Repaint
 * runs out of time it fails the test and sets bStuck, which a caller's loop reads to stop;
 * AnswerCloseRequest returns its outcome instead.
 */
#include "storm_game.h"

#include <utility>

#include "input_actions.h"
#include "support/other_process.h"

Game::Game() : process_(wsExePath) {
  if (process_.Started()) {
    WaitFor([&] {
      return (hMain = FindTopLevel(process_.Id(), L"szClassType")) != nullptr;
    });
  }
}

LRESULT Game::Send(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR nResult = 0;
  if (!SendMessageTimeoutW(hMain, uMsg, wParam, lParam, SMTO_NORMAL, 10000,
                           &nResult)) {
    ADD_FAILURE() << Why() << "no reply to message " << uMsg << " wParam "
                  << wParam;
    bStuck = true;
  }
  return static_cast<LRESULT>(nResult);
}

void Game::Repaint(const RECT* prc, bool bErase) {
  RedrawWindow(hMain, prc, nullptr,
               RDW_INVALIDATE | RDW_NOCHILDREN | (bErase ? RDW_ERASE : 0));
  // The update region empties when the program begins its paint, so polling it needs no reply from
  // the program.
  if (!WaitFor([&] { return !GetUpdateRect(hMain, nullptr, FALSE); }, 10000,
               0)) {
    ADD_FAILURE() << Why() << "no paint";
    bStuck = true;
  }
}

void Game::RepaintAll() {
  RedrawWindow(hMain, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Game::AnswerCloseRequest(UINT uMsg, WPARAM wParam, LPARAM lParam,
                              int nAnswer) {
  // Posted, since a send would wait here for the very dialog that the steps below answer.
  PostMessageW(hMain, uMsg, wParam, lParam);
  HWND hBox = nullptr;
  if (!WaitFor([&] {
        return (hBox = FindTopLevel(process_.Id(), L"#32770")) != nullptr;
      })) {
    return false;
  }
  Repaint();  // painted from within the dialog's own loop
  PostMessageW(hBox, WM_COMMAND, nAnswer, 0);
  return WaitFor([&] { return !IsWindow(hBox); });
}

void Game::QuitAndExpectExitCode1() {
  ASSERT_TRUE(AnswerCloseRequest(WM_COMMAND, kLastKeyId, 0, IDYES));
  EXPECT_EQ(process_.ExitCode(20000), 1u);
}

Image Game::Capture() const {
  RECT rc;
  GetWindowRect(hMain, &rc);
  return DrawToImage([&](HDC hdc) {
    HDC hScreen = GetDC(nullptr);
    // Copies from the window's outer corner, so image and client coordinates agree only while the
    // client area starts at that corner. Whatever lies over the window on the screen is copied
    // too.
    BitBlt(hdc, 0, 0, kClientWidth, kClientHeight, hScreen, rc.left, rc.top,
           SRCCOPY);
    ReleaseDC(nullptr, hScreen);
  });
}

Image Game::SteadyCapture() const {
  Image last = Capture();
  WaitFor(
      [&] {
        Image next = Capture();
        bool bSame = next.pixels == last.pixels;
        // Replaced on each poll, so if the picture never settles the caller still gets the newest
        // capture.
        last = std::move(next);
        return bSame;
      },
      5000, 20);
  return last;
}

bool Game::KeyPushed(int nSlot) const {
  DWORD_PTR nState = 0;
  SendMessageTimeoutW(GetDlgItem(hMain, kFirstKeyId + nSlot), BM_GETSTATE, 0, 0,
                      SMTO_NORMAL, 1000, &nState);
  return (nState & BST_PUSHED) != 0;
}

std::string Game::Why() const {
  // Asked before Alive, as a process held by the debugger can still count as alive.
  if (process_.Crashed()) return "crashed (Wine's debugger holds it): ";
  if (!process_.Alive()) return "ended: ";
  return "";
}

::testing::AssertionResult Game::OnScreenSoon(
    const std::function<::testing::AssertionResult(const Image&)>& check)
    const {
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  WaitFor([&] { return bool(result = check(Capture())); }, 5000);
  return result;
}
