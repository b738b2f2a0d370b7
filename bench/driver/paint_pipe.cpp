/*
 * Runs the paint benchmark through a shell pipe and collects its figures by name until its output
 * ends.
 */
#include "paint_pipe.h"

#include <cstdio>
#include <memory>

#include "failure.h"

namespace bench {

PaintFigures run_paint_bench(const std::string& paint_bench, int runs) {
  std::string cmd = "wine '" + paint_bench + "' --iterations " +
                    std::to_string(runs) + " 2>/dev/null </dev/null";
  PaintFigures out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) throw Failure("cannot run the paint benchmark");
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    char name[128];
    PaintFigure f;
    // Lines without a name and two numbers are skipped. The width 127 leaves room in name for the
    // terminating zero.
    if (std::sscanf(line, "%127s %lf %lf", name, &f.median, &f.p95) == 3)
      out[name] = f;
  }
  if (out.empty()) throw Failure("the paint benchmark printed nothing");
  return out;
}

}  // namespace bench
