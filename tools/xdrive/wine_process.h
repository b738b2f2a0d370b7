// A Windows program run under Wine for the test or measurement that drives
// it: started as `wine EXE` with the environment of the caller (WINEPREFIX,
// DISPLAY), and killed if it still runs when it is stopped or destroyed.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "xdrive.h"

namespace xdrive {

class WineProcess {
 public:
  // Starts it with its input from /dev/null and its output, both streams,
  // appended to `log` (to /dev/null when empty); throws std::runtime_error
  // when wine cannot be started.
  explicit WineProcess(const std::string& exe, const std::string& log = "");
  ~WineProcess();
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  // The process started: `wine`, which becomes the program's process.
  pid_t pid() const { return pid_; }
  bool running();
  // The exit code once the process has ended within `timeout`.
  std::optional<int> wait_exit(Seconds timeout);
  // Kills it if it still runs, and waits for it.
  void stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace xdrive
