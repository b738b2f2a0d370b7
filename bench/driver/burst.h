// Reading a burst of keys back off the screen. The burst types one segment of
// letters over and over, each time emptying the box with Backspace after the
// segment's last letter. Before the burst the segment is typed slowly once,
// and the band is kept as it looks after each letter (the references), so
// that every distinct picture seen during the burst tells how many letters of
// the current segment were on the screen then.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct BurstKey {
  double sent_ms;  // when the key went out
  int segment;     // 0, 1, ...
  int position;    // 1..segment length for a letter; 0 for the Backspace
};

struct BurstFrame {
  double seen_ms;  // when the picture was first seen
  int letters;     // letters of the segment it shows, -1 for none of the
                   // references: a text that was never typed
};

struct BurstKeyResult {
  bool shown = false;
  double lag_ms = 0;  // from sent to first seen, when shown
};

// When each key first showed. A letter shows with the first picture of its
// segment that holds it; the Backspace that ends a segment shows with the
// first picture of a later one. A picture with fewer letters than the one
// before it starts the next segment. Pictures that match no reference are
// skipped (the caller counts them as wrong texts).
std::vector<BurstKeyResult> analyse_burst(
    const std::vector<BurstKey>& keys, const std::vector<BurstFrame>& frames);

}  // namespace bench
