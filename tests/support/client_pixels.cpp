/*
 * Draws the images that a capture is compared with, and compares them pixel by pixel.
 * ExpectedBoxes, ExpectedText and Game::Capture all go through DrawToImage, which lends a memory
 * DC to a callback and copies the result out, so their images share one size, row order and colour
 * format. The comparisons rely on that: they index both images alike and expect exact equality,
 * with no tolerance.
 */
#include "support/client_pixels.h"

#include <cstdio>

::testing::AssertionResult SamePixels(
    const Image& actual, const Image& expected,
    const std::function<bool(int, int)>& where) {
  int nMisses = 0;
  std::string sFirst;
  for (int y = 0; y < kClientHeight; ++y) {
    for (int x = 0; x < kClientWidth; ++x) {
      if (!where(x, y) || actual.At(x, y) == expected.At(x, y)) continue;
      // Every miss is counted but only the first five are listed: seven misses give "7 pixels
      // differ:" and five entries.
      if (nMisses++ < 5) {
        char szMiss[64];
        std::snprintf(szMiss, sizeof szMiss, " (%d,%d) %06X not %06X", x, y,
                      actual.At(x, y), expected.At(x, y));
        sFirst += szMiss;
      }
    }
  }
  if (nMisses == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << nMisses << " pixels differ:" << sFirst;
}

int CountWhite(const Image& image, const RECT& rc) {
  int nWhite = 0;
  for (int y = rc.top; y < rc.bottom; ++y) {
    // Only exact white counts; a pixel blended at the edge of a letter does not.
    for (int x = rc.left; x < rc.right; ++x) nWhite += image.At(x, y) == kWhite;
  }
  return nWhite;
}

::testing::AssertionResult ShowsBoxColours(const Image& shot,
                                           const RECT& rcSkip) {
  const struct {
    int x, y;
    uint32_t nColour;
  } kBoxPixels[] = {
      {260, 40, kGreen}, {50, 70, kGreen},  {469, 70, kGreen},
      {260, 99, kGreen}, {60, 70, kBlue},   {460, 70, kBlue},
      {260, 110, kBlue}, {50, 140, kBlue},  {469, 140, kBlue},
      {260, 169, kBlue}, {60, 140, kBlack}, {460, 140, kBlack},
  };
  for (const auto& p : kBoxPixels) {
    // A skipped pixel may have text drawn over it, so its colour says nothing about the box.
    if (Contains(rcSkip, p.x, p.y)) continue;
    if (shot.At(p.x, p.y) != p.nColour) {
      char szMiss[64];
      std::snprintf(szMiss, sizeof szMiss,
                    "(%d,%d) of the boxes is %06X not %06X", p.x, p.y,
                    shot.At(p.x, p.y), p.nColour);
      return ::testing::AssertionFailure() << szMiss;
    }
  }
  return ::testing::AssertionSuccess();
}

namespace {

// A 32-bit top-down image of the client's size, as Image holds its pixels.
BITMAPINFO ClientImageInfo() {
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = kClientWidth;
  // The negative height puts the top row first in memory, which the index y * kClientWidth + x in
  // Image::At depends on.
  bmi.bmiHeader.biHeight = -kClientHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  return bmi;
}

}  // namespace

Image DrawToImage(const std::function<void(HDC)>& draw) {
  const BITMAPINFO bmi = ClientImageInfo();
  void* pBits = nullptr;
  HBITMAP hDib =
      CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdc, hDib);
  draw(hdc);
  // GDI may batch drawing calls; without the flush the bits read next could lack the last of them.
  GdiFlush();
  auto* pFirst = static_cast<const uint32_t*>(pBits);
  // Copied out here because the section's memory goes away with DeleteObject below.
  Image image{
      std::vector<uint32_t>(pFirst, pFirst + kClientWidth * kClientHeight)};
  // The top byte carries no colour and GDI need not keep it at 0, so it is cleared before images
  // are compared.
  for (uint32_t& pixel : image.pixels) pixel &= 0xFFFFFF;
  // The bitmap must be out of the DC before it is deleted, so the old one goes back first.
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  DeleteObject(hDib);
  return image;
}

Image ExpectedBoxes(const Image& picture) {
  return DrawToImage([&](HDC hdc) {
    const BITMAPINFO bmi = ClientImageInfo();
    // The picture's pixels have the same layout as the DIB section, so one header describes both
    // source and target.
    SetDIBitsToDevice(hdc, 0, 0, kClientWidth, kClientHeight, 0, 0, 0,
                      kClientHeight, picture.pixels.data(), &bmi,
                      DIB_RGB_COLORS);
    auto colour = [](const layout::Colour& c) { return RGB(c.r, c.g, c.b); };
    const struct {
      RECT rc;
      COLORREF outline, fill;
    } kBoxes[] = {
        {kWordBox, colour(layout::kWordOutline), colour(layout::kWordFill)},
        {kInputBox, colour(layout::kInputOutline), colour(layout::kInputFill)}};
    for (const auto& box : kBoxes) {
      HPEN hPen = CreatePen(PS_SOLID, layout::kBoxOutline, box.outline);
      HBRUSH hBrush = CreateSolidBrush(box.fill);
      HGDIOBJ hOldPen = SelectObject(hdc, hPen);
      HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
      RoundRect(hdc, box.rc.left, box.rc.top, box.rc.right, box.rc.bottom,
                layout::kBoxCorner, layout::kBoxCorner);
      // As with the bitmap, pen and brush are deselected before they are deleted; otherwise each
      // box could leak them.
      SelectObject(hdc, hOldBrush);
      SelectObject(hdc, hOldPen);
      DeleteObject(hBrush);
      DeleteObject(hPen);
    }
  });
}

Image ExpectedText(const std::wstring& wsText, uint32_t nFill, int nTop) {
  return DrawToImage([&](HDC hdc) {
    // Takes 0xRRGGBB apart because a COLORREF holds red in its low byte: kBlue, 0x0000FF, becomes
    // RGB(0, 0, 255).
    HBRUSH hFill =
        CreateSolidBrush(RGB(nFill >> 16, (nFill >> 8) & 0xFF, nFill & 0xFF));
    RECT rc = {0, 0, kClientWidth, kClientHeight};
    FillRect(hdc, &rc, hFill);
    DeleteObject(hFill);
    wchar_t wszFace[LF_FACESIZE] = {};
    MultiByteToWideChar(CP_UTF8, 0, layout::kBoxFace, -1, wszFace, LF_FACESIZE);
    HFONT hFont = CreateFontW(layout::kTextHeight, 0, 0, 0, 0, 0, 0, 0,
                              SHIFTJIS_CHARSET, 0, 0, 0, 0, wszFace);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    // In the default opaque mode TextOutW would fill the text's cell with the DC's white
    // background, and white letters would vanish in it.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(layout::kTextColour.r, layout::kTextColour.g,
                          layout::kTextColour.b));
    int nLength = static_cast<int>(wsText.size());
    SIZE size;
    // Measured with the box font already selected, since the extent depends on the DC's current
    // font.
    GetTextExtentPoint32W(hdc, wsText.c_str(), nLength, &size);
    // At a client width of 530, a text 100 wide starts at x 215. One 730 wide starts at -100 and
    // is cut at both edges of the bitmap, which is the image ShowsOneLongLine compares with.
    TextOutW(hdc, (kClientWidth - size.cx) / 2, nTop, wsText.c_str(), nLength);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
  });
}
