// Command-line face of the xdrive library, for scripts: one action per run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "xdrive.h"

namespace {

const char kUsage[] =
    "usage: xdrive COMMAND [ARGS]\n"
    "On $DISPLAY; coordinates are the screen's; SECONDS defaults to 30.\n"
    "  windows                        list mapped top-level windows\n"
    "  wait-window NAME [SECONDS]     wait for a mapped window; print its "
    "x y w h\n"
    "  wait-gone NAME [SECONDS]       wait until no such window is mapped\n"
    "  move X Y\n"
    "  key KEYSYM...                  tap keys (X keysym names)\n"
    "  shot X Y W H FILE.png\n"
    "Exit status: 0 done, 1 timed out, 2 misuse or failure.\n";

struct Usage {};

int number(const std::string& text) {
  std::size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (const std::exception&) {
    throw Usage{};
  }
  // stoi stops at the first character it cannot use, so "12px" parses as 12 with two of four
  // characters used and is refused here. Text without a number and values beyond int end in the
  // catch above.
  if (used != text.size()) throw Usage{};
  return v;
}

// Here i counts from the argument after the command, since run has already taken the command off
// the list.
xdrive::Seconds seconds(const std::vector<std::string>& a, std::size_t i) {
  return xdrive::Seconds(i < a.size() ? std::stod(a[i]) : 30.0);
}

// Takes the list by value because it removes the command from it; the list must not be empty,
// which main checks first. The 0 or 1 returned becomes the exit status, while misuse leaves as
// Usage.
int run(xdrive::Display& d, std::vector<std::string> a) {
  const std::string cmd = a.at(0);
  a.erase(a.begin());
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (a.size() < lo || a.size() > hi) throw Usage{};
  };
  auto n = [&](std::size_t i) { return number(a.at(i)); };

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
  if (cmd == "move") {
    need(2, 2);
    d.move(n(0), n(1));
    return 0;
  }
  if (cmd == "key") {
    need(1, 64);
    for (const auto& k : a) d.tap(k);
    return 0;
  }
  if (cmd == "shot") {
    need(5, 5);
    // The four numbers are converted before grab is called, so a malformed one throws before the
    // screen is read.
    d.grab({n(0), n(1), n(2), n(3)}).save_png(a[4]);
    return 0;
  }
  throw Usage{};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  // Help is answered before a Display is opened, so it works without an X server.
  if (!a.empty() && (a[0] == "-h" || a[0] == "--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (a.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    xdrive::Display d;
    return run(d, a);
  } catch (const Usage&) {
    std::fputs(kUsage, stderr);
  } catch (const std::exception& e) {
    std::cerr << "xdrive: " << e.what() << "\n";
  }
  // Both handlers end here, which keeps failures apart from the 1 of a timed-out wait.
  return 2;
}
