// The in-process paint benchmark (bench/paint_bench.cpp), run under Wine and
// read from its output: one figure a line, its name, median and 95th
// percentile.
#pragma once

#include <string>

#include "figures.h"

namespace bench {

// Runs `paint_bench` for `runs` runs of each figure; throws Failure when it
// cannot run or prints none.
PaintFigures run_paint_bench(const std::string& paint_bench, int runs);

}  // namespace bench
