// The driver's clock.
#pragma once

namespace bench {

// Milliseconds since the driver started.
double now_ms();
void sleep_ms(double ms);

}  // namespace bench
