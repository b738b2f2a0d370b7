// One program measured by the benchmark, run under Wine on the display.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "window_layout.h"
#include "wine_process.h"
#include "xdrive.h"

namespace bench {

struct Marker {
  int x, y;  // in the window
  xdrive::Rgb colour;
};

struct Target {
  std::string name;   // as the table calls it
  std::string exe;    // the Windows program
  std::string title;  // its window's title, UTF-8
  // What its first paint shows; none of it holds before the window is up.
  std::vector<Marker> painted;
  // Keys that make it take letters, each of which changes the input band.
  std::vector<std::string> start_keys;
};

// Where the window stands on the screen, and its input band there.
constexpr int kWindowX = layout::kWindow.x, kWindowY = layout::kWindow.y;
constexpr xdrive::Rect kWindow{kWindowX, kWindowY, layout::kWindow.w,
                               layout::kWindow.h};
constexpr xdrive::Rect kInputBand{kWindowX + layout::kInputBand.x,
                                  kWindowY + layout::kInputBand.y,
                                  layout::kInputBand.w, layout::kInputBand.h};
// A picture on the screen is complete once it has not changed for this long.
constexpr double kPaintedStillMs = 50;

// A running copy of a target, ended when this is destroyed.
class Process {
 public:
  // Starts `wine exe` and waits for the first paint on the screen; throws
  // std::runtime_error when it does not come within `timeout`.
  Process(const Target& target, xdrive::Display& display,
          xdrive::Seconds timeout);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // From the start to the first paint complete on the screen, and to its
  // first sign there (the markers).
  double startup_ms() const { return startup_ms_; }
  double first_sign_ms() const { return first_sign_ms_; }
  // Peak resident set so far of the Linux process that runs the program
  // (VmHWM), in KiB.
  long peak_rss_kib() const;

 private:
  void stop();

  const Target& target_;
  xdrive::Display& display_;
  std::unique_ptr<xdrive::WineProcess> wine_;  // what was started
  pid_t program_ = -1;                         // the process that runs the .exe
  double startup_ms_ = 0, first_sign_ms_ = 0;
};

// Whether the target's first-paint markers all hold on the screen now.
bool painted(xdrive::Display& display, const Target& target);

}  // namespace bench
