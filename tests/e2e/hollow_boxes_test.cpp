// The look for missing-glyph boxes must find them and nothing else, or the
// glyph checks of the end-to-end tests would prove nothing.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

using xdrive::Image;
using xdrive::Rgb;

const Rgb kInk{0, 0, 0};

// Draws inward from the outer size: a pixel is inked when it lies within `thick` of an edge, so w
// = 7 with thick 1 leaves five clear columns inside.
void frame(Image& img, int x, int y, int w, int h, int thick = 1) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (i < thick || j < thick || i >= w - thick || j >= h - thick)
        img.set(x + i, y + j, kInk);
}

void fill(Image& img, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) img.set(x + i, y + j, kInk);
}

TEST(HollowBoxes, FindsGlyphSizedEmptyBoxesOnly) {
  struct Case {
    const char* what;
    void (*draw)(Image&);
    int boxes;
  };
  const Case cases[] = {
      {"nothing", [](Image&) {}, 0},
      {"three boxes in a row",
       [](Image& i) {
         for (int k = 0; k < 3; ++k) frame(i, 4 + 10 * k, 4, 7, 11);
       },
       3},
      {"three boxes sharing their sides",
       [](Image& i) {
         // Boxes 7 wide stepped by 6 overlap in one column (x 4-10, 10-16, 16-22), and the joined
         // shape counts once.
         for (int k = 0; k < 3; ++k) frame(i, 4 + 6 * k, 4, 7, 11);
       },
       1},
      {"a box of thick lines", [](Image& i) { frame(i, 4, 4, 9, 12, 2); }, 1},
      {"a box open on one side, like コ",
       [](Image& i) {
         frame(i, 4, 4, 9, 12);
         // Rubs out the left side between the corners at y 4 and y 15, so the inside runs into the
         // background.
         for (int y = 5; y < 15; ++y) i.set(4, y, {240, 240, 240});
       },
       0},
      {"a box with a stroke inside, like 回",
       [](Image& i) {
         frame(i, 4, 4, 9, 12);
         // The inside spans x 5-11 and y 5-14, so this stroke touches no side.
         fill(i, 8, 7, 1, 6);
       },
       0},
      {"a filled block", [](Image& i) { fill(i, 4, 4, 8, 10); }, 0},
      {"a long-vowel bar", [](Image& i) { fill(i, 4, 10, 12, 2); }, 0},
      {"a button's outline", [](Image& i) { frame(i, 1, 1, 46, 26); }, 0},
      {"a box too small for a glyph", [](Image& i) { frame(i, 4, 4, 3, 5); },
       0},
  };
  for (const Case& c : cases) {
    // A fresh canvas per case; the largest shape, 46 by 26 at (1,1), still leaves a blank pixel
    // all round.
    Image img(48, 28, {240, 240, 240});
    c.draw(img);
    EXPECT_EQ(e2e::count_hollow_boxes(img), c.boxes) << c.what;
  }
}

}  // namespace
