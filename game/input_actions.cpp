/*
 * Turns typed characters and button commands into operations on the play state. Both entry points
 * request the input band's redraw before looking at the input, then let bPlaying decide what most
 * inputs may do. Typed characters can also beep and show a key pressed, while button commands move
 * the focus to the main window instead.
 */
#include "input_actions.h"

const char szSlotLetters[27] = "qwertyuiopasdfghjklzxcvbnm";

int SlotOfLetter(char chLetter) {
  for (int nSlot = 0; nSlot < 26; ++nSlot) {
    if (szSlotLetters[nSlot] == chLetter) return nSlot;
  }
  return -1;
}

static bool IsLowercaseLetter(uint32_t nChar) {
  return nChar >= 'a' && nChar <= 'z';
}

int OnChar(PlayState& state, GameHost& host, uint32_t nChar) {
  if (state.bPlaying) host.SoundBeep(kBeepKeystroke);
  host.InvalidateBand(Band::Input, true);

  if (nChar == kCharBackspace) {
    ClearInput(state);
  } else if (nChar == kCharEnter) {
    if (state.bPlaying) CheckAnswer(state, host);
  } else if (nChar == kCharEsc) {
    // Handling this request may quit the game before it returns, so the state is not touched
    // afterwards.
    host.RequestClose();
  } else if (nChar == kCharSpace) {
    host.ShowKeyPressed(kSlotSpace);
    if (!state.bPlaying) StartGame(state, host);
  } else if (IsLowercaseLetter(nChar)) {
    if (state.bPlaying) {
      char chLetter = static_cast<char>(nChar);
      host.ShowKeyPressed(SlotOfLetter(chLetter));
      AppendLetter(state, chLetter);
    }
  }
  return 0;
}

int OnCommand(PlayState& state, GameHost& host, uint16_t nId) {
  host.InvalidateBand(Band::Input, true);
  if (nId < kFirstKeyId || nId > kLastKeyId) return 0;
  host.FocusMainWindow();

  int nSlot = nId - kFirstKeyId;
  switch (nSlot) {
    case kSlotSpace:
      if (!state.bPlaying) StartGame(state, host);
      break;
    case kSlotEnter:
      if (state.bPlaying) CheckAnswer(state, host);
      break;
    case kSlotBakSps:
      if (state.bPlaying) ClearInput(state);
      break;
    case kSlotEnd:
      host.RequestClose();
      break;
    default:
      // The range check and the cases above leave only slots 0-25 here: id 100 gives slot 0, "q".
      if (state.bPlaying) AppendLetter(state, szSlotLetters[nSlot]);
      break;
  }
  return 0;
}
