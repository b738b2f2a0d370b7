// The benchmark's targets, all of them: the bound each figure of the game is
// judged by, how the table writes it and whether the figure meets it. A
// figure that was not measured (NaN) misses.
#pragma once

#include <string>

namespace bench {

// Keystroke to pixels, the 95th percentile, in ms.
constexpr double kKeystrokeP95Ms = 8.3;
// Start-up to the complete picture, the median, against the floor's.
constexpr double kStartupToFloor = 1.1;
// Peak resident memory against the floor's.
constexpr double kMemoryToFloor = 1.2;
// The drag's lag, the median, against the window manager's own move of the
// same window.
constexpr double kDragToWindowManager = 1.5;
// How much the burst's lag may grow from its start to its end, in ms.
constexpr double kBurstGrowthMs = 1.0;

struct Goal {
  std::string text;  // as the table's target column reads
  bool met;
};

Goal keystroke_p95(double ms);
Goal startup(double game_ms, double floor_ms);
Goal peak_memory(double game_mib, double floor_mib);
// Every letter of the burst shown, and there were some.
Goal burst_shown(int shown, int letters);
// The burst's last letter shows no later than a letter typed alone: the
// game has caught up by then.
Goal burst_last_lag(double last_ms, double tap_p95_ms);
Goal burst_growth(double growth_ms);
Goal drag_lag(double game_ms, double wm_ms);

}  // namespace bench
