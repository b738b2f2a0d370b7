// A measurement that could not be made: the run stops and prints no table.
#pragma once

#include <stdexcept>

namespace bench {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace bench
