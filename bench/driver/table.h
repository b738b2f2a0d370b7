// The table the benchmark prints: the game's figures beside the floor's,
// their ratio and, where there is one, the target and whether it was met.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures.h"
#include "goals.h"

namespace bench {

class Table {
 public:
  // Without `judge` (a smoke run) no target is judged.
  explicit Table(bool judge) : judge_(judge) {}

  void heading(const std::string& text);
  void row(const std::string& what, const std::string& game,
           const std::string& floor, const std::string& ratio,
           const std::optional<Goal>& goal = {});

  // The rows whose targets were missed.
  const std::vector<std::string>& missed() const { return missed_; }

 private:
  bool judge_;
  std::vector<std::string> missed_;
};

void print_table(bool smoke, const Figures& game, const Figures& floor,
                 const PaintFigures& paint);

}  // namespace bench
