/*
 * Pairs the target column's text with a verdict taken from the same bound, so the two cannot
 * disagree. A NaN time or size fails its comparison, so an unmeasured figure counts as missed.
 */
#include "goals.h"

#include <cstdio>

#include "format.h"

namespace bench {
namespace {

// A bound as written in the target column: 8.3, 1.1, 1.
std::string bound(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

}  // namespace

Goal keystroke_p95(double ms) {
  return {"<= " + bound(kKeystrokeP95Ms) + " ms", ms <= kKeystrokeP95Ms};
}

Goal startup(double game_ms, double floor_ms) {
  return {"<= " + bound(kStartupToFloor) + "x floor",
          game_ms <= kStartupToFloor * floor_ms};
}

Goal peak_memory(double game_mib, double floor_mib) {
  return {"<= " + bound(kMemoryToFloor) + "x floor",
          game_mib <= kMemoryToFloor * floor_mib};
}

Goal burst_shown(int shown, int letters) {
  // Without the second test, 0 of 0 letters would pass.
  return {"all", shown == letters && letters > 0};
}

Goal burst_last_lag(double last_ms, double tap_p95_ms) {
  // Only the text is rounded: a p95 of 8.304 prints as 8.30, yet 8.303 still meets it.
  return {"<= tap p95 " + fixed(tap_p95_ms, 2), last_ms <= tap_p95_ms};
}

Goal burst_growth(double growth_ms) {
  return {"< " + bound(kBurstGrowthMs) + " ms growth",
          growth_ms < kBurstGrowthMs};
}

Goal drag_lag(double game_ms, double wm_ms) {
  return {"<= " + bound(kDragToWindowManager) + "x wm's",
          game_ms <= kDragToWindowManager * wm_ms};
}

}  // namespace bench
