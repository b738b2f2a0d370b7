#include "typist.h"

#include "clock.h"
#include "failure.h"
#include "target.h"

namespace bench {
namespace {

// Letters are timed against an empty box after at most this many letters,
// so that every letter changes the band (the text is cut at the window's
// edges once it is wider than 530 pixels).
constexpr int kMaxLetters = 20;
// After each timed key: time for the program to finish with it (the game
// repaints 29 buttons on the release) before the next one.
constexpr double kSettleMs = 20;
// The band has settled when it has not changed for this long.
constexpr double kStillMs = 15;

}  // namespace

const xdrive::Seconds kKeyTimeout(2);

void Typist::tap_and_wait(const std::string& keysym) {
  xdrive::Image before = d_.grab(kInputBand);
  d_.tap(keysym);
  if (!d_.wait_change(kInputBand, before, kKeyTimeout))
    throw Failure("no change in the input band after " + keysym);
  sleep_ms(kSettleMs);
}

void Typist::time_letter(Series& series, bool tap) {
  if (letters_ == kMaxLetters) empty();
  const std::string key(1, char('a' + letter_(rng_)));
  xdrive::Image before = d_.grab(kInputBand), last;
  const double t0 = now_ms();
  d_.key(key, true);
  if (tap) d_.key(key, false);
  const double end = t0 + kKeyTimeout.count() * 1000;
  do {
    last = d_.grab(kInputBand);
  } while (last == before && now_ms() < end);
  if (last == before) throw Failure("letter " + key + " did not show");
  const double first = now_ms();
  double settled = first;
  for (double t = first; t - settled < kStillMs && t < end; t = now_ms()) {
    xdrive::Image img = d_.grab(kInputBand);
    if (img != last) last = std::move(img), settled = now_ms();
  }
  if (!tap) d_.key(key, false);
  series.first_ms.push_back(first - t0);
  series.final_ms.push_back(settled - t0);
  series.partial += settled != first;
  sleep_ms(kSettleMs);
  ++letters_;
}

void Typist::empty() {
  if (letters_ > 0) tap_and_wait("BackSpace");
  letters_ = 0;
}

}  // namespace bench
