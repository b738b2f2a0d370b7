/*
 * Turns the command line into an Options in one pass from left to right, then checks that the
 * programs the chosen mode needs were named. Inside the loop, bad input of every kind is thrown as
 * an exception and comes out as the single result kWrong, so the caller only has to print the
 * usage.
 */
#include "options.h"

#include <stdexcept>

namespace bench {

const char kUsage[] =
    "usage: bench-driver --game EXE --floor EXE --paint-bench EXE [options]\n"
    "Runs under Wine on $DISPLAY; prints one table.\n"
    "  --smoke                short run: 1 round, 5 keys a series, 1 s burst,\n"
    "                         no extra launches, 10 paint runs; no targets\n"
    "  --rounds N             launches with typing, per program (4)\n"
    "  --keys N               letters timed per series and program (120)\n"
    "  --launches N           further start-up-only launches (6)\n"
    "  --burst-seconds S      (5)\n"
    "  --burst-rate R         keys a second (125)\n"
    "  --paint-runs N         runs of each in-process figure (200)\n"
    "  --failure-shot FILE    save the screen there when something fails\n"
    "  --drag N               only the drag, under the window manager that\n"
    "                         runs: N pointer motions of the game's move and\n"
    "                         of the window manager's (--floor and\n"
    "                         --paint-bench not needed)\n";

Parsed parse_options(int argc, char** argv, Options& o) {
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Takes the next argument as the current option's value and moves i past it, so the loop
      // does not read it again as an option. An option at the end of the line throws here.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(a);
        return argv[++i];
      };
      if (a == "--game")
        o.game = value();
      else if (a == "--floor")
        o.floor = value();
      else if (a == "--paint-bench")
        o.paint_bench = value();
      else if (a == "--failure-shot")
        o.failure_shot = value();
      else if (a == "--rounds")
        o.rounds = std::stoi(value());
      else if (a == "--keys")
        o.keys = std::stoi(value());
      else if (a == "--launches")
        o.launches = std::stoi(value());
      else if (a == "--paint-runs")
        o.paint_runs = std::stoi(value());
      else if (a == "--burst-seconds")
        o.burst_seconds = std::stod(value());
      else if (a == "--drag")
        o.drag = std::stoi(value());
      else if (a == "--burst-rate")
        o.burst_rate = std::stod(value());
      else if (a == "--smoke") {
        // Smoke overwrites the counts on the spot, so order matters: "--smoke --keys 20" times 20
        // letters, while "--keys 20 --smoke" times 5. The burst rate is left as it is.
        o.smoke = true;
        o.rounds = 1, o.keys = 5, o.launches = 0, o.paint_runs = 10;
        o.burst_seconds = 1;
      } else if (a == "--help" || a == "-h") {
        return Parsed::kHelp;
      } else {
        throw std::invalid_argument(a);
      }
    }
  } catch (const std::exception&) {
    // Also reached from std::stoi and std::stod, which throw on text that does not start with a
    // number or is out of range.
    return Parsed::kWrong;
  }
  if (o.game.empty() || o.drag < 0) return Parsed::kWrong;
  // A drag count of 0 means the typing benchmark, which needs all three programs; the drag needs
  // the game alone.
  if (!o.drag && (o.floor.empty() || o.paint_bench.empty()))
    return Parsed::kWrong;
  return Parsed::kRun;
}

}  // namespace bench
