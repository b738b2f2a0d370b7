// The real main window, created as the program creates it, with the program's
// resources linked into the test executable. Wine takes two seconds to
// destroy an activated window when no window manager runs, so the window is
// kept from one test to the next and only the game is started afresh.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "input_actions.h"
#include "key_buttons.h"
#include "main_window.h"
#include "support/message_pump.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsWindow(hMainWnd)) {
      ASSERT_TRUE(CreateMainWindowAfresh());
    }
    playState = PlayState();
    for (HWND hButton : hKeyButtons) SendMessageW(hButton, BM_SETSTATE, 0, 0);
    RedrawWindow(hMainWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SetFocus(hMainWnd);
    PumpMessages();
  }

  // Destroys the window if there is one and creates a new one, from a game
  // state that creation has to overwrite.
  static bool CreateMainWindowAfresh() {
    static const ATOM atom = [] {
      hInst = GetModuleHandleW(nullptr);
      return RegisterMainClass(hInst, szClassType);
    }();
    if (!atom) return false;
    if (IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
    PumpMessages();  // takes the quit message that the destruction posts
    playState.nWord = 0;
    playState.szInput[0] = '\0';
    hMainWnd = CreateMainWindow(hInst, szClassType);
    return hMainWnd != nullptr;
  }

  static LRESULT Char(WPARAM nChar) {
    return SendMessageW(hMainWnd, WM_CHAR, nChar, 0);
  }
  static LRESULT Command(WPARAM wParam) {
    return SendMessageW(hMainWnd, WM_COMMAND, wParam, 0);
  }
  static void StartPlaying() {
    Char(' ');
    ASSERT_EQ(playState.bPlaying, 1);
  }

  static bool IsPushed(int nSlot) {
    return (SendMessageW(hKeyButtons[nSlot], BM_GETSTATE, 0, 0) & BST_PUSHED) !=
           0;
  }

  // The slots shown pushed, as a string of slot numbers, for readable failures.
  static std::string PushedSlots() {
    std::string sSlots;
    for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
      if (IsPushed(nSlot)) sSlots += std::to_string(nSlot) + " ";
    }
    return sSlots;
  }

  static void Click(int nSlot) {
    SendMessageW(hKeyButtons[nSlot], BM_CLICK, 0, 0);
  }
};
