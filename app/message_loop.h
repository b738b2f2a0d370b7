// The message loop of the program's one thread.
#pragma once

// Takes in a row that bring no message, past which the loop gives up: a
// working queue gives a message between any two failures, a broken one fails
// at once, again and again.
constexpr int kMaxFailedTakes = 1000;

// Translates and dispatches the thread's messages until the quit message
// comes, then returns 1, whatever the quit code. A take that brings no
// message (GetMessageW's -1, or the status of a fault inside the platform,
// which Wine returns in its place) is passed over: what it would have taken
// is lost, the game goes on. Only kMaxFailedTakes of them in a row end the
// loop, with the last one's value, so that whoever started the program can
// tell this end from a quit.
int RunMessageLoop();
