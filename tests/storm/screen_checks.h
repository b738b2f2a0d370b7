// What the program's window must show, checked on a capture of it: the
// picture, the boxes, a word of the game's list and the typed text.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/client_pixels.h"

// The game's word list as the word box shows it, entry by entry; a draw gives
// only the first kDrawnWords.
extern const wchar_t* const kWordList[19];
constexpr int kDrawnWords = 17;

// The background picture as the program holds it: its bitmap resource, a
// bare 32-bit bottom-up BITMAPINFOHEADER image, read from wsExePath.
const Image& Picture();

// The line of the typed text, which a long text rightly draws past the
// input box onto the picture and the frame, as far as the client's edges.
constexpr RECT kTextLine = {0, 120, kClientWidth, 160};
// The picture's black frame beside the input box, and the line of text.
constexpr RECT kLeftFrame = {0, 120, 10, 166};
constexpr RECT kRightFrame = {521, 120, 530, 166};

// The picture with both boxes on it, texts aside; with bAnyInput, whatever
// text the input box holds may run beyond it along its line.
::testing::AssertionResult ShowsPictureAndBoxes(const Image& shot,
                                                bool bAnyInput = false);

// The entry of kWordList that the word box shows, or -1.
int WordOnShow(const Image& shot);

// The word box shows a word a draw gives.
::testing::AssertionResult ShowsAWord(const Image& shot);

::testing::AssertionResult ShowsInput(const Image& shot,
                                      const std::wstring& wsText);

// Everything drawn as it should be, whatever the word, with the input box
// showing wsInput.
::testing::AssertionResult ShowsGame(const Image& shot,
                                     const std::wstring& wsInput);

// A text wider than the client area, line: one line, its cell from y 120 to
// 160, centred on x 265. Where the box or the frame is black, only the
// text's own pixels are white; below the line and beside it the picture and
// the boxes are untouched.
::testing::AssertionResult ShowsOneLongLine(const Image& shot,
                                            const Image& line);
