#include "screen_driver.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "e2e_support.h"

namespace xdrive {
void PrintTo(const Image& img, std::ostream* os) {
  *os << img.width() << "x" << img.height() << " image";
}
void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.w << "x" << r.h << " at (" << r.x << "," << r.y << ")";
}
}  // namespace xdrive

namespace e2e {

char letter_of(int slot) {
  return static_cast<char>(std::tolower(kKeys[slot].label[0]));
}

bool is_white(Rgb c) { return c == kWhite; }
bool is_dark(Rgb c) { return xdrive::luma(c) < 128; }

Rect inset(Rect r, int by) {
  return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

const std::string& wm_command() {
  static const std::string command = env("TYPING_GAME_E2E_WM").empty()
                                         ? env("TYPING_GAME_E2E_COMPOSITOR")
                                         : env("TYPING_GAME_E2E_WM");
  return command;
}
bool under_wm() { return !wm_command().empty(); }
bool with_im() { return !env("TYPING_GAME_E2E_IM").empty(); }
bool im_left_on() {
  const std::string im = env("TYPING_GAME_E2E_IM");
  return !im.empty() && im.substr(im.rfind(':') + 1) != "off";
}
bool plain_wine() { return !env("TYPING_GAME_E2E_PLAIN_WINE").empty(); }
bool jp106() { return env("TYPING_GAME_E2E_KEYBOARD") == "jp106"; }

std::unique_ptr<xdrive::Display> open_display() {
  const std::string seat = env("TYPING_GAME_E2E_SEAT");
  if (seat.empty()) return std::make_unique<xdrive::Display>();
  return std::make_unique<xdrive::Display>("", xdrive::Seat::parse(seat));
}

void Game::SetUp() {
  const std::string exe = env("TYPING_GAME_EXE");
  ASSERT_FALSE(exe.empty()) << "TYPING_GAME_EXE is not set";
  dir_ = env("TYPING_GAME_E2E_DIR");
  if (dir_.empty()) dir_ = ".";
  d_ = open_display();
  if (under_wm()) {
    ASSERT_TRUE(wait([&] { return !d_->window_manager().empty(); }))
        << "no window manager runs: " << wm_command();
    if (wm_command().find("--compositor=on") != std::string::npos) {
      ASSERT_TRUE(wait([&] { return d_->compositing(); }))
          << "the window manager does not composite";
    }
  }
  // Under a window manager the keyboard goes to the new window wherever
  // the pointer is; on the bare display it follows the pointer, which is
  // put on the window once it is drawn.
  d_->move(kOffX, kOffY);
  game_ = std::make_unique<xdrive::WineProcess>(exe, dir_ + "/wine.log");
  auto w = d_->wait_window(kTitle, kStartTimeout);
  ASSERT_TRUE(w) << "the main window did not appear";
  window_ = w->rect;
  // The first paint is done when the word box is blue, every key stands
  // over the picture and nothing changes any more. A window manager may
  // still place the window after it has appeared: it is looked for anew.
  ASSERT_TRUE(wait(
      [&] {
        if (auto now = d_->find_window(kTitle)) window_ = now->rect;
        if (pixel(scaled(80), scaled(70)) != kBlue) return false;
        for (const Key& k : kKeys)
          if (grab(k.rect) == picture().crop(k.rect)) return false;
        return true;
      },
      kStartTimeout))
      << "the window was not painted: at " << ::testing::PrintToString(window_)
      << " the word box shows " << pixel(scaled(80), scaled(70)).hex();
  ASSERT_TRUE(settle()) << "the window's pixels kept changing";
  ASSERT_TRUE(keys_to_game()) << "the window did not get the keyboard";
}

const Image& Game::picture() {
  static const Image bmp = [] {
    const int dpi = game_driver::game_dpi();
    if (dpi == 96) return load_bmp32(TYPING_GAME_BACKGROUND);
    const Image at192 = load_bmp32(TYPING_GAME_BACKGROUND_2X);
    if (dpi == 192) return at192;
    Image img(scaled(at192.width() / 2), scaled(at192.height() / 2));
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.set(x, y, at192.at(x * 192 / dpi, y * 192 / dpi));
    return img;
  }();
  return bmp;
}

bool Game::settle() {
  return bool(
      d_->wait_still(on_screen({0, 0, kWindow.w, kWindow.h}), kTimeout));
}

void Game::TearDown() {
  if (HasFailure() && d_) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    d_->grab(d_->screen()).save_png(dir_ + "/" + info->name() + ".png");
  }
  game_.reset();
  if (d_) d_->wait_gone(kTitle, kTimeout);
}

Rect Game::on_screen(Rect r) const {
  return {window_.x + r.x, window_.y + r.y, r.w, r.h};
}
Image Game::grab(Rect r) { return d_->grab(on_screen(r)); }
Rgb Game::pixel(int x, int y) {
  return d_->pixel(window_.x + x, window_.y + y);
}
void Game::rest_pointer() { d_->move(window_.x + kRestX, window_.y + kRestY); }
bool Game::keys_to_game() {
  if (!under_wm()) {
    rest_pointer();
    return true;
  }
  // Typed to as a person types, once it shows drawn: as with the quit
  // dialog, Wine takes the focus a moment after the window manager gives it
  // (under mutter a key pressed the moment the dialog had gone was once lost).
  return wait([&] {
           auto w = d_->find_window(kTitle);
           return w && d_->focus() == w->id;
         }) &&
         settle();
}
void Game::click(Rect r) {
  d_->click(window_.x + r.x + r.w / 2, window_.y + r.y + r.h / 2);
}
bool Game::wait(const std::function<bool()>& done, Seconds t) {
  return xdrive::poll(done, t);
}

Image Game::strokes(Rect r) { return screen().strokes(r); }
Rect Game::text_bounds(Rect r) {
  Rect b = grab(r).bounds(is_white);
  return b.w ? Rect{r.x + b.x, r.y + b.y, b.w, b.h} : Rect{};
}
bool Game::input_empty() { return screen().input_empty(); }

bool Game::tap_and_see(const std::string& keysym, Rect region) {
  return screen().tap_and_see(keysym, region);
}
bool Game::type_and_see(const std::string& text) {
  return screen().type_and_see(text);
}
bool Game::clear_input() { return screen().clear_input(); }

bool Game::start_game() {
  Image title = grab(kWordText);
  d_->tap("space");
  return wait([&] { return grab(kWordText) != title && input_empty(); }) &&
         settle();
}

std::string Game::word_on_show() {
  return screen().word_on_show({std::begin(kWords), std::end(kWords)});
}

std::optional<xdrive::WindowInfo> Game::wait_dialog() {
  auto dlg = d_->wait_window(kDialogCaption, kTimeout);
  if (!dlg) return dlg;
  d_->move(dlg->rect.x + dlg->rect.w / 2, dlg->rect.y + dlg->rect.h / 2);
  if (under_wm() && !wait([&] { return d_->focus() == dlg->id; }))
    return std::nullopt;
  // Answered as a person answers it, once it shows drawn: Wine takes the
  // X focus to the dialog a moment after the window manager gives it.
  if (!d_->wait_still(dlg->rect, kTimeout)) return std::nullopt;
  return dlg;
}

bool Game::drag_follows(int x, int y, int dx, int dy) {
  const int kSteps = 6;
  const Rect from = window_;
  bool followed = false;
  d_->move(from.x + x, from.y + y);
  d_->button(1, true);
  // Held as a hand holds it, past a tap.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  for (int i = 1; i <= kSteps; ++i) {
    // A hand's steps, some 50 a second: the pointer's next step never
    // comes within a few milliseconds of the window's last move.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int sx = dx * i / kSteps, sy = dy * i / kSteps;
    d_->move(from.x + x + sx, from.y + y + sy);
    const Rect expected{from.x + sx, from.y + sy, kWindow.w, kWindow.h};
    followed = wait(
        [&] {
          auto w = d_->find_window(kTitle);
          return w && w->rect == expected;
        },
        kShortWait);
    EXPECT_TRUE(followed) << "step " << i << " of the drag from (" << x << ","
                          << y << "): the window is at "
                          << testing::PrintToString(
                                 d_->find_window(kTitle)->rect)
                          << ", not " << testing::PrintToString(expected);
    if (!followed) break;
  }
  d_->button(1, false);
  window_ = d_->find_window(kTitle)->rect;
  const bool stopped = pointer_moves_nothing(from.x + x + dx, from.y + y + dy);
  EXPECT_TRUE(stopped) << "the window went on following after the release";
  return followed && stopped;
}

bool Game::drag_lands(int x, int y, int dx, int dy, int steps,
                      std::chrono::milliseconds pause) {
  const Rect from = window_;
  const Rect expected{from.x + dx, from.y + dy, kWindow.w, kWindow.h};
  d_->move(from.x + x, from.y + y);
  d_->button(1, true);
  // Held past a tap, as drag_follows holds it.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  for (int i = 1; i <= steps; ++i) {
    std::this_thread::sleep_for(pause);
    d_->move(from.x + x + dx * i / steps, from.y + y + dy * i / steps);
  }
  d_->button(1, false);
  // Where it ends, not how soon: a loaded machine may take its time.
  std::optional<xdrive::WindowInfo> w;
  const bool landed = wait([&] {
    w = d_->find_window(kTitle);
    return w && w->rect == expected;
  });
  EXPECT_TRUE(landed) << "the drag by (" << dx << "," << dy << ") in " << steps
                      << " steps " << pause.count() << " ms apart ended at "
                      << (w ? testing::PrintToString(w->rect) : "nowhere")
                      << ", not " << testing::PrintToString(expected);
  if (w) window_ = w->rect;
  const bool stopped = pointer_moves_nothing(from.x + x + dx, from.y + y + dy);
  // A step held back (an end short of the travel) comes when the pointer
  // moves on: where it went says which.
  w = d_->find_window(kTitle);
  EXPECT_TRUE(stopped) << "when the pointer went on after the release, the "
                          "window moved to "
                       << (w ? testing::PrintToString(w->rect) : "nowhere");
  if (w) window_ = w->rect;
  return landed && stopped;
}

bool Game::pointer_moves_nothing(int x, int y) {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int step = 1; step <= 3; ++step) {
    d_->move(x + 30 * step, y + 20 * step);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  auto w = d_->find_window(kTitle);
  return w && w->rect == window_;
}

}  // namespace e2e
