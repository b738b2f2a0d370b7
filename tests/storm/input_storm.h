// The storm's input: random characters, commands and key releases, with
// whole random parameters at times (high bits set), never a close request
// unless asked for one; and random rectangles to repaint.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>

struct RandomInput {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

class InputStorm {
 public:
  explicit InputStorm(uint32_t nSeed) : rng_(nSeed) {}

  // One random input: a character, a command or a key release.
  RandomInput Next();

  // Esc, the End key with any notification code, or the platform's own
  // request, with parameters that are not looked at.
  RandomInput CloseRequest(int nKind);

  // A rectangle that covers some of the client area, at times running
  // beyond its edges, or the whole client area.
  bool RandomRect(RECT* prc);
  bool Coin() { return Below(2) == 0; }

 private:
  static bool OpensQuitDialog(const RandomInput& in);
  RandomInput Draw();
  WPARAM RandomChar();
  WPARAM RandomCommand();

  uint32_t Below(uint32_t n) {
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
  }
  // A whole parameter's worth of random bits.
  WPARAM Bits() {
    uint64_t n = (static_cast<uint64_t>(rng_()) << 32) | rng_();
    return static_cast<WPARAM>(n);
  }
  LPARAM LBits() { return static_cast<LPARAM>(Bits()); }

  std::mt19937 rng_;
};
