// Every Japanese text of the program, as the code page 932 bytes it stores.
// The sources hold them readable, in UTF-8, and the compiler converts them;
// these bytes, written out, are what a wrong conversion would change.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "input_actions.h"
#include "key_buttons.h"
#include "main_window.h"
#include "main_window_paint.h"
#include "play_state.h"

namespace {

std::string Hex(const std::string& sBytes) {
  std::string sHex;
  for (unsigned char ch : sBytes) {
    char szByte[4];
    std::snprintf(szByte, sizeof szByte, "%02X ", ch);
    sHex += szByte;
  }
  return sHex;
}

TEST(Texts, EveryTextHoldsItsCodePage932Bytes) {
  const struct {
    const char* szWhat;
    const char* szText;
    const char* szBytes;
  } kTexts[] = {
      {"title entry 問題", szWords[kTitleEntry], "\x96\xE2\x91\xE8"},
      {"start prompt スペースで始めます", szStartPrompt,
       "\x83\x58\x83\x79\x81\x5B\x83\x58\x82\xC5\x8E\x6E\x82\xDF\x82\xDC\x82"
       "\xB7"},
      {"window title 初期Window", szTitle,
       "\x8F\x89\x8A\xFA"
       "Window"},
      {"quit message ポコリナを/終了しても宜しいにゃんか?", szQuitMessage,
       "\x83\x7C\x83\x52\x83\x8A\x83\x69\x82\xF0\n"
       "\x8F\x49\x97\xB9\x82\xB5\x82\xC4\x82\xE0\x8B\x58\x82\xB5\x82\xA2\x82"
       "\xC9\x82\xE1\x82\xF1\x82\xA9?"},
      {"quit caption 確認", szQuitCaption, "\x8A\x6D\x94\x46"},
      {"Space key スペース", KeyLabel(kSlotSpace),
       "\x83\x58\x83\x79\x81\x5B\x83\x58"},
      {"Enter key Enter(決定)", KeyLabel(kSlotEnter),
       "Enter(\x8C\x88\x92\xE8)"},
      {"End key 終わり(Esc)", KeyLabel(kSlotEnd),
       "\x8F\x49\x82\xED\x82\xE8(Esc)"},
      {"face name MS 明朝", szFaceName, "MS \x96\xBE\x92\xA9"},
  };
  for (const auto& t : kTexts) {
    EXPECT_EQ(Hex(t.szText), Hex(t.szBytes)) << t.szWhat;
  }
}

}  // namespace
