// What the end-to-end tests need besides the X driver: the game as a Wine
// process, the background picture as the program holds it, and a look for
// the hollow boxes that stand in for glyphs a font lacks.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "xdrive.h"

namespace e2e {

// Runs `wine EXE` with the environment it was given; output goes to `log`.
// Killed when destroyed if it is still running.
class WineProcess {
 public:
  WineProcess(const std::string& exe, const std::string& log);
  ~WineProcess();
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  // The exit code once the process has ended within `timeout`.
  std::optional<int> wait_exit(xdrive::Seconds timeout);
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Reads a 32-bit bottom-up BMP file; throws std::runtime_error.
xdrive::Image load_bmp32(const std::string& path);

// Counts the empty boxes that a font draws for characters it lacks: hollow
// rectangles, alone or side by side, in ink darker than the ground, 4 or
// more pixels wide and 6 to 20 high (a row of touching boxes counts once).
int count_hollow_boxes(const xdrive::Image& img);

}  // namespace e2e
