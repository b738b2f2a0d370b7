// The program under test with its main window found, driven by messages sent
// and posted to it from this process, and its window read back off the
// screen.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "support/client_pixels.h"
#include "support/program_process.h"

// The program under test, from the command line.
extern std::wstring wsExePath;

class Game {
 public:
  // Starts the program; hMain stays null when its window does not come.
  Game();

  // Alive and not held by the debugger.
  bool Alive() const { return process_.Alive() && !process_.Crashed(); }

  // Sends and waits for the reply; a program that gives none in time (a
  // dialog it should not have opened, a hang, a crash) fails the test at
  // once. Under Wine a crash in the handling of a sent message is caught
  // and the send returns 0: only posted messages show crashes.
  LRESULT Send(UINT uMsg, WPARAM wParam, LPARAM lParam = 0);

  // Marks the area for repainting and waits for the program's own loop to
  // begin painting it; the next message sent is handled once it is done.
  // (Painting from here with RDW_UPDATENOW takes twice the time under Wine.)
  // The key buttons are left out: they are the platform's controls, and
  // repainting all 30 would multiply the time.
  void Repaint(const RECT* prc = nullptr, bool bErase = true);
  // Everything, the key buttons too: for a look at the whole window.
  void RepaintAll();

  // Posts a close request, which the program only answers once its quit
  // dialog has been, and answers the dialog. Returns whether it came.
  bool AnswerCloseRequest(UINT uMsg, WPARAM wParam, LPARAM lParam, int nAnswer);

  // The End key answered Yes: the program ends with exit code 1.
  void QuitAndExpectExitCode1();

  // The window's pixels as the screen shows them, read through the
  // desktop's DC: the window belongs to another process.
  Image Capture() const;

  // What the screen shows once X has caught up with the paints done: the
  // same in two captures in a row.
  Image SteadyCapture() const;

  // Whether the key button of nSlot shows pushed.
  bool KeyPushed(int nSlot) const;

  // Why the program no longer answers, if it can be seen.
  std::string Why() const;

  // X shows a paint a moment after it is done: polls until check passes on
  // what the screen shows, or gives the last failure.
  ::testing::AssertionResult OnScreenSoon(
      const std::function<::testing::AssertionResult(const Image&)>& check)
      const;

  HWND hMain = nullptr;
  bool bStuck = false;

 private:
  ProgramProcess process_;
};
