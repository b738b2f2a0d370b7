// Keeping the input methods out of the game's windows: the game types
// letters, and a Japanese player's input method, often left on, would
// otherwise turn them into kana or full-width letters.
#pragma once

// Disables the input methods for the calling thread, so that every key
// reaches the game's windows, the quit dialog's included, as the keyboard
// layout's character. To be called before the thread's first window.
// Nothing is done under Wine (see the definition).
void KeepInputMethodsOut();
