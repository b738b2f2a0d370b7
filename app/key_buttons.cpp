#include "key_buttons.h"

#include <string>

#include "cp932_text.h"
#include "window_dpi.h"

HWND hKeyButtons[kKeyCount];

namespace {

struct KeyButton {
  const char* szLabel;        // code page 932
  int x, y, nWidth, nHeight;  // at 96 DPI
};

// By key slot: three letter rows in QWERTY order, then Space, Enter, BakSps
// and End around them.
const KeyButton kKeyButtons[kKeyCount] = {
    {"Q", 15, 200, 50, 30},
    {"W", 65, 200, 50, 30},
    {"E", 115, 200, 50, 30},
    {"R", 165, 200, 50, 30},
    {"T", 215, 200, 50, 30},
    {"Y", 265, 200, 50, 30},
    {"U", 315, 200, 50, 30},
    {"I", 365, 200, 50, 30},
    {"O", 415, 200, 50, 30},
    {"P", 465, 200, 50, 30},
    {"A", 45, 230, 50, 30},
    {"S", 95, 230, 50, 30},
    {"D", 145, 230, 50, 30},
    {"F", 195, 230, 50, 30},
    {"G", 245, 230, 50, 30},
    {"H", 295, 230, 50, 30},
    {"J", 345, 230, 50, 30},
    {"K", 395, 230, 50, 30},
    {"L", 445, 230, 50, 30},
    {"Z", 70, 260, 50, 30},
    {"X", 120, 260, 50, 30},
    {"C", 170, 260, 50, 30},
    {"V", 220, 260, 50, 30},
    {"B", 270, 260, 50, 30},
    {"N", 320, 260, 50, 30},
    {"M", 370, 260, 50, 30},
    {"スペース", 190, 290, 150, 30},    // "Space"
    {"Enter(決定)", 420, 260, 95, 60},  // "Enter(decide)"
    {"BakSps", 15, 260, 55, 60},
    {"終わり(Esc)", 70, 290, 90, 30},  // "Finish(Esc)"
};

constexpr DWORD kKeyButtonStyle = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;

// The labels' font at any other DPI than 96; null when the window and the
// system are both at 96, where the buttons draw in the platform's own font
// as they always have.
HFONT hLabelFont;

void SetKeyButtonState(int nSlot, BOOL bPushed) {
  SendMessageA(hKeyButtons[nSlot], BM_SETSTATE, bPushed, 0);
}

// The platform's font for the buttons, the system font, at nDpi in height
// and width alike. The stock font is made for the system's DPI, and Wine
// makes it only taller: its width stays 96 DPI's, and at 192 DPI its labels
// would overflow the keys.
HFONT CreateLabelFont(UINT nDpi) {
  LOGFONTW lf = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  lf.lfHeight = MulDiv(lf.lfHeight, static_cast<int>(nDpi),
                       static_cast<int>(SystemDpi()));
  lf.lfWidth = Scaled(lf.lfWidth, nDpi);
  return CreateFontIndirectW(&lf);
}

void SetLabelFont(const HWND hTable[], UINT nDpi) {
  HFONT hOldFont = hLabelFont;
  hLabelFont = nDpi == kDefaultDpi && SystemDpi() == kDefaultDpi
                   ? nullptr
                   : CreateLabelFont(nDpi);
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    SendMessageW(hTable[nSlot], WM_SETFONT,
                 reinterpret_cast<WPARAM>(hLabelFont), FALSE);
  }
  if (hOldFont) DeleteObject(hOldFont);
}

}  // namespace

const char* KeyLabel(int nSlot) { return kKeyButtons[nSlot].szLabel; }

HWND CreateKeyButtons(HWND hParent, HINSTANCE hInstance, HWND hTable[]) {
  const UINT nDpi = WindowDpi(hParent);
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    const KeyButton& key = kKeyButtons[nSlot];
    const RECT rc = KeyRect(nSlot, nDpi);
    std::wstring wsLabel = WideFromCp932(key.szLabel);
    hTable[nSlot] = CreateWindowExW(
        0, L"BUTTON", wsLabel.c_str(), kKeyButtonStyle, rc.left, rc.top,
        rc.right - rc.left, rc.bottom - rc.top, hParent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstKeyId + nSlot)),
        hInstance, nullptr);
  }
  SetLabelFont(hTable, nDpi);
  return hTable[kSlotEnd];
}

RECT KeyRect(int nSlot, UINT nDpi) {
  const KeyButton& key = kKeyButtons[nSlot];
  return ScaledRect({key.x, key.y, key.x + key.nWidth, key.y + key.nHeight},
                    nDpi);
}

void LayOutKeyButtons(UINT nDpi) {
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    const RECT rc = KeyRect(nSlot, nDpi);
    SetWindowPos(hKeyButtons[nSlot], nullptr, rc.left, rc.top,
                 rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetLabelFont(hKeyButtons, nDpi);
}

void ReleaseLabelFont() {
  if (hLabelFont) DeleteObject(hLabelFont);
  hLabelFont = nullptr;
}

void PressKeyButton(int nSlot) { SetKeyButtonState(nSlot, TRUE); }

void ReleaseKeyButtons() {
  for (int nSlot = 0; nSlot < kSlotEnd; ++nSlot) {
    SetKeyButtonState(nSlot, FALSE);
  }
}
