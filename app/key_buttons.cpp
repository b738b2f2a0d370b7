#include "key_buttons.h"

#include <algorithm>
#include <iterator>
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

// Whether the font has outlines, and so every size: a bitmap font has only
// the sizes it was drawn at, and asked for another, it is drawn at its own
// size, spaced out to the width asked for.
bool HasOutlines(HFONT hFont) {
  HDC hScreenDC = GetDC(nullptr);
  HGDIOBJ hOldFont = SelectObject(hScreenDC, hFont);
  TEXTMETRICW tm = {};
  const BOOL bGot = GetTextMetricsW(hScreenDC, &tm);
  SelectObject(hScreenDC, hOldFont);
  ReleaseDC(nullptr, hScreenDC);
  return !bGot || (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
}

// The platform's font for the buttons, the system font, at nDpi in height
// and width alike. The stock font is made for the system's DPI, and Wine
// makes it only taller: its width stays 96 DPI's, and at 192 DPI its labels
// would overflow the keys. Where the system font is a bitmap one (Windows'
// own, Wine's with its fonts installed), the face of the platform's GUI font
// takes its place, at the same size and weight.
HFONT CreateLabelFont(UINT nDpi) {
  LOGFONTW lf = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  lf.lfHeight = MulDiv(lf.lfHeight, static_cast<int>(nDpi),
                       static_cast<int>(SystemDpi()));
  lf.lfWidth = Scaled(lf.lfWidth, nDpi);
  HFONT hFont = CreateFontIndirectW(&lf);
  if (!hFont || HasOutlines(hFont)) return hFont;
  LOGFONTW lfGui = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lfGui, &lfGui);
  std::copy(std::begin(lfGui.lfFaceName), std::end(lfGui.lfFaceName),
            std::begin(lf.lfFaceName));
  DeleteObject(hFont);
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
