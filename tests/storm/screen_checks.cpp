/*
 * Decides whether a captured window looks right by comparing it with images drawn or loaded in the
 * test's own process. The window is split between the checks: the picture is compared outside the
 * boxes and the keyboard, each text only inside its box's clear inner area, and the boxes' colours
 * at a few fixed pixels. Picture and the word images are built on first use and then shared, so
 * wsExePath must be set before the first check that needs the picture.
 */
#include "screen_checks.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "resource.h"
#include "storm_game.h"  // wsExePath

// An independent copy of the game's list, not converted from it.
const wchar_t* const kWordList[19] = {
    L"apple", L"yellow", L"black",  L"white", L"dog",     L"end",  L"destroy",
    L"true",  L"false",  L"state",  L"big",   L"message", L"home", L"game",
    L"left",  L"right",  L"bottom", L"top",   L"問題"};

namespace {

constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;

using Where = std::function<bool(int, int)>;

Where Inside(const RECT& rc) {
  return [rc](int x, int y) { return Contains(rc, x, y); };
}

// Each entry of the word list as the word box shows it.
const std::vector<Image>& WordImages() {
  // Drawn once and kept, since WordOnShow may go through all 19 for a single capture.
  static const std::vector<Image> images = [] {
    std::vector<Image> v;
    for (const wchar_t* wszWord : kWordList) {
      v.push_back(ExpectedText(wszWord, kBlue, 50));
    }
    return v;
  }();
  return images;
}

}  // namespace

const Image& Picture() {
  static const Image picture = [] {
    Image image{std::vector<uint32_t>(kWidth * kHeight, 0)};
    HMODULE hExe =
        LoadLibraryExW(wsExePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC hRes = FindResourceExW(hExe, MAKEINTRESOURCEW(2), L"" IDB_BACKGROUND,
                                 RESOURCE_LANGUAGE);
    auto* pHeader = hRes ? static_cast<const BITMAPINFOHEADER*>(
                               LockResource(LoadResource(hExe, hRes)))
                         : nullptr;
    // A missing resource or one of another size leaves the image all black.
    if (pHeader && pHeader->biWidth == kWidth && pHeader->biHeight == kHeight) {
      auto* pRows = reinterpret_cast<const uint32_t*>(pHeader + 1);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          // The resource holds its bottom row first, so y 0 reads row kHeight - 1. The mask clears
          // the top byte, as the colours compared are 0x00RRGGBB.
          image.pixels[y * kWidth + x] =
              pRows[(kHeight - 1 - y) * kWidth + x] & 0xFFFFFF;
        }
      }
    }
    // Freed only after the copy, because pRows points into the loaded module.
    if (hExe) FreeLibrary(hExe);
    return image;
  }();
  return picture;
}

::testing::AssertionResult ShowsPictureAndBoxes(const Image& shot,
                                                bool bAnyInput) {
  auto picture = SamePixels(shot, Picture(), [bAnyInput](int x, int y) {
    return !Contains(kWordBoxInk, x, y) && !Contains(kInputBoxInk, x, y) &&
           !Contains(kKeyboard, x, y) &&
           !(bAnyInput && Contains(kTextLine, x, y));
  });
  if (!picture) return picture << " (the picture)";
  // With bAnyInput the four box pixels at y 140 lie in kTextLine and are skipped; the empty RECT
  // contains no point, so all twelve are checked.
  return ShowsBoxColours(shot, bAnyInput ? kTextLine : RECT{});
}

int WordOnShow(const Image& shot) {
  for (size_t i = 0; i < WordImages().size(); ++i) {
    if (SamePixels(shot, WordImages()[i], Inside(kWordText))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

::testing::AssertionResult ShowsAWord(const Image& shot) {
  int nWord = WordOnShow(shot);
  // Entries 17 and 18 can be recognised but no draw gives them, so they fail here just as -1 does.
  if (nWord >= 0 && nWord < kDrawnWords) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the word box shows entry " << nWord << ", not a word to type";
}

::testing::AssertionResult ShowsInput(const Image& shot,
                                      const std::wstring& wsText) {
  return SamePixels(shot, ExpectedText(wsText, kBlack, 120), Inside(kInputText))
         << " (the input box, \"" << std::string(wsText.begin(), wsText.end())
         << "\")";
}

::testing::AssertionResult ShowsGame(const Image& shot,
                                     const std::wstring& wsInput) {
  auto result = ShowsPictureAndBoxes(shot);
  // Each check runs only if the one before it passed, so the message tells of the first failure.
  if (result) result = ShowsAWord(shot);
  if (result) result = ShowsInput(shot, wsInput);
  return result;
}

::testing::AssertionResult ShowsOneLongLine(const Image& shot,
                                            const Image& line) {
  // Behind the text these three areas are black, like the fill of line, so text and background can
  // be compared together.
  auto result = SamePixels(shot, line, [](int x, int y) {
    return Contains(kInputText, x, y) || Contains(kLeftFrame, x, y) ||
           Contains(kRightFrame, x, y);
  });
  if (!result) return result << " (the line of text)";
  result = SamePixels(shot, Picture(), [](int x, int y) {
    return !Contains(kWordBoxInk, x, y) && !Contains(kInputBoxInk, x, y) &&
           !Contains(kKeyboard, x, y) && !Contains(kTextLine, x, y);
  });
  if (!result) return result << " (the picture beside the line)";
  return ShowsAWord(shot);
}
