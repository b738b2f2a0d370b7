/*
 * Builds the one-line machine description from /proc, the thread count and the first output lines
 * of two shell commands. Processor and versions fall back to "?" on their own, so one missing
 * source does not spoil the rest.
 */
#include "machine.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace bench {
namespace {

std::string first_line_of(const std::string& cmd) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  char line[256] = "";
  if (!pipe || !std::fgets(line, sizeof line, pipe.get())) return "?";
  // fgets keeps the line's newline, which would break the one-line heading.
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string cpu_model() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  // The first match is enough; the + 2 skips the colon and the space after it.
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0)
      return line.substr(line.find(':') + 2);
  return "?";
}

}  // namespace

std::string machine_description() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  char s[1024];
  std::snprintf(
      s, sizeof s, "%s, %u threads, load %.1f; %s; %s", cpu_model().c_str(),
      std::thread::hardware_concurrency(), load,
      first_line_of("wine --version 2>/dev/null").c_str(),
      first_line_of("dpkg-query -W -f='Xvfb ${Version}' xvfb 2>/dev/null")
          .c_str());
  return s;
}

}  // namespace bench
