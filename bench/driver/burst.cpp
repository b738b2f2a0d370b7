#include "burst.h"

namespace bench {

std::vector<BurstKeyResult> analyse_burst(
    const std::vector<BurstKey>& keys, const std::vector<BurstFrame>& frames) {
  std::vector<BurstKeyResult> out(keys.size());
  // When the Backspace that ends each segment went out.
  std::vector<double> cleared;
  for (const BurstKey& k : keys) {
    if (k.position != 0) continue;
    if (int(cleared.size()) <= k.segment) cleared.resize(k.segment + 1, 1e300);
    cleared[k.segment] = k.sent_ms;
  }
  int segment = 0, previous = 0;
  for (const BurstFrame& f : frames) {
    if (f.letters < 0) continue;
    if (f.letters < previous) {
      // Fewer letters before the Backspace went out: a half-drawn band that
      // happens to look like a shorter text.
      if (segment >= int(cleared.size()) || f.seen_ms < cleared[segment])
        continue;
      ++segment;
    }
    previous = f.letters;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const BurstKey& k = keys[i];
      bool now = k.position == 0
                     ? k.segment < segment
                     : k.segment == segment && k.position <= f.letters;
      if (now && !out[i].shown && f.seen_ms >= k.sent_ms) {
        out[i].shown = true;
        out[i].lag_ms = f.seen_ms - k.sent_ms;
      }
    }
  }
  return out;
}

}  // namespace bench
