// The message loop, with GetMessageW patched to fail where a test says: a
// take that brings no message is passed over, and only a queue that fails
// again and again ends the loop.
#include "message_loop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <optional>
#include <vector>

#include "support/import_patch.h"
#include "support/message_pump.h"

namespace {

// What each take does in turn: a failure's value, returned without touching
// the record, or kHandOn, the real take. Past the end every take is real.
constexpr BOOL kHandOn = 1;
std::deque<BOOL> takes;
int nTakes;
const ImportPatch* pGetMessage;

BOOL WINAPI ScriptedGetMessage(LPMSG pMsg, HWND hWnd, UINT uMin, UINT uMax) {
  ++nTakes;
  BOOL bTake = kHandOn;
  if (!takes.empty()) {
    bTake = takes.front();
    takes.pop_front();
  }
  if (bTake != kHandOn) return bTake;
  return pGetMessage->Original<decltype(&GetMessageW)>()(pMsg, hWnd, uMin,
                                                         uMax);
}

// The messages dispatched to the test's window, by their wParam.
std::vector<WPARAM> dispatched;

LRESULT CALLBACK RecordProc(HWND hWnd, UINT uMsg, WPARAM wParam,
                            LPARAM lParam) {
  if (uMsg == WM_APP) dispatched.push_back(wParam);
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

constexpr BOOL kAccessViolation = static_cast<BOOL>(0xC0000005);

class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PumpMessages();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RecordProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MessageLoopTest";
    RegisterClassW(&wc);
    hWnd_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10,
                            nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hWnd_, nullptr);
    takes.clear();
    nTakes = 0;
    dispatched.clear();
    patch_.emplace("user32.dll", "GetMessageW",
                   reinterpret_cast<void*>(ScriptedGetMessage));
    pGetMessage = &*patch_;
    ASSERT_TRUE(patch_->Patched());
  }
  void TearDown() override {
    patch_.reset();
    DestroyWindow(hWnd_);
    PumpMessages();
  }
  void Post(WPARAM n) { PostMessageW(hWnd_, WM_APP, n, 0); }

  HWND hWnd_ = nullptr;
  std::optional<ImportPatch> patch_;
};

// A failure right after a message must not dispatch that message again.
TEST_F(MessageLoopTest, ATakeThatBringsNoMessageIsPassedOver) {
  Post(1);
  Post(2);
  Post(3);
  PostQuitMessage(7);
  takes = {kAccessViolation, kHandOn, -1, -1, kHandOn, kAccessViolation};
  EXPECT_EQ(RunMessageLoop(), 1);
  EXPECT_EQ(dispatched, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(nTakes, 8);  // the six scripted, message 3, the quit message
}

TEST_F(MessageLoopTest, OnlyFailuresWithNoMessageBetweenEndTheLoop) {
  Post(1);
  PostQuitMessage(0);
  takes.assign(kMaxFailedTakes - 1, -1);
  takes.push_back(kHandOn);
  takes.insert(takes.end(), kMaxFailedTakes - 1, kAccessViolation);
  EXPECT_EQ(RunMessageLoop(), 1);
  EXPECT_EQ(dispatched, (std::vector<WPARAM>{1}));

  // The last one's value tells this end from a quit.
  for (BOOL bFailure : {-1, kAccessViolation}) {
    SCOPED_TRACE(bFailure);
    nTakes = 0;
    takes.assign(kMaxFailedTakes, bFailure);
    EXPECT_EQ(RunMessageLoop(), bFailure);
    EXPECT_EQ(nTakes, kMaxFailedTakes);
  }
  EXPECT_EQ(dispatched, (std::vector<WPARAM>{1}));
}

}  // namespace
