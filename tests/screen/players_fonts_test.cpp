// The Wine prefix the tests run in draws the faces the game asks for as
// players' prefixes do. Without the replacements an unmapped face is the
// machine's choice: with a CJK fallback face installed (Droid Sans Fallback
// has no Latin letters), every word is a row of the same empty box and the
// pixel tests fail with noise; this says why instead.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Face {
  const wchar_t* wszAsked;
  const wchar_t* wszDrawnWith;  // the start of the font's full name
  const char* szWhatFor;
};

// "MS 明朝" is the boxes' face; Wine's dialog and button fonts take their
// Japanese glyphs from "MS UI Gothic".
const Face kFaces[] = {
    {L"MS 明朝", L"IPAMincho", "the word and input boxes"},
    {L"MS UI Gothic", L"IPAGothic", "the key labels and the quit dialog"},
};

std::string Utf8(const std::wstring& ws) {
  int cb = WideCharToMultiByte(CP_UTF8, 0, ws.c_str(), -1, nullptr, 0, nullptr,
                               nullptr);
  std::string s(cb > 0 ? cb - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, ws.c_str(), -1, s.data(), cb, nullptr,
                      nullptr);
  return s;
}

// The full name of the font that a request for wszFace in Shift-JIS gets,
// and whether it has glyphs of its own for the letters the game types.
struct Drawn {
  std::wstring wsFullName;
  bool bHasLetters = false;
};

Drawn DrawnWith(const wchar_t* wszFace) {
  Drawn drawn;
  HDC hdc = CreateCompatibleDC(nullptr);
  HFONT hFont =
      CreateFontW(40, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                  SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wszFace);
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  UINT cb = GetOutlineTextMetricsW(hdc, 0, nullptr);
  if (cb > 0) {
    std::vector<char> buffer(cb);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(hdc, cb, otm)) {
      drawn.wsFullName = reinterpret_cast<const wchar_t*>(
          buffer.data() + reinterpret_cast<size_t>(otm->otmpFullName));
    }
  }
  const wchar_t wszLetters[] = L"abcxyz";
  WORD glyphs[6] = {};
  GetGlyphIndicesW(hdc, wszLetters, 6, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  drawn.bHasLetters = true;
  for (WORD g : glyphs) drawn.bHasLetters &= g != 0xFFFF;
  SelectObject(hdc, hOld);
  DeleteObject(hFont);
  DeleteDC(hdc);
  return drawn;
}

TEST(PlayersFontsTest, TheFacesTheGameAsksForAreTheIpaFonts) {
  for (const Face& face : kFaces) {
    Drawn drawn = DrawnWith(face.wszAsked);
    EXPECT_TRUE(drawn.wsFullName.rfind(face.wszDrawnWith, 0) == 0)
        << "\"" << Utf8(face.wszAsked) << "\" (" << face.szWhatFor
        << ") is drawn with \"" << Utf8(drawn.wsFullName) << "\", not "
        << Utf8(face.wszDrawnWith)
        << ": this Wine prefix lacks the players' font replacements; make it "
           "with tg_prepare_prefix (scripts/common.sh), as scripts/test does";
    EXPECT_TRUE(drawn.bHasLetters)
        << "\"" << Utf8(face.wszAsked) << "\" has no glyphs for a to z";
  }
}

}  // namespace
