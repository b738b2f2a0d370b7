#include "key_buttons.h"

#include <string>

#include "cp932_text.h"
#include "win32_layout.h"
#include "window_dpi.h"

HWND hKeyButtons[kKeyCount];

namespace {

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

const char* KeyLabel(int nSlot) { return layout::kKeys[nSlot].label; }

HWND CreateKeyButtons(HWND hParent, HINSTANCE hInstance, HWND hTable[]) {
  const UINT nDpi = WindowDpi(hParent);
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    const RECT rc = KeyRect(nSlot, nDpi);
    std::wstring wsLabel = WideFromCp932(KeyLabel(nSlot));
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
  return ScaledRect(Win32Rect(layout::kKeys[nSlot].rect), nDpi);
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
