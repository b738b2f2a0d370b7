// The game's facts as the harness sees them from outside: where the window
// stands, its bands and boxes and their colours, the on-screen keys, and
// the texts it shows, UTF-8. One source for the harness's C++ (the e2e
// tests, the benchmark, the headless round, the Windows tests' pictures)
// and, read by game_facts.py, for its Python. The words and the key slots
// are the game's own (game/ knows nothing of Windows). tests/app/
// facts_test.cpp holds every value here to what the program does.
// Places and sizes are pixels at 96 DPI; at another DPI the game scales each
// edge by DPI / 96 (tests/app/dpi_test.cpp, game_driver::scaled).
//
// Kept to one plain form, `constexpr Type kName{...};` with integer and
// string literals only, which game_facts.py reads.
#pragma once

#include <cstdint>

#include "input_actions.h"  // the key slots, kKeyCount
#include "play_state.h"     // the words: szWords, kDrawModulus

namespace facts {

struct Rect {
  int x, y, w, h;
};
struct Colour {
  std::uint8_t r, g, b;
};

// The window on the screen, where the program puts it.
constexpr Rect kWindow{240, 120, 530, 400};

// In the client area: the two bands that the game redraws and the texts are
// centred in, and the two boxes, rounded rectangles with corner ellipses of
// kBoxCorner, outlined kBoxOutline pixels wide centred on their edges.
constexpr Rect kWordBand{0, 50, 530, 50};
constexpr Rect kInputBand{0, 120, 530, 50};
constexpr Rect kWordBox{50, 40, 420, 60};
constexpr Rect kInputBox{50, 110, 420, 60};
constexpr int kBoxCorner = 50;
constexpr int kBoxOutline = 3;
// The box font's cell height; the texts are white, their cell's top at the
// band's top.
constexpr int kTextHeight = 40;

constexpr Colour kWordFill{0, 0, 255};
constexpr Colour kWordOutline{0, 255, 0};
constexpr Colour kInputFill{0, 0, 0};
constexpr Colour kInputOutline{0, 0, 255};
constexpr Colour kTextColour{255, 255, 255};

// The on-screen keys by slot (game/input_actions.h), in the client area.
struct Key {
  const char* label;
  Rect rect;
};
constexpr Key kKeys[kKeyCount]{
    {"Q", {15, 200, 50, 30}},          {"W", {65, 200, 50, 30}},
    {"E", {115, 200, 50, 30}},         {"R", {165, 200, 50, 30}},
    {"T", {215, 200, 50, 30}},         {"Y", {265, 200, 50, 30}},
    {"U", {315, 200, 50, 30}},         {"I", {365, 200, 50, 30}},
    {"O", {415, 200, 50, 30}},         {"P", {465, 200, 50, 30}},
    {"A", {45, 230, 50, 30}},          {"S", {95, 230, 50, 30}},
    {"D", {145, 230, 50, 30}},         {"F", {195, 230, 50, 30}},
    {"G", {245, 230, 50, 30}},         {"H", {295, 230, 50, 30}},
    {"J", {345, 230, 50, 30}},         {"K", {395, 230, 50, 30}},
    {"L", {445, 230, 50, 30}},         {"Z", {70, 260, 50, 30}},
    {"X", {120, 260, 50, 30}},         {"C", {170, 260, 50, 30}},
    {"V", {220, 260, 50, 30}},         {"B", {270, 260, 50, 30}},
    {"N", {320, 260, 50, 30}},         {"M", {370, 260, 50, 30}},
    {"スペース", {190, 290, 150, 30}}, {"Enter(決定)", {420, 260, 95, 60}},
    {"BakSps", {15, 260, 55, 60}},     {"終わり(Esc)", {70, 290, 90, 30}},
};
// The block the keys fill, which the picture keeps clear.
constexpr Rect kKeyBlock{15, 200, 500, 120};

// The texts.
constexpr char kTitle[] = "初期Window";
constexpr char kQuitCaption[] = "確認";
constexpr char kQuitMessage[] = "ポコリナを\n終了しても宜しいにゃんか?";
constexpr char kStartPrompt[] = "スペースで始めます";
constexpr char kWordTitle[] = "問題";  // the word box before the first game
constexpr char kBoxFace[] = "MS 明朝";

}  // namespace facts
