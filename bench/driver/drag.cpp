#include "drag.h"

#include <cstdio>
#include <stdexcept>

#include "clock.h"
#include "format.h"
#include "goals.h"
#include "stats.h"
#include "table.h"
#include "window_layout.h"

namespace bench {
namespace {

// Motions per press, and where each puts the pointer from the press: around
// a square and back, so that every motion moves the window and each press
// ends where it began, away from the screen's edges and their pull.
constexpr int kMotionsPerPress = 20;
constexpr struct { int dx, dy; } kPath[] = {{24, 0}, {24, 18}, {0, 18}, {0, 0}};
// Past a tap, and time for the window manager to take the pointer.
constexpr double kHoldMs = 80;
// Between motions, so that each is timed alone: longer than a lag.
constexpr double kPauseMs = 25;
constexpr double kMotionTimeoutMs = 500;

// The picture between the game's End key and its Space bar: its surface.
constexpr int kSurfaceX = layout::SurfacePoint().x,
              kSurfaceY = layout::SurfacePoint().y;

enum class Mover { kGame, kWindowManager, kRequest };

void time_press(xdrive::Display& d, unsigned long id, Mover by, DragSeries& s) {
  const bool by_wm = by == Mover::kWindowManager;
  const auto start = d.place(id);
  if (!start) throw std::runtime_error("drag: the game's window has gone");
  // The window manager's move starts from a press beside the window, on
  // the desktop, which the window never sees.
  const int px = by_wm ? start->x - 120 : start->x + kSurfaceX;
  const int py = by_wm ? start->y + start->h + 60 : start->y + kSurfaceY;
  d.move(px, py);
  if (by != Mover::kRequest) d.button(1, true);
  if (by_wm) d.window_manager_move(id, px, py);
  sleep_ms(kHoldMs);
  for (int i = 0; i < kMotionsPerPress; ++i) {
    const auto& step = kPath[i % 4];
    const xdrive::Rect want{start->x + step.dx, start->y + step.dy, start->w,
                            start->h};
    const double t0 = now_ms();
    if (by == Mover::kRequest)
      d.request_move(id, want.x, want.y);
    else
      d.move(px + step.dx, py + step.dy);
    bool landed = false;
    double t = t0;
    while (!landed && (t = now_ms()) - t0 < kMotionTimeoutMs) {
      const auto at = d.place(id);
      landed = at && *at == want;
    }
    ++s.motions;
    if (landed)
      s.lag_ms.push_back(t - t0);
    else
      ++s.missed;
    sleep_ms(kPauseMs);
  }
  if (by != Mover::kRequest) d.button(1, false);
  sleep_ms(kHoldMs);
}

}  // namespace

DragFigures run_drag(xdrive::Display& d, const Target& game, int motions) {
  DragFigures f;
  f.desktop = d.window_manager();
  if (f.desktop.empty())
    throw std::runtime_error("drag: no window manager runs on the display");
  Process p(game, d, xdrive::Seconds(60));
  const auto w = d.find_window(game.title);
  if (!w) throw std::runtime_error("drag: the game's window is not there");
  // In turns, each move first in every other turn, so that a change in the
  // machine's load falls on both alike.
  for (int done = 0, turn = 0; done < motions; done += kMotionsPerPress) {
    std::fprintf(stderr, "bench: drag, motions %d of %d\n", done, motions);
    const bool wm_first = turn++ % 2;
    if (wm_first) time_press(d, w->id, Mover::kWindowManager, f.wm);
    time_press(d, w->id, Mover::kGame, f.game);
    if (!wm_first) time_press(d, w->id, Mover::kWindowManager, f.wm);
    time_press(d, w->id, Mover::kRequest, f.request);
  }
  return f;
}

void print_drag_table(bool smoke, const DragFigures& f) {
  std::printf("Drag: pointer motion to the window at its new place, %s\n",
              f.desktop.c_str());
  std::printf("%-40s %15s %18s %8s  %s\n", "", "game's move",
              "window manager's", "ratio", "target");
  auto row = [](const char* what, double game, double wm, const char* target) {
    std::printf("  %-38s %12s ms %15s ms %8s  %s\n", what,
                fixed(game, 2).c_str(), fixed(wm, 2).c_str(),
                ratio(game, wm).c_str(), target);
  };
  const double gm = median(f.game.lag_ms), wm = median(f.wm.lag_ms);
  const Goal goal = drag_lag(gm, wm);
  std::string target =
      smoke ? "" : goal.text + (goal.met ? "  met" : "  MISSED");
  row("median", gm, wm, target.c_str());
  row("95th percentile", p95(f.game.lag_ms), p95(f.wm.lag_ms), "");
  std::printf("  %-38s %15s %18s\n", "motions followed",
              (std::to_string(f.game.motions - f.game.missed) + "/" +
               std::to_string(f.game.motions))
                  .c_str(),
              (std::to_string(f.wm.motions - f.wm.missed) + "/" +
               std::to_string(f.wm.motions))
                  .c_str());
  // What the window manager takes to carry out any program's move.
  std::printf("  %-38s %12s ms  (95th percentile %s ms, %d/%d followed)\n",
              "another client's move request, median",
              fixed(median(f.request.lag_ms), 2).c_str(),
              fixed(p95(f.request.lag_ms), 2).c_str(),
              f.request.motions - f.request.missed, f.request.motions);
}

}  // namespace bench
