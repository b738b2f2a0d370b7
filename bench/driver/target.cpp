#include "target.h"

#include <dirent.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string base_name(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process running `exe`: Wine shows the program's path as the first
// word of the command line. The one that was started is preferred, since
// `wine` replaces itself with the program; another is taken only when it
// is the only one.
pid_t find_program(const std::string& exe, pid_t spawned) {
  const std::string want = base_name(exe);
  std::vector<pid_t> found;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* e = readdir(proc)) {
      char* end = nullptr;
      long pid = std::strtol(e->d_name, &end, 10);
      if (*end || pid <= 0) continue;
      std::string cmd =
          read_file("/proc/" + std::string(e->d_name) + "/cmdline");
      std::string arg0 = cmd.substr(0, cmd.find('\0'));
      if (base_name(arg0) == want) found.push_back(pid_t(pid));
    }
    closedir(proc);
  }
  for (pid_t p : found)
    if (p == spawned) return p;
  return found.size() == 1 ? found[0] : -1;
}

}  // namespace

bool painted(xdrive::Display& display, const Target& target) {
  for (const Marker& m : target.painted)
    if (display.pixel(kWindowX + m.x, kWindowY + m.y) != m.colour) return false;
  return true;
}

Process::Process(const Target& target, xdrive::Display& display,
                 xdrive::Seconds timeout)
    : target_(target), display_(display) {
  if (painted(display, target))
    throw std::runtime_error(target.name +
                             ": the screen shows its first paint already");
  const auto t0 = xdrive::Clock::now();
  wine_ = std::make_unique<xdrive::WineProcess>(target.exe);
  const auto end = t0 + timeout;
  auto since_start = [t0] {
    return std::chrono::duration<double, std::milli>(xdrive::Clock::now() - t0)
        .count();
  };
  bool up = false;
  while (!(up = painted(display, target)) && xdrive::Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  first_sign_ms_ = since_start();
  program_ = find_program(target.exe, wine_->pid());
  if (!up) {
    stop();
    throw std::runtime_error(target.name + ": no first paint within " +
                             std::to_string(int(timeout.count())) + " s");
  }
  // The first paint may reach the screen in parts (the key buttons after the
  // boxes): it is done when the window has stopped changing.
  const xdrive::Rect window = kWindow;
  xdrive::Image last = display.grab(window);
  startup_ms_ = since_start();
  for (double still = startup_ms_; since_start() - still < kPaintedStillMs;) {
    xdrive::Image img = display.grab(window);
    if (img != last) last = std::move(img), startup_ms_ = still = since_start();
  }
}

Process::~Process() { stop(); }

void Process::stop() {
  if (program_ > 0 && wine_ && program_ != wine_->pid())
    kill(program_, SIGKILL);
  wine_.reset();
  program_ = -1;
  // The X server takes the window down with the connection; the next start
  // must not see this one's paint.
  xdrive::poll([&] { return !painted(display_, target_); }, xdrive::Seconds(10),
               xdrive::Seconds(0.005));
}

long Process::peak_rss_kib() const {
  std::istringstream status(
      read_file("/proc/" + std::to_string(program_) + "/status"));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace bench
