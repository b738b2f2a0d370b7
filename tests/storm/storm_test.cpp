// The built typing-game.exe flooded from this process: long runs of random
// characters, commands and key releases, each followed by a repaint, and
// then a look at the screen to see that the program still draws and plays.
// Also its start when its window cannot be created.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cp932_text.h"
#include "input_actions.h"
#include "play_state.h"
#include "resource.h"
#include "support/client_pixels.h"
#include "support/other_process.h"

namespace {

std::wstring wsExePath;
std::wstring wsHookPath;

constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;

using Where = std::function<bool(int, int)>;

Where Inside(const RECT& rc) {
  return [rc](int x, int y) { return Contains(rc, x, y); };
}

// The background picture as the program holds it: its bitmap resource, a
// bare 32-bit bottom-up BITMAPINFOHEADER image.
const Image& Picture() {
  static const Image picture = [] {
    Image image{std::vector<uint32_t>(kWidth * kHeight, 0)};
    HMODULE hExe =
        LoadLibraryExW(wsExePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC hRes = FindResourceExW(hExe, MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND,
                                 RESOURCE_LANGUAGE);
    auto* pHeader = hRes ? static_cast<const BITMAPINFOHEADER*>(
                               LockResource(LoadResource(hExe, hRes)))
                         : nullptr;
    if (pHeader && pHeader->biWidth == kWidth && pHeader->biHeight == kHeight) {
      auto* pRows = reinterpret_cast<const uint32_t*>(pHeader + 1);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          image.pixels[y * kWidth + x] =
              pRows[(kHeight - 1 - y) * kWidth + x] & 0xFFFFFF;
        }
      }
    }
    if (hExe) FreeLibrary(hExe);
    return image;
  }();
  return picture;
}

// Each entry of the word list as the word box shows it.
const std::vector<Image>& WordImages() {
  static const std::vector<Image> images = [] {
    std::vector<Image> v;
    for (const char* szWord : szWords) {
      v.push_back(ExpectedText(WideFromCp932(szWord), kBlue, 50));
    }
    return v;
  }();
  return images;
}

// The processes that a process has started. The program starts none; when
// it crashes, Wine starts its debugger on it, which holds it, alive and
// deaf, until the debugger's own dialog is answered.
std::vector<DWORD> ChildProcesses(DWORD dwParentId) {
  std::vector<DWORD> children;
  HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL bMore = Process32FirstW(hSnapshot, &entry); bMore;
       bMore = Process32NextW(hSnapshot, &entry)) {
    if (entry.th32ParentProcessID == dwParentId) {
      children.push_back(entry.th32ProcessID);
    }
  }
  CloseHandle(hSnapshot);
  return children;
}

// A run of the program, ended with the test if it is still running.
class Process {
 public:
  Process() {
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    std::wstring wsCommandLine = L"\"" + wsExePath + L"\"";
    if (!CreateProcessW(wsExePath.c_str(), &wsCommandLine[0], nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &si, &pi_)) {
      ADD_FAILURE() << "CreateProcess: " << GetLastError();
    }
  }
  ~Process() {
    if (!pi_.hProcess) return;
    for (DWORD dwChild : ChildProcesses(pi_.dwProcessId)) {
      if (HANDLE hChild = OpenProcess(PROCESS_TERMINATE, FALSE, dwChild)) {
        TerminateProcess(hChild, 0);
        CloseHandle(hChild);
      }
    }
    if (Alive()) {
      TerminateProcess(pi_.hProcess, 0);
      WaitForSingleObject(pi_.hProcess, 20000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pi_.hProcess != nullptr; }
  DWORD Id() const { return pi_.dwProcessId; }
  bool Alive() const {
    return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
  }
  bool Crashed() const { return !ChildProcesses(pi_.dwProcessId).empty(); }
  // The exit code once the process has ended within the time; STILL_ACTIVE
  // otherwise.
  DWORD ExitCode(DWORD dwTimeoutMs) const {
    DWORD dwExitCode = STILL_ACTIVE;
    if (WaitForSingleObject(pi_.hProcess, dwTimeoutMs) == WAIT_OBJECT_0) {
      GetExitCodeProcess(pi_.hProcess, &dwExitCode);
    }
    return dwExitCode;
  }

 private:
  PROCESS_INFORMATION pi_ = {};
};

// The program with its main window found, driven by messages sent to it.
class Game {
 public:
  Game() {
    if (process_.Started()) {
      WaitFor([&] {
        return (hMain = FindTopLevel(process_.Id(), L"szClassType")) != nullptr;
      });
    }
  }

  // Alive and not held by the debugger.
  bool Alive() const { return process_.Alive() && !process_.Crashed(); }

  // Sends and waits for the reply; a program that gives none in time (a
  // dialog it should not have opened, a hang, a crash) fails the test at
  // once. Under Wine a crash in the handling of a sent message is caught
  // and the send returns 0: only posted messages show crashes.
  LRESULT Send(UINT uMsg, WPARAM wParam, LPARAM lParam = 0) {
    DWORD_PTR nResult = 0;
    if (!SendMessageTimeoutW(hMain, uMsg, wParam, lParam, SMTO_NORMAL, 10000,
                             &nResult)) {
      ADD_FAILURE() << Why() << "no reply to message " << uMsg << " wParam "
                    << wParam;
      bStuck = true;
    }
    return static_cast<LRESULT>(nResult);
  }

  // Marks the area for repainting and waits for the program's own loop to
  // begin painting it; the next message sent is handled once it is done.
  // (Painting from here with RDW_UPDATENOW takes twice the time under Wine.)
  // The key buttons are left out: they are the platform's controls, and
  // repainting all 30 would multiply the time.
  void Repaint(const RECT* prc = nullptr, bool bErase = true) {
    RedrawWindow(hMain, prc, nullptr,
                 RDW_INVALIDATE | RDW_NOCHILDREN | (bErase ? RDW_ERASE : 0));
    if (!WaitFor([&] { return !GetUpdateRect(hMain, nullptr, FALSE); }, 10000,
                 0)) {
      ADD_FAILURE() << Why() << "no paint";
      bStuck = true;
    }
  }
  // Everything, the key buttons too: for a look at the whole window.
  void RepaintAll() {
    RedrawWindow(hMain, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  // Posts a close request, which the program only answers once its quit
  // dialog has been, and answers the dialog. Returns whether it came.
  bool AnswerCloseRequest(UINT uMsg, WPARAM wParam, LPARAM lParam,
                          int nAnswer) {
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

  // The End key answered Yes: the program ends with exit code 1.
  void QuitAndExpectExitCode1() {
    ASSERT_TRUE(AnswerCloseRequest(WM_COMMAND, kLastKeyId, 0, IDYES));
    EXPECT_EQ(process_.ExitCode(20000), 1u);
  }

  // The window's pixels as the screen shows them, read through the
  // desktop's DC: the window belongs to another process.
  Image Capture() const {
    RECT rc;
    GetWindowRect(hMain, &rc);
    return DrawToImage([&](HDC hdc) {
      HDC hScreen = GetDC(nullptr);
      BitBlt(hdc, 0, 0, kWidth, kHeight, hScreen, rc.left, rc.top, SRCCOPY);
      ReleaseDC(nullptr, hScreen);
    });
  }

  // What the screen shows once X has caught up with the paints done: the
  // same in two captures in a row.
  Image SteadyCapture() const {
    Image last = Capture();
    WaitFor(
        [&] {
          Image next = Capture();
          bool bSame = next.pixels == last.pixels;
          last = std::move(next);
          return bSame;
        },
        5000, 20);
    return last;
  }

  // Whether the key button of nSlot shows pushed.
  bool KeyPushed(int nSlot) const {
    DWORD_PTR nState = 0;
    SendMessageTimeoutW(GetDlgItem(hMain, kFirstKeyId + nSlot), BM_GETSTATE, 0,
                        0, SMTO_NORMAL, 1000, &nState);
    return (nState & BST_PUSHED) != 0;
  }

  // Why the program no longer answers, if it can be seen.
  std::string Why() const {
    if (process_.Crashed()) return "crashed (Wine's debugger holds it): ";
    if (!process_.Alive()) return "ended: ";
    return "";
  }

  // X shows a paint a moment after it is done: polls until check passes on
  // what the screen shows, or gives the last failure.
  ::testing::AssertionResult OnScreenSoon(
      const std::function<::testing::AssertionResult(const Image&)>& check)
      const {
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    WaitFor([&] { return bool(result = check(Capture())); }, 5000);
    return result;
  }

  HWND hMain = nullptr;
  bool bStuck = false;

 private:
  Process process_;
};

// The line of the typed text, which a long text rightly draws past the
// input box onto the picture and the frame, as far as the client's edges.
constexpr RECT kTextLine = {0, 120, kWidth, 160};

// The picture with both boxes on it, texts aside; with bAnyInput, whatever
// text the input box holds may run beyond it along its line.
::testing::AssertionResult ShowsPictureAndBoxes(const Image& shot,
                                                bool bAnyInput = false) {
  auto picture = SamePixels(shot, Picture(), [bAnyInput](int x, int y) {
    return !Contains(kWordBoxInk, x, y) && !Contains(kInputBoxInk, x, y) &&
           !Contains(kKeyboard, x, y) &&
           !(bAnyInput && Contains(kTextLine, x, y));
  });
  if (!picture) return picture << " (the picture)";
  return ShowsBoxColours(shot, bAnyInput ? kTextLine : RECT{});
}

// The entry of the word list that the word box shows, or -1.
int WordOnShow(const Image& shot) {
  for (size_t i = 0; i < WordImages().size(); ++i) {
    if (SamePixels(shot, WordImages()[i], Inside(kWordText))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

::testing::AssertionResult ShowsAWord(const Image& shot) {
  int nWord = WordOnShow(shot);
  if (nWord >= 0 && nWord < kDrawModulus) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the word box shows entry " << nWord << ", not a word to type";
}

::testing::AssertionResult ShowsInput(const Image& shot,
                                      const std::wstring& wsText) {
  return SamePixels(shot, ExpectedText(wsText, kBlack, 120), Inside(kInputText))
         << " (the input box, \"" << std::string(wsText.begin(), wsText.end())
         << "\")";
}

// Everything drawn as it should be, whatever the word, with the input box
// showing wsInput.
::testing::AssertionResult ShowsGame(const Image& shot,
                                     const std::wstring& wsInput) {
  auto result = ShowsPictureAndBoxes(shot);
  if (result) result = ShowsAWord(shot);
  if (result) result = ShowsInput(shot, wsInput);
  return result;
}

// The picture's black frame beside the input box, and the line of text.
constexpr RECT kLeftFrame = {0, 120, 10, 166};
constexpr RECT kRightFrame = {521, 120, 530, 166};

// A text wider than the client area, line: one line, its cell from y 120 to
// 160, centred on x 265. Where the box or the frame is black, only the
// text's own pixels are white; below the line and beside it the picture and
// the boxes are untouched.
::testing::AssertionResult ShowsOneLongLine(const Image& shot,
                                            const Image& line) {
  auto result = SamePixels(shot, line, [](int x, int y) {
    return Contains(kInputText, x, y) || Contains(kLeftFrame, x, y) ||
           Contains(kRightFrame, x, y);
  });
  if (!result) return result << " (the line of text)";
  result = SamePixels(shot, Picture(), [](int x, int y) {
    return !Contains(kWordBoxInk, x, y) && !Contains(kInputBoxInk, x, y) &&
           !Contains(kKeyboard, x, y) && !Contains(kTextLine, x, y);
  });
  if (!result) return result << " (the picture beside the line)";
  return ShowsAWord(shot);
}

// Types the word on show, checks that the input box shows it, and submits
// it: a match empties the input box.
void PlayOneWord(Game& game) {
  int nWord = WordOnShow(game.Capture());
  ASSERT_GE(nWord, 0);
  ASSERT_LT(nWord, kDrawModulus);
  std::wstring wsWord = WideFromCp932(szWords[nWord]);
  for (wchar_t ch : wsWord) game.Send(WM_CHAR, ch);
  EXPECT_TRUE(game.OnScreenSoon(
      [&](const Image& shot) { return ShowsInput(shot, wsWord); }));
  game.Send(WM_CHAR, kCharEnter);
  EXPECT_TRUE(game.OnScreenSoon(
      [](const Image& shot) { return ShowsGame(shot, L""); }));
}

// One random input: a character, a command or a key release, with whole
// random parameters at times (high bits set), never a close request.
struct RandomInput {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

class InputStorm {
 public:
  explicit InputStorm(uint32_t nSeed) : rng_(nSeed) {}

  RandomInput Next() {
    for (;;) {
      RandomInput in = Draw();
      if (!OpensQuitDialog(in)) return in;
    }
  }

  // Esc, the End key with any notification code, or the platform's own
  // request, with parameters that are not looked at.
  RandomInput CloseRequest(int nKind) {
    switch (nKind % 3) {
      case 0:
        return {WM_CHAR, kCharEsc, LBits()};
      case 1:
        return {WM_COMMAND, MAKEWPARAM(kLastKeyId, Below(0x10000)), LBits()};
      default:
        return {WM_CLOSE, 0, LBits()};
    }
  }

  // A rectangle that covers some of the client area, at times running
  // beyond its edges, or the whole client area.
  bool RandomRect(RECT* prc) {
    if (Below(3) == 0) return false;
    int nLeft = static_cast<int>(Below(kWidth + 30)) - 30;
    int nTop = static_cast<int>(Below(kHeight + 30)) - 30;
    *prc = {nLeft, nTop, std::max(nLeft, 0) + 1 + static_cast<int>(Below(300)),
            std::max(nTop, 0) + 1 + static_cast<int>(Below(200))};
    return true;
  }
  bool Coin() { return Below(2) == 0; }

 private:
  static bool OpensQuitDialog(const RandomInput& in) {
    return (in.uMsg == WM_CHAR &&
            static_cast<uint32_t>(in.wParam) == kCharEsc) ||
           (in.uMsg == WM_COMMAND && LOWORD(in.wParam) == kLastKeyId) ||
           in.uMsg == WM_CLOSE;
  }

  RandomInput Draw() {
    uint32_t nKind = Below(100);
    if (nKind < 55) return {WM_CHAR, RandomChar(), LBits()};
    if (nKind < 90) return {WM_COMMAND, RandomCommand(), LBits()};
    return {WM_KEYUP, Bits(), LBits()};
  }

  WPARAM RandomChar() {
    static const char kKeys[] = "\b\r ";
    uint32_t nKind = Below(100);
    if (nKind < 55) return 'a' + Below(26);
    if (nKind < 70) return static_cast<WPARAM>(kKeys[Below(3)]);
    if (nKind < 85) return Below(256);
    return Bits();
  }

  WPARAM RandomCommand() {
    uint32_t nKind = Below(100);
    if (nKind < 75) return MAKEWPARAM(kFirstKeyId + Below(kKeyCount), 0);
    if (nKind < 85) {
      return MAKEWPARAM(kFirstKeyId + Below(kKeyCount), Below(0x10000));
    }
    return Bits();
  }

  uint32_t Below(uint32_t n) {
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
  }
  // A whole parameter's worth of random bits.
  WPARAM Bits() {
    uint64_t n = (static_cast<uint64_t>(rng_()) << 32) | rng_();
    return static_cast<WPARAM>(n);
  }
  LPARAM LBits() { return static_cast<LPARAM>(Bits()); }

  std::mt19937 rng_;
};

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
    Process process;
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
