// What a run measures of each program, as the table prints it.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Letters typed one at a time (typist.h).
struct Series {
  std::vector<double> final_ms;  // to the picture the band settles on
  std::vector<double> first_ms;  // to its first change
  int partial = 0;  // letters whose first change was not the final picture
};

// A burst of keys (run_burst.h).
struct BurstStats {
  int keys = 0, letters = 0, shown = 0;
  int between = 0;  // pictures that match no reference: half-drawn bands
  double seconds = 0;
  std::vector<double> lags;
  double last_lag = std::nan("");
  double growth_ms = 0;  // lag trend over the whole burst
};

// One program's figures over the whole run.
struct Figures {
  std::vector<double> startup, first_sign;
  Series press, tap;
  long peak_kib = 0;
  BurstStats burst;
};

// One in-process figure of the paint benchmark (paint_pipe.h), in
// microseconds, by the name it prints.
struct PaintFigure {
  double median = std::nan(""), p95 = std::nan("");
};
using PaintFigures = std::map<std::string, PaintFigure>;

}  // namespace bench
