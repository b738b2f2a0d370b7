// The main window's client area as pixels: read back, drawn for comparison,
// and compared, for the tests that look at what the game paints.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win32_layout.h"

constexpr int kClientWidth = layout::kWindow.w;
constexpr int kClientHeight = layout::kWindow.h;

// Colours as read back: 0x00RRGGBB.
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

constexpr RECT Inflated(const RECT& rc, int nBy) {
  return {rc.left - nBy, rc.top - nBy, rc.right + nBy, rc.bottom + nBy};
}

// The boxes as drawn: rounded rectangles, outlined, centred on these edges;
// their ink reaches two pixels beyond.
constexpr RECT kWordBox = Win32Rect(layout::kWordBox);
constexpr RECT kInputBox = Win32Rect(layout::kInputBox);
constexpr RECT kWordBoxInk = Inflated(kWordBox, 2);
constexpr RECT kInputBoxInk = Inflated(kInputBox, 2);
// Inside the boxes, clear of their rounded ends and outlines: only fill and
// text.
constexpr RECT kWordText =
    Win32Rect(layout::TextArea(layout::kWordBox, layout::kWordBand));
constexpr RECT kInputText =
    Win32Rect(layout::TextArea(layout::kInputBox, layout::kInputBand));
// The buttons draw themselves.
constexpr RECT kKeyboard = Win32Rect(layout::kKeyBlock);

inline bool Contains(const RECT& rc, int x, int y) {
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

struct Image {
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[y * kClientWidth + x]; }
};

// Compares two images where `where` holds; reports the first few misses.
::testing::AssertionResult SamePixels(
    const Image& actual, const Image& expected,
    const std::function<bool(int, int)>& where);

int CountWhite(const Image& image, const RECT& rc);

// Twelve pixels of the two boxes: each outline at the middle of its four
// sides, and each fill near both ends; those in rcSkip are not looked at.
::testing::AssertionResult ShowsBoxColours(const Image& shot,
                                           const RECT& rcSkip = {});

// Runs draw on a top-down 32-bit DIB section of the client's size.
Image DrawToImage(const std::function<void(HDC)>& draw);

// The picture with the two boxes drawn on it, outlines and fills in their
// colours, without texts: drawn here from what the boxes are, for comparing
// each box's ink, clear of its text, with what the window shows.
Image ExpectedBoxes(const Image& picture);

// A text as the boxes show it: white, in the box font, its cell's top at
// nTop and centred on x 265, on the box's fill colour.
Image ExpectedText(const std::wstring& wsText, uint32_t nFill, int nTop);
