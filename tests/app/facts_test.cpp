// The harness's facts (tools/facts/game_facts.h) held to the program: the
// e2e tests, the benchmark, the headless round and the Python tools look
// where they say, and a fact gone stale there would send them astray
// without a word. The pixel tests hold the boxes' colours and the box font
// (support/client_pixels.h takes them from the facts as well).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "game_facts.h"
#include "key_buttons.h"
#include "main_window.h"
#include "main_window_paint.h"
#include "support/main_window_fixture.h"
#include "support/window_text.h"

namespace {

std::wstring Wide(unsigned nCodePage, const char* szText) {
  int n = MultiByteToWideChar(nCodePage, 0, szText, -1, nullptr, 0);
  std::wstring ws(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(nCodePage, 0, szText, -1, &ws[0], n);
  ws.resize(static_cast<size_t>(n - 1));
  return ws;
}

std::string Text(const RECT& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + " " +
         std::to_string(rc.right - rc.left) + "x" +
         std::to_string(rc.bottom - rc.top);
}
std::string Text(const facts::Rect& r) {
  return Text(RECT{r.x, r.y, r.x + r.w, r.y + r.h});
}

// A child's place in its parent's client area.
RECT ClientPlace(HWND hChild) {
  RECT rc;
  GetWindowRect(hChild, &rc);
  MapWindowPoints(nullptr, GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

using FactsTest = MainWindowTest;

TEST_F(FactsTest, TheWindowAndItsBandsAreWhereTheFactsSay) {
  RECT rcWindow, rcClient;
  GetWindowRect(hMainWnd, &rcWindow);
  GetClientRect(hMainWnd, &rcClient);
  EXPECT_EQ(Text(rcWindow), Text(facts::kWindow));
  EXPECT_EQ(Text(rcClient),
            Text(facts::Rect{0, 0, facts::kWindow.w, facts::kWindow.h}));
  EXPECT_EQ(Text(rcWordBand), Text(facts::kWordBand));
  EXPECT_EQ(Text(rcInputBand), Text(facts::kInputBand));
}

TEST_F(FactsTest, EachKeyHasTheLabelAndThePlaceOfItsSlot) {
  RECT rcBlock = {};
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    const facts::Key& key = facts::kKeys[nSlot];
    EXPECT_EQ(WindowText(hKeyButtons[nSlot]), Wide(CP_UTF8, key.label))
        << "slot " << nSlot;
    RECT rc = ClientPlace(hKeyButtons[nSlot]);
    EXPECT_EQ(Text(rc), Text(key.rect)) << "slot " << nSlot;
    UnionRect(&rcBlock, &rcBlock, &rc);
  }
  EXPECT_EQ(Text(rcBlock), Text(facts::kKeyBlock));
}

TEST_F(FactsTest, TheTextsAreTheProgramsOwn) {
  EXPECT_EQ(WindowText(hMainWnd), Wide(CP_UTF8, facts::kTitle));
  const struct {
    const char* szProgram;  // code page 932
    const char* szFact;     // UTF-8
  } kTexts[] = {
      {szTitle, facts::kTitle},
      {szQuitCaption, facts::kQuitCaption},
      {szQuitMessage, facts::kQuitMessage},
      {szStartPrompt, facts::kStartPrompt},
      {szWords[kTitleEntry], facts::kWordTitle},
      {szFaceName, facts::kBoxFace},
  };
  for (const auto& t : kTexts)
    EXPECT_EQ(Wide(932, t.szProgram), Wide(CP_UTF8, t.szFact)) << t.szFact;
}

}  // namespace
