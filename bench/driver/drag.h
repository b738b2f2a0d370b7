// The drag's lag: from a pointer motion to the window standing where the
// motion puts it, for the game's own move of its window and for the window
// manager's move of the same window (_NET_WM_MOVERESIZE, as a title bar's
// press asks for it), in turns on one desktop.
#pragma once

#include <string>
#include <vector>

#include "target.h"
#include "xdrive.h"

namespace bench {

struct DragSeries {
  std::vector<double> lag_ms;  // of the motions the window followed
  int motions = 0;
  // Motions after which the window stood anywhere else at the timeout.
  int missed = 0;
};

struct DragFigures {
  std::string desktop;  // the window manager, as it names itself
  DragSeries game, wm;
  // The same window moved by a plain configure request from another
  // client, the window manager's part of any move that a program asks for:
  // no pointer, no Wine.
  DragSeries request;
};

// Starts the game under the window manager that runs on the display and
// times `motions` pointer motions of each move.
DragFigures run_drag(xdrive::Display& d, const Target& game, int motions);

// Its table, the game's move beside the window manager's; the ratio of the
// medians is judged against kDragToWindowManager unless `smoke`.
void print_drag_table(bool smoke, const DragFigures& f);

}  // namespace bench
