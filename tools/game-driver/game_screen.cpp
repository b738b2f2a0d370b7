#include "game_screen.h"

#include <iterator>

#include "play_state.h"

namespace game_driver {

namespace {

xdrive::Rgb rgb(const facts::Colour& c) { return {c.r, c.g, c.b}; }

// The insides of the two boxes clear of their rounded ends, where the
// texts show: the same part of each, for comparing what they show.
Rect text_in(const facts::Rect& box, const facts::Rect& band) {
  return {box.x + facts::kBoxCorner / 2, band.y, box.w - facts::kBoxCorner, 45};
}
const Rect kWordText = text_in(facts::kWordBox, facts::kWordBand);
const Rect kInputText = text_in(facts::kInputBox, facts::kInputBand);

}  // namespace

std::vector<std::string> game_words() {
  return {std::begin(szWords), std::begin(szWords) + kDrawModulus};
}

std::optional<xdrive::WindowInfo> wait_game_window(xdrive::Display& d,
                                                   Seconds timeout) {
  return d.wait_window(facts::kTitle, timeout);
}

bool GameScreen::wait_painted(Seconds timeout) {
  const facts::Rect& box = facts::kWordBox;
  return d_.wait_pixel(window_.x + box.x + 30, window_.y + box.y + box.h / 2,
                       rgb(facts::kWordFill), timeout);
}

void GameScreen::rest_pointer() {
  const facts::Rect& block = facts::kKeyBlock;
  d_.move(window_.x + block.x + block.w / 2,
          window_.y + (block.y + block.h + facts::kWindow.h) / 2);
}

bool GameScreen::tap_and_see(const std::string& keysym, const Rect& region) {
  const Rect r = on_screen(region);
  Image before = d_.grab(r);
  d_.tap(keysym);
  return d_.wait_change(r, before, kTimeout);
}

bool GameScreen::type_and_see(const std::string& text) {
  for (char c : text)
    if (!tap_and_see(xdrive::Display::keysym_for(c), client(facts::kInputBand)))
      return false;
  return bool(d_.wait_still(on_screen(facts::kInputBand), kTimeout));
}

bool GameScreen::clear_input() {
  const Rect r{window_.x + kInputText.x, window_.y + kInputText.y, kInputText.w,
               kInputText.h};
  d_.tap("BackSpace");
  return xdrive::poll(
      [&] {
        return d_.grab(r).count([](xdrive::Rgb c) {
          return c == rgb(facts::kTextColour);
        }) == 0;
      },
      kTimeout);
}

Image GameScreen::strokes(const Rect& r) {
  Image img = d_.grab({window_.x + r.x, window_.y + r.y, r.w, r.h});
  const xdrive::Rgb ink = rgb(facts::kTextColour);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.set(x, y, img.at(x, y) == ink ? ink : xdrive::Rgb{});
  return img;
}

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
  const facts::Rect& r = facts::kKeys[slot].rect;
  d_.click(window_.x + r.x + r.w / 2, window_.y + r.y + r.h / 2);
}

}  // namespace game_driver
