// The driver's command line.
#pragma once

#include <string>

namespace bench {

struct Options {
  std::string game, floor, paint_bench, failure_shot;
  int rounds = 4, keys = 120, launches = 6, paint_runs = 200;
  double burst_seconds = 5, burst_rate = 125;
  // Motions of each move for the drag alone (drag.h), under the window
  // manager on the display; 0: the typing benchmark.
  int drag = 0;
  bool smoke = false;
};

// What it lists, and what each option does.
extern const char kUsage[];

enum class Parsed {
  kRun,   // the options are in `o`
  kHelp,  // --help: print the usage
  kWrong  // an option unknown, without its value or with a value that is no
          // number, or one of the programs it needs missing
};
Parsed parse_options(int argc, char** argv, Options& o);

}  // namespace bench
