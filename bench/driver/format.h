// Figures as the table writes them; "-" for one that was not measured.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace bench {

inline std::string fixed(double v, int digits) {
  if (std::isnan(v)) return "-";
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", digits, v);
  return s;
}

inline std::string ratio(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || b == 0) return "-";
  return fixed(a / b, 2) + "x";
}

}  // namespace bench
