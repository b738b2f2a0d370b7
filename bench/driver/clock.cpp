/*
 * Keeps fractions of a millisecond and counts from one epoch, read once during static
 * initialisation of the driver.
 */
#include "clock.h"

#include <chrono>
#include <thread>

#include "xdrive.h"

namespace bench {
namespace {

using Ms = std::chrono::duration<double, std::milli>;
const auto kEpoch = xdrive::Clock::now();

}  // namespace

double now_ms() { return Ms(xdrive::Clock::now() - kEpoch).count(); }
void sleep_ms(double ms) { std::this_thread::sleep_for(Ms(ms)); }

}  // namespace bench
