// xdrive: drives an X display the way a person would (pointer and keys
// through XTEST) and reads its pixels back. Made for testing and measuring
// programs that run under Wine on a private Xvfb, where there is no window
// manager and keyboard focus follows the pointer; it works as well under a
// window manager, whose frames it looks through to the programs' windows,
// and under a nested Wayland compositor (see Seat).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace xdrive {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const {
    return r == o.r && g == o.g && b == o.b;
  }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
  // "#rrggbb", as printed in failure messages.
  std::string hex() const;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && w == o.w && h == o.h;
  }
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < x + w && py < y + h;
  }
};

// A rectangle of pixels copied off the screen. Coordinates given to its
// methods are relative to its own top-left corner.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgb fill = {});

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  Rgb at(int x, int y) const { return px_[y * w_ + x]; }
  void set(int x, int y, Rgb c) { px_[y * w_ + x] = c; }
  Image crop(Rect r) const;

  bool operator==(const Image& o) const {
    return w_ == o.w_ && h_ == o.h_ && px_ == o.px_;
  }
  bool operator!=(const Image& o) const { return !(*this == o); }

  // Pixels for which `pick` holds: how many, and the smallest rectangle
  // around them (empty when none).
  int count(const std::function<bool(Rgb)>& pick) const;
  Rect bounds(const std::function<bool(Rgb)>& pick) const;

  // Writes an 8-bit RGB PNG; throws std::runtime_error.
  void save_png(const std::string& path) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
};

// 0..255, the usual weighting of the three channels.
int luma(Rgb c);

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Calls `done` every `step` until it holds or `timeout` has passed; says
// whether it held. Always calls it at least once, and once more at the end.
bool poll(const std::function<bool()>& done, Seconds timeout,
          Seconds step = Seconds(0.02));

// The pointer's cursor as the screen shows it: its name (empty when it was
// made from pixels), its hot spot and its picture, alpha dropped.
struct CursorInfo {
  std::string name;
  int xhot = 0, yhot = 0;
  Image image;
};

struct WindowInfo {
  unsigned long id = 0;
  std::string name;  // UTF-8
  Rect rect;         // in root coordinates
};

// Where a person sits when it is not at the programs' display: a Wayland
// compositor run nested shows its screen as a window on another X display,
// takes the pointer and keys from there, and runs the programs as clients
// of its Xwayland. The seat is that other display, and (x, y) is where the
// Xwayland screen's top-left corner shows on it.
struct Seat {
  std::string display;
  int x = 0, y = 0;
  // Parses "NAME+X+Y", as ":5+0+0" (X and Y not negative); throws
  // std::invalid_argument.
  static Seat parse(const std::string& text);
};

// A connection to an X display with the XTEST extension; with a seat, two.
class Display {
 public:
  // Opens `name`, or $DISPLAY when empty; throws std::runtime_error.
  explicit Display(const std::string& name = "");
  // Opens `name` (or $DISPLAY) for the windows, their names and places, the
  // focus and the window manager, and the seat for the pointer, the keys,
  // the pixels and the cursor. All coordinates are still `name`'s, so that
  // callers need not know which display answers. A seat without a display
  // name is none: one connection, as above.
  Display(const std::string& name, const Seat& seat);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The programs' screen.
  Rect screen() const;
  Image grab(Rect r);
  Rgb pixel(int x, int y);

  // Pointer and buttons (1 left, 2 middle, 3 right), in root coordinates.
  void move(int x, int y);
  void button(int number, bool down);
  // Press and release, the release `hold` after the press (none: back to
  // back, as a touchpad's tap comes).
  void click(int x, int y, int number = 1, Seconds hold = Seconds(0));
  // Presses at `from`, moves in `steps` steps to `to` and releases there.
  void drag(int fx, int fy, int tx, int ty, int steps = 10);

  // Keys by X keysym name ("a", "space", "Return", "Escape", "BackSpace",
  // "Shift_L"...); throws std::invalid_argument for an unknown name.
  void key(const std::string& keysym, bool down);
  void tap(const std::string& keysym);
  // Taps one key per character: lowercase letters, digits, ' ' (space),
  // '\n' (Return), '\b' (BackSpace) and '\x1b' (Escape).
  void type(const std::string& text);
  static std::string keysym_for(char c);

  // The id of the top-level window, as windows() gives it, that has the
  // keyboard focus; 0 when none has.
  unsigned long focus();

  // Mapped top-level windows, topmost last: under a window manager, the
  // programs' windows inside its frames, with the frames' stacking.
  std::vector<WindowInfo> windows();
  std::optional<WindowInfo> find_window(const std::string& name);
  std::optional<WindowInfo> wait_window(const std::string& name,
                                        Seconds timeout);
  bool wait_gone(const std::string& name, Seconds timeout);
  // Where a window, as windows() gives it, stands now, in root coordinates;
  // none once it has gone. Two requests, for pollers timing a move.
  std::optional<Rect> place(unsigned long id);
  // Asks the window manager to move a top-level window, as windows() gives
  // it, with the pointer (_NET_WM_MOVERESIZE, as a title bar's press asks):
  // it follows the pointer's travel from the root point (x, y) until the
  // button is released. The button must be held.
  void window_manager_move(unsigned long id, int x, int y);
  // Asks for a top-level window, as windows() gives it, to stand at (x, y)
  // of the root, as the program that owns it would ask (a configure
  // request, which a window manager carries out).
  void request_move(unsigned long id, int x, int y);
  // Brings a top-level window, as windows() gives it, to the front: raised,
  // and asked of the window manager, if any, as a pager asks, which also
  // gives it the keyboard and shows it when minimised.
  void raise(unsigned long id);

  // Waits until the region differs from `before` (or equals `target`).
  bool wait_change(Rect r, const Image& before, Seconds timeout);
  bool wait_image(Rect r, const Image& target, Seconds timeout);
  bool wait_pixel(int x, int y, Rgb colour, Seconds timeout);
  // Waits until the region shows the same pixels three times in a row (a
  // program drawing in several steps has finished) and gives them.
  std::optional<Image> wait_still(Rect r, Seconds timeout);

  // The name of the window manager running on the display; empty when
  // none runs.
  std::string window_manager();
  // Whether a compositing manager draws the screen.
  bool compositing();
  // The cursor shown at the pointer now.
  CursorInfo cursor();

  void sync();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace xdrive
