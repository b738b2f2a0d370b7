/*
 * Measures how the program keeps up with steady typing. It first records a hash of the input band
 * after each letter of a fixed segment, then sends the keys on a schedule while a watcher thread
 * notes each change of the band and looks up how many letters it shows. Once the watcher has
 * ended, keys and frames are matched and reduced to one BurstStats. The lookup works only because
 * the text starts empty and every segment repeats the same letters.
 */
#include "run_burst.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "burst.h"
#include "clock.h"
#include "failure.h"
#include "stats.h"
#include "target.h"

namespace bench {
namespace {

// Mixes in the colour bytes row by row, so the same colours in other places give another hash.
// Pictures are then compared by this number alone.
std::uint64_t hash_of(const xdrive::Image& img) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      xdrive::Rgb c = img.at(x, y);
      for (std::uint8_t b : {c.r, c.g, c.b}) h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

}  // namespace

BurstStats run_burst(xdrive::Display& d, Typist& typist, double seconds,
                     double rate) {
  const std::string segment = "thequickbrownfoxjump";
  const int length = int(segment.size());
  typist.empty();
  // The references: the band after each letter of the segment.
  std::map<std::uint64_t, int> letters_of;
  letters_of[hash_of(d.grab(kInputBand))] = 0;
  for (int i = 0; i < length; ++i) {
    typist.tap_and_wait(std::string(1, segment[i]));
    // emplace keeps the earlier entry when two pictures hash alike, so a repeat leaves the map
    // short of its 21 entries and the check below throws.
    letters_of.emplace(hash_of(d.grab(kInputBand)), i + 1);
  }
  if (int(letters_of.size()) != length + 1)
    throw Failure(
        "the burst's segment does not look different after each "
        "letter");
  typist.tap_and_wait("BackSpace");

  // Whole segments and their Backspaces, ending on a segment's last letter.
  const int per_segment = length + 1;
  // Rounded up to whole segments: 5 s at 125 keys a second is 625 keys, 625 / 21 gives 30
  // segments, and without the last Backspace 629 keys are sent.
  const int segments =
      std::max(1, int(std::ceil(seconds * rate / per_segment)));
  std::vector<BurstKey> keys;
  for (int s = 0; s < segments; ++s)
    for (int p = 1; p <= per_segment; ++p)
      keys.push_back({0, s, p == per_segment ? 0 : p});
  // The last key must be a letter: the wait for the full segment and last_lag both rely on it.
  keys.pop_back();

  // A second connection watches the band while this one types.
  std::atomic<bool> stop{false};
  std::atomic<int> showing{0};
  // Only the watcher touches this until it is joined; the typing thread follows progress through
  // the atomic showing.
  std::vector<BurstFrame> frames;
  frames.reserve(1 << 16);
  std::thread watcher([&] {
    xdrive::Display w;
    std::uint64_t last = 0;
    while (!stop) {
      xdrive::Image img = w.grab(kInputBand);
      const double t = now_ms();
      std::uint64_t h = hash_of(img);
      // Only changes are kept, so a frame's time is when its picture was first grabbed. A picture
      // outside the references is stored as -1.
      if (h == last) continue;
      last = h;
      auto it = letters_of.find(h);
      frames.push_back({t, it == letters_of.end() ? -1 : it->second});
      showing = frames.back().letters;
    }
  });
  sleep_ms(50);
  const double start = now_ms(), interval = 1000 / rate;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each key is due at a time counted from the start, not from the key before, so small delays
    // do not add up: at 125 a second, key 100 is due 800 ms in.
    sleep_ms(start + i * interval - now_ms());
    keys[i].sent_ms = now_ms();
    const std::string key = keys[i].position
                                ? std::string(1, segment[keys[i].position - 1])
                                : "BackSpace";
    d.tap(key);
  }
  xdrive::poll([&] { return showing == length; }, kKeyTimeout,
               xdrive::Seconds(0.001));
  sleep_ms(50);
  stop = true;
  watcher.join();

  BurstStats b;
  b.keys = int(keys.size());
  b.seconds = (keys.back().sent_ms - keys.front().sent_ms) / 1000;
  for (const BurstFrame& f : frames) b.between += f.letters < 0;
  std::vector<BurstKeyResult> r = analyse_burst(keys, frames);
  // Grows in step with b.lags, so that each lag keeps its own sending time for the slope. Letters
  // that were not shown are in neither.
  std::vector<double> sent;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].position == 0) continue;
    ++b.letters;
    if (!r[i].shown) continue;
    ++b.shown;
    b.lags.push_back(r[i].lag_ms);
    sent.push_back(keys[i].sent_ms / 1000);
  }
  if (r.back().shown) b.last_lag = r.back().lag_ms;
  // The sending times are in seconds and the lags in ms, so the slope times the length is the
  // growth in ms: 0.5 ms a second over 5 s makes 2.5.
  b.growth_ms = slope(sent, b.lags) * b.seconds;
  return b;
}

}  // namespace bench
