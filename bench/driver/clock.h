// The driver's clock, and the failure that stops a run.
#pragma once

#include <stdexcept>

namespace bench {

// Milliseconds since the driver started.
double now_ms();
void sleep_ms(double ms);

// A measurement that could not be made: the run stops and prints no table.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace bench
