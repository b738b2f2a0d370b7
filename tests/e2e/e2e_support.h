// What the end-to-end tests need besides the X driver and its Wine process:
// the background picture as the program holds it, and a look for the hollow
// boxes that stand in for glyphs a font lacks.
#pragma once

#include <string>

#include "xdrive.h"

namespace e2e {

// Reads a 32-bit bottom-up BMP file; throws std::runtime_error.
xdrive::Image load_bmp32(const std::string& path);

// Counts the empty boxes that a font draws for characters it lacks: hollow
// rectangles, alone or side by side, in ink darker than the ground, 4 or
// more pixels wide and 6 to 20 high (a row of touching boxes counts once).
int count_hollow_boxes(const xdrive::Image& img);

}  // namespace e2e
