// The main window's layout and texts: where the window stands, its bands and
// boxes and their colours, the box font, the on-screen keys, and the texts it
// shows. Free of the platform, so that the harness reads the same facts (its
// C++ includes this; its Python and shell read it through
// tools/facts/game_facts.py); the program turns them into RECTs and
// COLORREFs (win32_layout.h). Places and sizes are pixels at 96 DPI; at
// another DPI the program scales each edge by DPI / 96 (window_dpi.h).
//
// The texts are the source's UTF-8: a source built with the code page 932
// execution character set (typing_game_cp932_sources) gets them as the
// program's code page 932 bytes, any other as UTF-8. Each including source
// has its own copy, in its own encoding, so nothing here may be `inline`.
//
// Kept to one plain form, `constexpr Type kName{...};` with integer and
// string literals only, which game_facts.py reads.
#pragma once

#include <cstdint>

#include "input_actions.h"  // the key slots, kKeyCount

namespace layout {

struct Rect {
  int x, y, w, h;
};
struct Colour {
  std::uint8_t r, g, b;
};

// The window on the screen, where the program puts it; a frameless pop-up,
// so its client area is the whole window.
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

// The part of a box that shows its fill and its text alone, clear of its
// rounded ends and its outline: where a box's text is looked at.
constexpr Rect TextArea(const Rect& box, const Rect& band) {
  return {box.x + kBoxCorner / 2, band.y, box.w - kBoxCorner,
          box.y + box.h - band.y - 4};
}

// The on-screen keys by slot (game/input_actions.h), in the client area:
// three letter rows in QWERTY order, then Space, Enter, BakSps and End
// around them.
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

struct Point {
  int x, y;
};
// The picture between the End key and the Space bar, halfway across the gap
// at their middle height: the window's own surface, where a press starts a
// drag, however the keys around it are placed.
constexpr Point SurfacePoint() {
  const Rect& end = kKeys[kSlotEnd].rect;
  const Rect& space = kKeys[kSlotSpace].rect;
  return {(end.x + end.w + space.x) / 2, end.y + end.h / 2};
}

// The texts: the window's title "Initial Window", the quit dialog's caption
// "Confirm" and its question, and the box font's face, "MS Mincho".
constexpr char kTitle[] = "初期Window";
constexpr char kQuitCaption[] = "確認";
constexpr char kQuitMessage[] = "ポコリナを\n終了しても宜しいにゃんか?";
constexpr char kBoxFace[] = "MS 明朝";

}  // namespace layout
