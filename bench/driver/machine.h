// The machine a run is on, for the table's heading: the processor, its
// threads, the load, and the versions of Wine and Xvfb.
#pragma once

#include <string>

namespace bench {

std::string machine_description();

}  // namespace bench
