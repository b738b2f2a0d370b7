// The burst: a segment of letters typed over and over at a steady rate, each
// time followed by a Backspace, while a second connection to the display
// reads the input band back (burst.h tells what each picture shows).
#pragma once

#include "figures.h"
#include "typist.h"
#include "xdrive.h"

namespace bench {

// Types for `seconds` at `rate` keys a second on the program in front.
BurstStats run_burst(xdrive::Display& d, Typist& typist, double seconds,
                     double rate);

}  // namespace bench
