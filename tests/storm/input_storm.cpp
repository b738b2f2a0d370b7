/*
 * Draws window messages and repaint rectangles from one seeded generator, so the same seed and the
 * same order of calls repeat a run. Next draws again until OpensQuitDialog lets an input through,
 * while CloseRequest builds on purpose the messages that this filter rejects.
 */
#include "input_storm.h"

#include <algorithm>

#include "input_actions.h"
#include "support/client_pixels.h"

RandomInput InputStorm::Next() {
  for (;;) {
    RandomInput in = Draw();
    if (!OpensQuitDialog(in)) return in;
  }
}

RandomInput InputStorm::CloseRequest(int nKind) {
  switch (nKind % 3) {
    case 0:
      return {WM_CHAR, kCharEsc, LBits()};
    case 1:
      return {WM_COMMAND, MAKEWPARAM(kLastKeyId, Below(0x10000)), LBits()};
    default:
      return {WM_CLOSE, 0, LBits()};
  }
}

bool InputStorm::RandomRect(RECT* prc) {
  if (Below(3) == 0) return false;
  // Left runs from -30 to kClientWidth - 1 and the right edge counts from 0 or more, so at least
  // one client column is covered: a left of -30 gives a right edge from 1 to 300.
  int nLeft = static_cast<int>(Below(kClientWidth + 30)) - 30;
  int nTop = static_cast<int>(Below(kClientHeight + 30)) - 30;
  *prc = {nLeft, nTop, std::max(nLeft, 0) + 1 + static_cast<int>(Below(300)),
          std::max(nTop, 0) + 1 + static_cast<int>(Below(200))};
  return true;
}

bool InputStorm::OpensQuitDialog(const RandomInput& in) {
  // The cast drops the high half of a 64-bit wParam, so random bits with Esc in the low 32 are
  // caught too.
  return (in.uMsg == WM_CHAR && static_cast<uint32_t>(in.wParam) == kCharEsc) ||
         (in.uMsg == WM_COMMAND && LOWORD(in.wParam) == kLastKeyId) ||
         in.uMsg == WM_CLOSE;
}

RandomInput InputStorm::Draw() {
  uint32_t nKind = Below(100);
  if (nKind < 55) return {WM_CHAR, RandomChar(), LBits()};
  if (nKind < 90) return {WM_COMMAND, RandomCommand(), LBits()};
  return {WM_KEYUP, Bits(), LBits()};
}

WPARAM InputStorm::RandomChar() {
  static const char kKeys[] = "\b\r ";
  uint32_t nKind = Below(100);
  if (nKind < 55) return 'a' + Below(26);
  if (nKind < 70) return static_cast<WPARAM>(kKeys[Below(3)]);
  if (nKind < 85) return Below(256);
  return Bits();
}

WPARAM InputStorm::RandomCommand() {
  uint32_t nKind = Below(100);
  if (nKind < 75) return MAKEWPARAM(kFirstKeyId + Below(kKeyCount), 0);
  if (nKind < 85) {
    return MAKEWPARAM(kFirstKeyId + Below(kKeyCount), Below(0x10000));
  }
  return Bits();
}
