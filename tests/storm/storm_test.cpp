// The built typing-game.exe flooded from this process: long runs of random
// characters, commands and key releases, each followed by a repaint, and
// then a look at the screen to see that the program still draws and plays.
// Also its start when its window cannot be created.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <string>

#include "input_actions.h"
#include "input_storm.h"
#include "play_state.h"
#include "screen_checks.h"
#include "storm_game.h"
#include "support/client_pixels.h"
#include "support/other_process.h"
#include "support/program_process.h"

std::wstring wsExePath;

namespace {

std::wstring wsHookPath;

// Types the word on show, checks that the input box shows it, and submits
// it: a match empties the input box.
void PlayOneWord(Game& game) {
  int nWord = WordOnShow(game.Capture());
  ASSERT_GE(nWord, 0);
  ASSERT_LT(nWord, kDrawnWords);
  std::wstring wsWord = kWordList[nWord];
  for (wchar_t ch : wsWord) game.Send(WM_CHAR, ch);
  EXPECT_TRUE(game.OnScreenSoon(
      [&](const Image& shot) { return ShowsInput(shot, wsWord); }));
  game.Send(WM_CHAR, kCharEnter);
  EXPECT_TRUE(game.OnScreenSoon(
      [](const Image& shot) { return ShowsGame(shot, L""); }));
}

constexpr int kStormInputs = 20000;

TEST(StormTest, TwentyThousandRandomInputsLeaveItAliveDrawingAndPlaying) {
  const uint32_t nSeed = 20240607;
  SCOPED_TRACE("seed " + std::to_string(nSeed));
  Game game;
  ASSERT_NE(game.hMain, nullptr);
  RECT rcWindow;
  GetWindowRect(game.hMain, &rcWindow);

  InputStorm storm(nSeed);
  int nNonZero = 0;
  for (int i = 0; i < kStormInputs && !game.bStuck; ++i) {
    // Three times a close request, answered No: few, since without a window
    // manager Wine takes two seconds to take each dialog down.
    constexpr int kEvery = kStormInputs / 3;
    if (i % kEvery == kEvery / 2) {
      RandomInput in = storm.CloseRequest(i / kEvery);
      ASSERT_TRUE(game.AnswerCloseRequest(in.uMsg, in.wParam, in.lParam, IDNO))
          << "input " << i;
    }
    // Half of them posted, through the program's message loop, half sent
    // with their result looked at.
    RandomInput in = storm.Next();
    if (storm.Coin()) {
      nNonZero += game.Send(in.uMsg, in.wParam, in.lParam) != 0;
    } else {
      PostMessageW(game.hMain, in.uMsg, in.wParam, in.lParam);
    }
    RECT rc;
    bool bRect = storm.RandomRect(&rc);
    game.Repaint(bRect ? &rc : nullptr, storm.Coin());
    if (game.bStuck) {
      ADD_FAILURE() << "after input " << i << ": message " << in.uMsg
                    << std::hex << " wParam " << in.wParam << " lParam "
                    << in.lParam;
    }
  }
  ASSERT_FALSE(game.bStuck);
  EXPECT_EQ(nNonZero, 0) << "handled messages return 0";

  ASSERT_TRUE(game.Alive());
  RECT rcAfter;
  GetWindowRect(game.hMain, &rcAfter);
  EXPECT_TRUE(EqualRect(&rcWindow, &rcAfter));

  // Each paint of the storm redrew part of the window; together they left
  // what one paint of the whole window shows.
  game.Send(WM_NULL, 0);  // handled once the last paint is done
  const Image left = game.SteadyCapture();
  game.RepaintAll();
  Image whole;
  EXPECT_TRUE(game.OnScreenSoon([&](const Image& shot) {
    whole = shot;
    return ShowsPictureAndBoxes(shot, /*bAnyInput=*/true);
  }));
  EXPECT_TRUE(SamePixels(left, whole, [](int x, int y) {
    return !Contains(kKeyboard, x, y);
  })) << "what the storm's paints left";

  // Playing, with nothing typed: the whole window as it should be.
  game.Send(WM_CHAR, kCharSpace);
  game.Send(WM_CHAR, kCharBackspace);
  game.RepaintAll();
  EXPECT_TRUE(game.OnScreenSoon(
      [](const Image& shot) { return ShowsGame(shot, L""); }));
  PlayOneWord(game);
  game.QuitAndExpectExitCode1();
}

TEST(StormTest, TenThousandLettersStayOneLineCutAtTheClientEdges) {
  Game game;
  ASSERT_NE(game.hMain, nullptr);
  game.Send(WM_CHAR, kCharSpace);
  // Posted, so that they come through the program's message loop, in chunks
  // that its queue holds easily. Each chunk ends with a Space, which changes
  // nothing while playing but shows the Space key pushed once everything
  // before it has been handled.
  std::mt19937 rng(7);
  std::wstring wsKept;  // the text holds the first 259 letters
  constexpr int kChunk = 250;
  for (int i = 0; i < 10000 && !game.bStuck; i += kChunk) {
    for (int j = 0; j < kChunk; ++j) {
      wchar_t ch = static_cast<wchar_t>(L'a' + rng() % 26);
      if (wsKept.size() < static_cast<size_t>(kInputMaxLength)) wsKept += ch;
      PostMessageW(game.hMain, WM_CHAR, ch, 0);
    }
    PostMessageW(game.hMain, WM_CHAR, kCharSpace, 0);
    ASSERT_TRUE(WaitFor([&] { return game.KeyPushed(kSlotSpace); }, 10000))
        << game.Why() << "letters up to " << i + kChunk << " not handled";
    game.Send(WM_KEYUP, VK_SPACE);
  }
  ASSERT_FALSE(game.bStuck);
  ASSERT_TRUE(game.Alive());

  const Image line = ExpectedText(wsKept, kBlack, 120);
  EXPECT_TRUE(game.OnScreenSoon(
      [&](const Image& shot) { return ShowsOneLongLine(shot, line); }));
  // The text runs onto the frame at both edges, so it is cut there.
  Image shot = game.Capture();
  EXPECT_GT(CountWhite(shot, kLeftFrame), 0);
  EXPECT_GT(CountWhite(shot, kRightFrame), 0);

  // Still playing: Backspace empties the text.
  game.Send(WM_CHAR, kCharBackspace);
  EXPECT_TRUE(game.OnScreenSoon(
      [](const Image& shot) { return ShowsGame(shot, L""); }));
  game.QuitAndExpectExitCode1();
}

// The window is refused by a CBT hook: with no window the program has no
// quit message to wait for, so it must end at once.
TEST(StartTest, EndsWithExitCode1WhenItsWindowCannotBeCreated) {
  HANDLE hRefused = CreateEventW(nullptr, TRUE, FALSE, L"typing-game-refused");
  ASSERT_NE(hRefused, nullptr);
  HMODULE hHookLibrary = LoadLibraryW(wsHookPath.c_str());
  ASSERT_NE(hHookLibrary, nullptr) << GetLastError();
  // Through void*: FARPROC and HOOKPROC differ in their parameters.
  auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
      GetProcAddress(hHookLibrary, "RefuseMainWindow")));
  ASSERT_NE(proc, nullptr);
  HHOOK hHook = SetWindowsHookExW(WH_CBT, proc, hHookLibrary, 0);
  ASSERT_NE(hHook, nullptr) << GetLastError();

  DWORD dwExitCode;
  {
    ProgramProcess process(wsExePath);
    dwExitCode = process.ExitCode(20000);
  }
  UnhookWindowsHookEx(hHook);
  EXPECT_EQ(WaitForSingleObject(hRefused, 0), WAIT_OBJECT_0)
      << "the hook never saw the main window";
  ASSERT_NE(dwExitCode, static_cast<DWORD>(STILL_ACTIVE))
      << "still running 20 s after its window was refused";
  EXPECT_EQ(dwExitCode, 1u);
  FreeLibrary(hHookLibrary);
  CloseHandle(hRefused);
}

}  // namespace

// The paths of typing-game.exe and of the hook library come as arguments.
int main(int argc, char** argv) {
  return RunTestsWithPaths(argc, argv, {&wsExePath, &wsHookPath},
                           "typing-game.exe refuse_main_window.dll");
}
