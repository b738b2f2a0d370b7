// The game's window on an X display as a person sees it, through xdrive:
// found by its title, typed into, its word read off the screen. What the
// headless round plays with; the places are the game's layout
// (screen/window_layout.h), the words the game's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window_layout.h"
#include "xdrive.h"

namespace game_driver {

using xdrive::Image;
using xdrive::Rect;
using xdrive::Seconds;

// Generous: Wine on a loaded two-core machine can be slow.
const Seconds kTimeout(30);

// The words the game draws from, in its own order.
std::vector<std::string> game_words();

// The DPI the game runs at: $TYPING_GAME_DPI, for an end-to-end run at
// another scale, else 96. The layout gives places at 96 DPI; the game scales
// each edge by DPI / 96, rounded as Windows' MulDiv rounds.
int game_dpi();
int scaled(int n);

// A client-area region of the layout, at the game's DPI, and a colour, as
// xdrive's.
inline Rect client(const layout::Rect& r) {
  const int x = scaled(r.x), y = scaled(r.y);
  return {x, y, scaled(r.x + r.w) - x, scaled(r.y + r.h) - y};
}
inline xdrive::Rgb rgb(const layout::Colour& c) { return {c.r, c.g, c.b}; }

// The insides of the two boxes clear of their rounded ends, where the
// texts show: the same part of each, for comparing what they show.
inline const Rect kWordText =
    client(layout::TextArea(layout::kWordBox, layout::kWordBand));
inline const Rect kInputText =
    client(layout::TextArea(layout::kInputBox, layout::kInputBand));

// The game's main window, if one is mapped within `timeout`.
std::optional<xdrive::WindowInfo> wait_game_window(xdrive::Display& d,
                                                   Seconds timeout);

class GameScreen {
 public:
  // The game whose window stands at `window` on the screen.
  GameScreen(xdrive::Display& d, Rect window) : d_(d), window_(window) {}

  // Client coordinates to the screen's.
  Rect on_screen(const Rect& r) const {
    return {window_.x + r.x, window_.y + r.y, r.w, r.h};
  }
  Rect on_screen(const layout::Rect& r) const { return on_screen(client(r)); }
  const Rect& window() const { return window_; }

  // Whether the first paint has shown the word box.
  bool wait_painted(Seconds timeout);
  // Puts the pointer below the keyboard: on a display without a window
  // manager the keys go to the window under it.
  void rest_pointer();
  // Taps the key and waits for the client region to change.
  bool tap_and_see(const std::string& keysym, const Rect& region);
  // Types each character and waits for it to show in the input band, and
  // for the band to be drawn in full.
  bool type_and_see(const std::string& text);
  // BackSpace empties the typed text.
  bool clear_input();
  // Whether the input box shows no text.
  bool input_empty();
  // The strokes of a text in the client region `r`, as a mask: the text's
  // colour on black.
  Image strokes(const Rect& r);
  // Which word is on show: the one of `candidates` that, typed, looks like
  // it. Leaves the input empty; "" when none does.
  std::string word_on_show(const std::vector<std::string>& candidates);
  // Clicks the middle of the key of `slot`.
  void click_key(int slot);

 private:
  xdrive::Display& d_;
  Rect window_;
};

}  // namespace game_driver
