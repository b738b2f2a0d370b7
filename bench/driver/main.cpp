// The benchmark's driver: runs the game and the floor program under Wine on
// the display (one at a time, alternating), types on them through XTEST,
// watches the input band on the screen, runs the in-process paint benchmark,
// and prints one table with the game's figures beside the floor's.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "drag.h"
#include "figures.h"
#include "game_screen.h"
#include "options.h"
#include "paint_pipe.h"
#include "run_burst.h"
#include "table.h"
#include "target.h"
#include "typist.h"
#include "xdrive.h"

namespace bench {
namespace {

void type_round(xdrive::Display& d, const Target& target, Figures& fig,
                int letters, std::optional<std::pair<double, double>> burst) {
  Process p(target, d, xdrive::Seconds(60));
  fig.startup.push_back(p.startup_ms());
  fig.first_sign.push_back(p.first_sign_ms());
  Typist typist(d);
  for (const std::string& k : target.start_keys) typist.tap_and_wait(k);
  for (int i = 0; i < letters; ++i) typist.time_letter(fig.press, false);
  typist.empty();
  for (int i = 0; i < letters; ++i) typist.time_letter(fig.tap, true);
  if (burst) fig.burst = run_burst(d, typist, burst->first, burst->second);
  fig.peak_kib = std::max(fig.peak_kib, p.peak_rss_kib());
}

int run(const Options& o) {
  XInitThreads();
  xdrive::Display d;
  const Target game{"game",
                    o.game,
                    layout::kTitle,
                    // the word box's fill and the input box's
                    {{80, 70, game_driver::rgb(layout::kWordFill)},
                     {100, 165, game_driver::rgb(layout::kInputFill)}},
                    {"space"}};
  const Target floor{"floor",
                     o.floor,
                     "Typing floor",
                     {{20, 20, {255, 255, 255}}, {100, 165, {0, 0, 0}}},
                     {}};
  // No window manager: the keys go to the window under the pointer, away
  // from the game's buttons.
  d.move(kWindowX + 265, kWindowY + 360);

  try {
    if (o.drag) {
      print_drag_table(o.smoke, run_drag(d, game, o.drag));
      return 0;
    }
    Figures g, f;
    std::fprintf(stderr, "bench: warming up\n");
    { Process warm(game, d, xdrive::Seconds(120)); }
    { Process warm(floor, d, xdrive::Seconds(120)); }

    const int rounds = std::max(1, o.rounds);
    for (int r = 0; r < rounds; ++r) {
      const int letters = (o.keys * (r + 1)) / rounds - (o.keys * r) / rounds;
      std::optional<std::pair<double, double>> burst;
      if (r == rounds - 1) burst = {{o.burst_seconds, o.burst_rate}};
      std::fprintf(stderr, "bench: round %d of %d\n", r + 1, rounds);
      type_round(d, game, g, letters, burst);
      type_round(d, floor, f, letters, burst);
    }
    for (int i = 0; i < o.launches; ++i) {
      const Target& t = i % 2 ? floor : game;
      Process p(t, d, xdrive::Seconds(60));
      (i % 2 ? f : g).startup.push_back(p.startup_ms());
      (i % 2 ? f : g).first_sign.push_back(p.first_sign_ms());
    }
    std::fprintf(stderr, "bench: in-process figures\n");
    auto paint = run_paint_bench(o.paint_bench, o.paint_runs);
    print_table(o.smoke, g, f, paint);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "bench: " << e.what() << "\n";
    if (!o.failure_shot.empty()) {
      try {
        d.grab(d.screen()).save_png(o.failure_shot);
        std::cerr << "bench: the screen is in " << o.failure_shot << "\n";
      } catch (const std::exception&) {
      }
    }
    return 1;
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::Options o;
  switch (bench::parse_options(argc, argv, o)) {
    case bench::Parsed::kHelp:
      std::cout << bench::kUsage;
      return 0;
    case bench::Parsed::kWrong:
      std::cerr << bench::kUsage;
      return 2;
    case bench::Parsed::kRun:
      break;
  }
  return bench::run(o);
}
