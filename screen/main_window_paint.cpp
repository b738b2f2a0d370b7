#include "main_window_paint.h"

#include <string>

#include "cp932_text.h"
#include "program_globals.h"
#include "resource.h"
#include "win32_layout.h"
#include "window_dpi.h"

const RECT rcWordBand = Win32Rect(layout::kWordBand);
const RECT rcInputBand = Win32Rect(layout::kInputBand);

// This source's code page 932 form of the layout's face name.
const char* const szFaceName = layout::kBoxFace;

namespace {

HFONT CreateBoxFont(UINT nDpi) {
  std::wstring wsFaceName = WideFromCp932(szFaceName);
  return CreateFontW(Scaled(layout::kTextHeight, nDpi), 0, 0, 0, FW_DONTCARE,
                     FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, wsFaceName.c_str());
}

void DrawBox(HDC hdc, const layout::Rect& box, UINT nDpi) {
  const RECT rcBox = ScaledRect(Win32Rect(box), nDpi);
  const int nCorner = Scaled(layout::kBoxCorner, nDpi);
  RoundRect(hdc, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom, nCorner,
            nCorner);
}

// DT_CENTER alone: the top of the text at the band's top, centred on its
// middle, and clipped to it, so a long text is cut at the client's edges.
void DrawBandText(HDC hdc, const char* szText, const RECT& rcBand, UINT nDpi) {
  std::wstring wsText = WideFromCp932(szText);
  RECT rcText = ScaledRect(rcBand, nDpi);
  DrawTextW(hdc, wsText.c_str(), -1, &rcText, DT_CENTER);
}

// The DPI that the picture drawn at twice its size is for, 200 %.
constexpr UINT k2xPictureDpi = 2 * kDefaultDpi;

// At 96 DPI the picture as it always was; at any other the one drawn at twice
// its size, finer than the first stretched, and sharp at 200 %.
const char* PictureFor(UINT nDpi) {
  return nDpi == kDefaultDpi ? IDB_BACKGROUND : IDB_BACKGROUND_2X;
}

// The picture's part under rc. At the picture's own DPI it is copied as it
// is; at any other the whole picture is stretched over the client with the
// platform's smoothing filter, and the buffer takes only what falls inside it.
void DrawPicture(HDC hdc, HDC hPictureDC, HBITMAP hPicture, const RECT& rc,
                 UINT nDpi) {
  if (nDpi == kDefaultDpi || nDpi == k2xPictureDpi) {
    BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
           hPictureDC, rc.left, rc.top, SRCCOPY);
    return;
  }
  BITMAP bm = {};
  GetObjectW(hPicture, sizeof bm, &bm);
  const int nOldMode = SetStretchBltMode(hdc, HALFTONE);
  POINT ptOldOrg;
  SetBrushOrgEx(hdc, 0, 0, &ptOldOrg);  // as HALFTONE asks, after setting it
  // Its size at 96 DPI is half its own.
  StretchBlt(hdc, 0, 0, Scaled(bm.bmWidth / 2, nDpi),
             Scaled(bm.bmHeight / 2, nDpi), hPictureDC, 0, 0, bm.bmWidth,
             bm.bmHeight, SRCCOPY);
  SetBrushOrgEx(hdc, ptOldOrg.x, ptOldOrg.y, nullptr);
  SetStretchBltMode(hdc, nOldMode);
}

}  // namespace

void PaintMainWindow(HWND hWnd) {
  // The picture is loaded anew at every paint and deleted at its end, by
  // design, as the font, pens and brushes are made and deleted: a paint keeps
  // no drawing object for the next. Its cost, about 0.5 ms a paint, is
  // measured in docs/performance.md.
  const UINT nDpi = WindowDpi(hWnd);
  HBITMAP hPicture = LoadBitmapA(hInst, PictureFor(nDpi));
  HDC hMemDC = CreateCompatibleDC(nullptr);
  HGDIOBJ hOldBitmap = SelectObject(hMemDC, hPicture);

  PAINTSTRUCT ps;
  HDC hPaintDC = BeginPaint(hWnd, &ps);
  const RECT& rc = ps.rcPaint;
  const int nWidth = rc.right - rc.left;
  const int nHeight = rc.bottom - rc.top;
  // Everything is drawn off the screen first, in client coordinates, and
  // reaches the window in one copy: the platform may show the window's
  // pixels part-way through a paint, and must never find a box half-drawn.
  HDC hdc = CreateCompatibleDC(hPaintDC);
  HBITMAP hBuffer = CreateCompatibleBitmap(hPaintDC, nWidth, nHeight);
  HGDIOBJ hOldBuffer = SelectObject(hdc, hBuffer);
  SetWindowOrgEx(hdc, rc.left, rc.top, nullptr);

  DrawPicture(hdc, hMemDC, hPicture, rc, nDpi);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, Win32Colour(layout::kTextColour));
  HFONT hFont = CreateBoxFont(nDpi);
  HGDIOBJ hOldFont = SelectObject(hdc, hFont);

  const int nOutlineWidth = Scaled(layout::kBoxOutline, nDpi);
  HPEN hWordPen =
      CreatePen(PS_SOLID, nOutlineWidth, Win32Colour(layout::kWordOutline));
  HBRUSH hWordBrush = CreateSolidBrush(Win32Colour(layout::kWordFill));
  HGDIOBJ hOldBrush = SelectObject(hdc, hWordBrush);
  HGDIOBJ hOldPen = SelectObject(hdc, hWordPen);
  DrawBox(hdc, layout::kWordBox, nDpi);
  DrawBandText(hdc, szWords[playState.nWord], rcWordBand, nDpi);

  HPEN hInputPen =
      CreatePen(PS_SOLID, nOutlineWidth, Win32Colour(layout::kInputOutline));
  HBRUSH hInputBrush = CreateSolidBrush(Win32Colour(layout::kInputFill));
  SelectObject(hdc, hInputPen);
  SelectObject(hdc, hInputBrush);
  DrawBox(hdc, layout::kInputBox, nDpi);
  DrawBandText(hdc, playState.szInput, rcInputBand, nDpi);

  BitBlt(hPaintDC, rc.left, rc.top, nWidth, nHeight, hdc, rc.left, rc.top,
         SRCCOPY);

  // The off-screen DC gets its own objects back, so that ours are selected
  // nowhere when they are deleted.
  SelectObject(hdc, hOldPen);
  SelectObject(hdc, hOldBrush);
  SelectObject(hdc, hOldFont);
  SelectObject(hdc, hOldBuffer);
  DeleteDC(hdc);
  EndPaint(hWnd, &ps);

  DeleteObject(hBuffer);
  DeleteObject(hInputBrush);
  DeleteObject(hInputPen);
  DeleteObject(hWordBrush);
  DeleteObject(hWordPen);
  DeleteObject(hFont);
  SelectObject(hMemDC, hOldBitmap);
  DeleteDC(hMemDC);
  DeleteObject(hPicture);
}
