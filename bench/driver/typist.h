// Types on the program in front, a key at a time, and times the input band.
#pragma once

#include <random>
#include <string>

#include "figures.h"
#include "xdrive.h"

namespace bench {

class Typist {
 public:
  explicit Typist(xdrive::Display& d) : d_(d) {}

  // Taps a key and waits for the band to change; untimed.
  void tap_and_wait(const std::string& keysym);

  // Times one letter from the key press to the picture the band settles on,
  // and to its first change (Wine may put a half-drawn band on the screen
  // first). With `tap`, the release goes out right after the press, as in
  // fast typing; otherwise only once the band has settled.
  void time_letter(Series& series, bool tap);

  void empty();

 private:
  xdrive::Display& d_;
  int letters_ = 0;
  std::mt19937 rng_{6};
  std::uniform_int_distribution<int> letter_{0, 25};
};

// How long a key may take to show.
extern const xdrive::Seconds kKeyTimeout;

}  // namespace bench
