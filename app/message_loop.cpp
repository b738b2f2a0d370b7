#include "message_loop.h"

#include <windows.h>

int RunMessageLoop() {
  MSG msg;
  int nFailedTakes = 0;
  for (;;) {
    // 0 is the quit message and a message is nonzero; -1 is the documented
    // error, and a fault's status is negative too. The record holds nothing
    // new after either, so it is neither translated nor dispatched.
    const BOOL bTaken = GetMessageW(&msg, nullptr, 0, 0);
    if (bTaken == 0) return 1;
    if (bTaken > 0) {
      nFailedTakes = 0;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else if (++nFailedTakes == kMaxFailedTakes) {
      return bTaken;
    }
  }
}
