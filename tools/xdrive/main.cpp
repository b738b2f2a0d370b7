// Command-line face of the xdrive library, for scripts: one action per run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "xdrive.h"

namespace {

const char kUsage[] =
    "usage: xdrive [--display NAME] [--seat NAME+X+Y] COMMAND [ARGS]\n"
    "Coordinates are the screen's; SECONDS defaults to 30. --seat: the\n"
    "pointer, keys and pixels on that display instead, where the screen\n"
    "shows at X,Y (a nested compositor's window).\n"
    "  windows                        list mapped top-level windows\n"
    "  wm                             print the window manager's name, if "
    "any,\n"
    "                                 and \"compositing\" when it composites\n"
    "  wait-window NAME [SECONDS]     wait for a mapped window; print its "
    "x y w h\n"
    "  wait-gone NAME [SECONDS]       wait until no such window is mapped\n"
    "  pixel X Y                      print the colour as rrggbb\n"
    "  wait-pixel X Y RRGGBB [SECONDS]\n"
    "  move X Y\n"
    "  click X Y [BUTTON] [--hold MS] released MS after the press (default\n"
    "                                 at once)\n"
    "  drag X1 Y1 X2 Y2               with the left button\n"
    "  key KEYSYM... [--echo X Y W H] tap keys (X keysym names)\n"
    "  keydown KEYSYM | keyup KEYSYM\n"
    "  type TEXT [--echo X Y W H]     lowercase letters, digits and spaces\n"
    "  same X1 Y1 X2 Y2 W H RRGGBB    do the two regions have that colour at\n"
    "                                 the same places? (exit 0 yes, 1 no)\n"
    "  shot X Y W H FILE.png\n"
    "--echo: after each key, wait until the region has changed, and at the\n"
    "        end until it stays still.\n"
    "Exit status: 0 done, 1 timed out or no, 2 misuse or failure.\n";

struct Usage {};

int number(const std::string& text) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (const std::exception&) {
    throw Usage{};
  }
  if (used != text.size()) throw Usage{};
  return v;
}

xdrive::Seconds seconds(const std::vector<std::string>& a, std::size_t i) {
  return xdrive::Seconds(i < a.size() ? std::stod(a[i]) : 30.0);
}

// Taps each key; with an echo region, waits for it to change after each.
bool tap_all(xdrive::Display& d, const std::vector<std::string>& keys,
             const xdrive::Rect* echo) {
  for (const auto& k : keys) {
    xdrive::Image before;
    if (echo) before = d.grab(*echo);
    d.tap(k);
    if (echo && !d.wait_change(*echo, before, xdrive::Seconds(30))) {
      std::cerr << "xdrive: no change on screen after key " << k << "\n";
      return false;
    }
  }
  if (echo && !d.wait_still(*echo, xdrive::Seconds(30))) {
    std::cerr << "xdrive: the screen kept changing\n";
    return false;
  }
  return true;
}

int run(xdrive::Display& d, std::vector<std::string> a) {
  const std::string cmd = a.at(0);
  a.erase(a.begin());
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (a.size() < lo || a.size() > hi) throw Usage{};
  };
  auto n = [&](std::size_t i) { return number(a.at(i)); };
  // Takes "--echo X Y W H" off the end of the arguments, if there.
  auto echo = [&]() -> std::optional<xdrive::Rect> {
    if (a.size() < 5 || a[a.size() - 5] != "--echo") return std::nullopt;
    std::size_t i = a.size() - 4;
    xdrive::Rect r{n(i), n(i + 1), n(i + 2), n(i + 3)};
    a.resize(a.size() - 5);
    return r;
  };

  if (cmd == "windows") {
    need(0, 0);
    for (const auto& w : d.windows())
      std::printf("0x%lx %d %d %d %d %s\n", w.id, w.rect.x, w.rect.y, w.rect.w,
                  w.rect.h, w.name.c_str());
    return 0;
  }
  if (cmd == "wait-window") {
    need(1, 2);
    auto w = d.wait_window(a[0], seconds(a, 1));
    if (!w) return 1;
    std::printf("%d %d %d %d\n", w->rect.x, w->rect.y, w->rect.w, w->rect.h);
    return 0;
  }
  if (cmd == "wait-gone") {
    need(1, 2);
    return d.wait_gone(a[0], seconds(a, 1)) ? 0 : 1;
  }
  if (cmd == "pixel") {
    need(2, 2);
    std::printf("%s\n", d.pixel(n(0), n(1)).hex().c_str() + 1);
    return 0;
  }
  if (cmd == "wait-pixel") {
    need(3, 4);
    return d.wait_pixel(n(0), n(1), xdrive::Rgb::parse(a[2]), seconds(a, 3))
               ? 0
               : 1;
  }
  if (cmd == "move") {
    need(2, 2);
    d.move(n(0), n(1));
    return 0;
  }
  if (cmd == "click") {
    double hold = 0;
    if (a.size() >= 2 && a[a.size() - 2] == "--hold") {
      hold = n(a.size() - 1) / 1000.0;
      a.resize(a.size() - 2);
    }
    need(2, 3);
    d.click(n(0), n(1), a.size() > 2 ? n(2) : 1, xdrive::Seconds(hold));
    return 0;
  }
  if (cmd == "wm") {
    need(0, 0);
    std::string name = d.window_manager();
    if (name.empty()) return 1;
    std::printf("%s%s\n", name.c_str(), d.compositing() ? " compositing" : "");
    return 0;
  }
  if (cmd == "drag") {
    need(4, 4);
    d.drag(n(0), n(1), n(2), n(3));
    return 0;
  }
  if (cmd == "key") {
    auto region = echo();
    need(1, 64);
    return tap_all(d, a, region ? &*region : nullptr) ? 0 : 1;
  }
  if (cmd == "keydown" || cmd == "keyup") {
    need(1, 1);
    d.key(a[0], cmd == "keydown");
    return 0;
  }
  if (cmd == "type") {
    auto region = echo();
    need(1, 1);
    std::vector<std::string> keys;
    for (char c : a[0]) keys.push_back(xdrive::Display::keysym_for(c));
    return tap_all(d, keys, region ? &*region : nullptr) ? 0 : 1;
  }
  if (cmd == "same") {
    need(7, 7);
    xdrive::Rgb colour = xdrive::Rgb::parse(a[6]);
    auto mask = [&](int x, int y) {
      xdrive::Image img = d.grab({x, y, n(4), n(5)});
      for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i)
          img.set(i, j, {std::uint8_t(img.at(i, j) == colour), 0, 0});
      return img;
    };
    return mask(n(0), n(1)) == mask(n(2), n(3)) ? 0 : 1;
  }
  if (cmd == "shot") {
    need(5, 5);
    d.grab({n(0), n(1), n(2), n(3)}).save_png(a[4]);
    return 0;
  }
  throw Usage{};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  std::string display, seat;
  if (!a.empty() && (a[0] == "-h" || a[0] == "--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (a.size() >= 2 && a[0] == "--display") {
    display = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.size() >= 2 && a[0] == "--seat") {
    seat = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    xdrive::Display d(
        display, seat.empty() ? xdrive::Seat{} : xdrive::Seat::parse(seat));
    return run(d, a);
  } catch (const Usage&) {
    std::fputs(kUsage, stderr);
  } catch (const std::exception& e) {
    std::cerr << "xdrive: " << e.what() << "\n";
  }
  return 2;
}
