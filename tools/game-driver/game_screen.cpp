/*
 * Plays the game from outside: it sends keys and clicks through xdrive and judges the outcome by
 * the pixels that change. Places come from the layout at 96 DPI and are scaled before use, then
 * moved by the window's origin. Reading the word builds on the typing: each candidate is typed,
 * compared as a mask with the word shown, and cleared again.
 */
#include "game_screen.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "play_state.h"

namespace game_driver {

int game_dpi() {
  static const int dpi = [] {
    const char* v = std::getenv("TYPING_GAME_DPI");
    const int n = v ? std::atoi(v) : 0;
    // Unset, not a number, zero or negative all give 96.
    return n > 0 ? n : 96;
  }();
  return dpi;
}

// Adding half the divisor rounds to the nearest pixel: 50 at 120 DPI is 62.5, and (12000 + 96) /
// 192 gives 63.
int scaled(int n) { return (2 * n * game_dpi() + 96) / (2 * 96); }

std::vector<std::string> game_words() {
  return {std::begin(szWords), std::begin(szWords) + kDrawModulus};
}

std::optional<xdrive::WindowInfo> wait_game_window(xdrive::Display& d,
                                                   Seconds timeout) {
  return d.wait_window(layout::kTitle, timeout);
}

bool GameScreen::wait_painted(Seconds timeout) {
  const layout::Rect& box = layout::kWordBox;
  return d_.wait_pixel(window_.x + scaled(box.x + 30),
                       window_.y + scaled(box.y + box.h / 2),
                       rgb(layout::kWordFill), timeout);
}

void GameScreen::rest_pointer() {
  const layout::Rect& block = layout::kKeyBlock;
  d_.move(window_.x + scaled(block.x + block.w / 2),
          window_.y + scaled((block.y + block.h + layout::kWindow.h) / 2));
}

bool GameScreen::tap_and_see(const std::string& keysym, const Rect& region) {
  const Rect r = on_screen(region);
  // Taken before the tap, or a quick redraw could already be in the picture that the wait compares
  // with.
  Image before = d_.grab(r);
  d_.tap(keysym);
  return d_.wait_change(r, before, kTimeout);
}

bool GameScreen::type_and_see(const std::string& text) {
  for (char c : text)
    if (!tap_and_see(xdrive::Display::keysym_for(c),
                     client(layout::kInputBand)))
      return false;
  // A change may be seen while the band is only partly drawn, so the last one has to settle.
  return bool(d_.wait_still(on_screen(layout::kInputBand), kTimeout));
}

bool GameScreen::clear_input() {
  d_.tap("BackSpace");
  return xdrive::poll([&] { return input_empty(); }, kTimeout);
}

bool GameScreen::input_empty() {
  const xdrive::Rgb ink = rgb(layout::kTextColour);
  return d_.grab(on_screen(kInputText)).count([&](xdrive::Rgb c) {
    return c == ink;
  }) == 0;
}

// Only pixels of exactly the text's colour survive, so texts on different fills can be compared.
Image GameScreen::strokes(const Rect& r) {
  Image img = d_.grab(on_screen(r));
  const xdrive::Rgb ink = rgb(layout::kTextColour);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.set(x, y, img.at(x, y) == ink ? ink : xdrive::Rgb{});
  return img;
}

// A failure to type or to clear also gives "". The input is cleared before the match is returned,
// so callers type the word again to answer with it.
std::string GameScreen::word_on_show(
    const std::vector<std::string>& candidates) {
  for (const std::string& word : candidates) {
    if (!type_and_see(word)) return "";
    const bool same = strokes(kWordText) == strokes(kInputText);
    if (!clear_input()) return "";
    if (same) return word;
  }
  return "";
}

void GameScreen::click_key(int slot) {
  const Rect r = client(layout::kKeys[slot].rect);
  d_.click(window_.x + r.x + r.w / 2, window_.y + r.y + r.h / 2);
}

}  // namespace game_driver
