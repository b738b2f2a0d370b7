// The screen driver of the end-to-end tests: the game as the tests expect to
// see it (its window, its bands and boxes, its keys and words), and a fixture
// that starts the real program under Wine on the display, plays it through
// XTEST and reads the screen's pixels back. Each test starts the program
// afresh.
//
// Environment: DISPLAY and the Wine variables; TYPING_GAME_EXE, the program;
// TYPING_GAME_E2E_DIR, where Wine's output and failure screenshots go;
// TYPING_GAME_E2E_WM, the command of the window manager that run.sh has
// started on the display, if any; TYPING_GAME_E2E_COMPOSITOR, the nested
// Wayland compositor it has started instead (DISPLAY is then its Xwayland),
// and TYPING_GAME_E2E_SEAT, the display its output shows on, where the
// pointer and keys go and the pixels are read, as NAME+X+Y;
// TYPING_GAME_E2E_IM, its input method.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game_screen.h"
#include "window_layout.h"
#include "wine_process.h"
#include "xdrive.h"

namespace xdrive {
// For failure messages: the size, not the bytes.
void PrintTo(const Image& img, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
}  // namespace xdrive

namespace e2e {

using xdrive::Image;
using xdrive::Rect;
using xdrive::Rgb;
using xdrive::Seconds;

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kBlue{0, 0, 255},
    kGreen{0, 255, 0};
// Generous: Wine on a loaded two-core machine can be slow.
const Seconds kStartTimeout(120), kTimeout(30);
// For what a person would see at once, where a test waits for many.
const Seconds kShortWait(5);

inline constexpr const char* kTitle = layout::kTitle;
inline constexpr const char* kDialogCaption = layout::kQuitCaption;
using game_driver::client;
inline const Rect kWindow = client(layout::kWindow);

// Client-area regions: the two redraw bands, and the insides of the two
// boxes clear of their rounded ends, where the texts show.
inline const Rect kWordBand = client(layout::kWordBand),
                  kInputBand = client(layout::kInputBand);
using game_driver::kInputText;
using game_driver::kWordText;
// Client places at 96 DPI scaled to the game's, as the layout's are
// (TYPING_GAME_DPI, game_screen.h).
using game_driver::scaled;
// Below the keyboard: the pointer rests here so that keys reach the window.
const int kRestX = scaled(265), kRestY = scaled(360);
// Off the window, in screen coordinates: where the pointer is when the game
// starts.
const int kOffX = 20, kOffY = 20;
// The picture between the End key and the Space bar: a press there is on the
// window's own surface.
const int kBackgroundX = scaled(layout::SurfacePoint().x),
          kBackgroundY = scaled(layout::SurfacePoint().y);

// An oracle of the game, on purpose not taken from it: the words it must draw.
const char* const kWords[] = {"apple", "yellow",  "black", "white", "dog",
                              "end",   "destroy", "true",  "false", "state",
                              "big",   "message", "home",  "game",  "left",
                              "right", "bottom",  "top"};

struct Key {
  const char* label;
  Rect rect;
};
inline const std::vector<Key> kKeys = [] {
  std::vector<Key> keys;
  for (const layout::Key& k : layout::kKeys)
    keys.push_back({k.label, client(k.rect)});
  return keys;
}();
enum Slot {
  kQ = 0,
  kA = 10,
  kS = 11,
  kG = 14,
  kC = 21,
  kSpace = kSlotSpace,
  kEnter = kSlotEnter,
  kBakSps = kSlotBakSps,
  kEnd = kSlotEnd
};

// The letter a letter key types: its label in lowercase.
char letter_of(int slot);

bool is_white(Rgb c);
bool is_dark(Rgb c);

Rect inset(Rect r, int by);

std::string env(const char* name);

// The window manager's command, or the nested compositor's name; empty on
// the bare display, where the keyboard follows the pointer.
const std::string& wm_command();
bool under_wm();
// TYPING_GAME_E2E_IM: the input method run.sh has started, if any
// (FRAMEWORK:ENGINE:MODE), and whether it was left on (any mode but "off",
// in which Ctrl+Space turns it on).
bool with_im();
bool im_left_on();
// TYPING_GAME_E2E_PLAIN_WINE: the game in a prefix without its settings.
bool plain_wine();
// TYPING_GAME_E2E_KEYBOARD: a Japanese keyboard, jp106.
bool jp106();

// The game's display, and under a nested compositor the seat as well.
std::unique_ptr<xdrive::Display> open_display();

// Starts the program, waits for its first paint to be done and for the
// keyboard to reach it; at the end, ends it and keeps a screenshot of a
// failure.
class Game : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The background picture at the game's DPI: at 96 the picture, at 192
  // the one drawn at twice its size, as the game shows them; at other DPIs
  // the latter stretched (by the game smoothly, here by the nearest
  // pixel: not the same).
  static const Image& picture();

  // Waits until the window stops changing.
  bool settle();

  // Client coordinates to the screen's, wherever the window stands now.
  Rect on_screen(Rect r) const;
  Image grab(Rect r);
  Rgb pixel(int x, int y);
  void rest_pointer();
  // Sees that keys go to the game: on the bare display by putting the
  // pointer on the window, under a window manager by waiting for it to give
  // the window the focus (it takes a moment after a dialog has gone).
  bool keys_to_game();
  void click(Rect r);
  bool wait(const std::function<bool()>& done, Seconds t = kTimeout);

  // The white strokes of a text, as a mask, and the rectangle around them
  // in client coordinates.
  Image strokes(Rect r);
  Rect text_bounds(Rect r);
  bool input_empty();

  // Taps the key and waits for the region to change.
  bool tap_and_see(const std::string& keysym, Rect region);
  // Types each character and waits for it to show in the input band, and
  // for the band to be drawn in full.
  bool type_and_see(const std::string& text);
  bool clear_input();

  bool start_game();

  // The window as the headless round sees it, where it stands now.
  game_driver::GameScreen screen() { return {*d_, window_}; }

  // Which word is on show: the one that, typed, looks like it. Leaves the
  // input empty; "" when none does.
  std::string word_on_show();

  // Waits for the quit dialog and puts the pointer on it, so that keys go
  // to it; under a window manager, waits for it to have the focus as well:
  // kwin gives it a moment after it shows, and a key pressed before goes to
  // the main window.
  std::optional<xdrive::WindowInfo> wait_dialog();

  // Drags the window by its surface from the client point (x, y) by
  // (dx, dy) in six steps, as a hand moves: after each step it must stand
  // where the pointer has taken it, and after the release it stays when the
  // pointer goes on. Leaves window_ where the window is.
  bool drag_follows(int x, int y, int dx, int dy);

  // Drags the window by its surface from the client point (x, y) by
  // (dx, dy) in `steps` even steps `pause` apart, checking nothing on the
  // way, and releases right after the last: the window must come to stand
  // exactly where the pointer's travel puts it, and stay there when the
  // pointer goes on. Leaves window_ where the window is.
  bool drag_lands(int x, int y, int dx, int dy, int steps,
                  std::chrono::milliseconds pause);

  // Moves the pointer on from (x, y) in three steps, as a hand goes on
  // after a click, and says whether the window stayed at window_.
  bool pointer_moves_nothing(int x, int y);

  std::string dir_;
  std::unique_ptr<xdrive::Display> d_;
  std::unique_ptr<xdrive::WineProcess> game_;
  Rect window_;
};

}  // namespace e2e
