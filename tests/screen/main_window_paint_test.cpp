// Painting, read back as pixels from the main window.
#include "main_window_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "resource.h"
#include "support/client_pixels.h"
#include "support/import_patch.h"
#include "support/main_window_fixture.h"

namespace {

constexpr int kWidth = kClientWidth;
constexpr int kHeight = kClientHeight;

constexpr uint32_t kRed = 0xFF0000;

Image Filled(uint32_t colour) {
  return Image{std::vector<uint32_t>(kWidth * kHeight, colour)};
}

// What the window shows now.
Image ReadWindow() {
  return DrawToImage([](HDC hdc) {
    HDC hWindowDC = GetDC(hMainWnd);
    BitBlt(hdc, 0, 0, kWidth, kHeight, hWindowDC, 0, 0, SRCCOPY);
    ReleaseDC(hMainWnd, hWindowDC);
  });
}

// What the window shows once every pending paint is done.
Image Capture() {
  UpdateWindow(hMainWnd);
  return ReadWindow();
}

const Image& Picture() {
  static const Image picture = DrawToImage([](HDC hdc) {
    HBITMAP hBitmap = LoadBitmapW(hInst, L"" IDB_BACKGROUND);
    HDC hPictureDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hPictureDC, hBitmap);
    BitBlt(hdc, 0, 0, kWidth, kHeight, hPictureDC, 0, 0, SRCCOPY);
    SelectObject(hPictureDC, hOld);
    DeleteDC(hPictureDC);
    DeleteObject(hBitmap);
  });
  return picture;
}

// Paints the client area red behind the window's back, so that whatever a
// later paint leaves alone stays red.
void MarkRed() {
  UpdateWindow(hMainWnd);
  HDC hdc = GetDC(hMainWnd);
  HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
  RECT rc = {0, 0, kWidth, kHeight};
  FillRect(hdc, &rc, hRed);
  DeleteObject(hRed);
  ReleaseDC(hMainWnd, hdc);
}

using PaintTest = MainWindowTest;

// Read back before any message is dispatched: creation itself has painted.
TEST_F(PaintTest, FirstPaintShowsThePictureTheBoxesAndTheTexts) {
  ASSERT_TRUE(CreateMainWindowAfresh());
  Image shot = ReadWindow();
  EXPECT_TRUE(SamePixels(shot, Picture(), [](int x, int y) {
    return !Contains(kWordBoxInk, x, y) && !Contains(kInputBoxInk, x, y) &&
           !Contains(kKeyboard, x, y);
  }));

  // Rounded corners let the picture show; outlines and fills in their colours.
  for (const RECT& box : {kWordBox, kInputBox}) {
    for (POINT pt : {POINT{box.left, box.top}, POINT{box.right - 1, box.top},
                     POINT{box.left, box.bottom - 1},
                     POINT{box.right - 1, box.bottom - 1}}) {
      EXPECT_EQ(shot.At(pt.x, pt.y), Picture().At(pt.x, pt.y))
          << pt.x << "," << pt.y;
    }
  }
  EXPECT_TRUE(ShowsBoxColours(shot));

  // The texts, compared where only fill and text can be.
  const RECT& rcWordText = kWordText;
  const RECT& rcInputText = kInputText;
  Image word = ExpectedText(L"問題", kBlue, 50);
  Image prompt = ExpectedText(L"スペースで始めます", kBlack, 120);
  ASSERT_GT(CountWhite(word, rcWordText), 100) << "no font for the texts";
  ASSERT_GT(CountWhite(prompt, rcInputText), 300) << "no font for the texts";
  EXPECT_TRUE(SamePixels(
      shot, word, [&](int x, int y) { return Contains(rcWordText, x, y); }));
  EXPECT_TRUE(SamePixels(
      shot, prompt, [&](int x, int y) { return Contains(rcInputText, x, y); }));
}

// Each DrawTextW of a paint, with the font selected where it draws. In a
// prefix that maps "MS 明朝" to a font, any character set gives the same
// pixels; in one without, the character set picks the face.
struct TextCall {
  std::wstring wsText;
  UINT uFormat;
  LOGFONTW font;
};
std::vector<TextCall> textCalls;
const ImportPatch* pDrawText;

int WINAPI RecordDrawText(HDC hdc, LPCWSTR pText, int nLength, LPRECT prc,
                          UINT uFormat) {
  TextCall call = {
      nLength < 0 ? pText : std::wstring(pText, nLength), uFormat, {}};
  GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof call.font, &call.font);
  textCalls.push_back(call);
  return pDrawText->Original<decltype(&DrawTextW)>()(hdc, pText, nLength, prc,
                                                     uFormat);
}

TEST_F(PaintTest, BothTextsAreDrawnCentredInMSMinchoWithTheShiftJisCharset) {
  ImportPatch patch("user32.dll", "DrawTextW",
                    reinterpret_cast<void*>(RecordDrawText));
  ASSERT_TRUE(patch.Patched());
  pDrawText = &patch;
  textCalls.clear();
  InvalidateRect(hMainWnd, nullptr, TRUE);
  UpdateWindow(hMainWnd);

  ASSERT_EQ(textCalls.size(), 2u);
  EXPECT_EQ(textCalls[0].wsText, L"問題");
  EXPECT_EQ(textCalls[1].wsText, L"スペースで始めます");
  for (size_t i = 0; i < textCalls.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "the word" : "the typed text");
    const TextCall& call = textCalls[i];
    EXPECT_EQ(call.uFormat, static_cast<UINT>(DT_CENTER));
    // The font as CreateFont made it, field by field.
    const LOGFONTW& lf = call.font;
    EXPECT_EQ(lf.lfHeight, 40);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfWeight, FW_DONTCARE);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_DEFAULT_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, DEFAULT_PITCH | FF_DONTCARE);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"MS 明朝");
  }
}

// Outline width, corners and colours: every pixel of each box's ink but its
// text against the boxes drawn anew.
TEST_F(PaintTest, TheBoxesAreRoundedWith50By50CornersAnd3PixelOutlines) {
  Image shot = Capture();
  EXPECT_TRUE(SamePixels(shot, ExpectedBoxes(Picture()), [](int x, int y) {
    return (Contains(kWordBoxInk, x, y) && !Contains(kWordText, x, y)) ||
           (Contains(kInputBoxInk, x, y) && !Contains(kInputText, x, y));
  }));
}

// After each action only the given rectangles are painted again, and there
// the window shows what a full repaint of the same state shows.
TEST_F(PaintTest, ARedrawTouchesOnlyTheAreaAskedFor) {
  const struct {
    const char* szName;
    std::function<void()> action;
    std::vector<RECT> painted;
  } kCases[] = {
      {"Backspace: the input band", [] { Char('\b'); }, {rcInputBand}},
      {"Space: both bands", [] { Char(' '); }, {rcWordBand, rcInputBand}},
      {"a letter while playing", [] { Char('k'); }, {rcInputBand}},
      {"the platform: a corner",
       [] {
         RECT rc = {0, 0, 40, 30};
         InvalidateRect(hMainWnd, &rc, FALSE);
       },
       {{0, 0, 40, 30}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    MarkRed();
    c.action();
    Image after = Capture();
    InvalidateRect(hMainWnd, nullptr, TRUE);
    Image full = Capture();
    auto painted = [&](int x, int y) {
      for (const RECT& rc : c.painted) {
        if (Contains(rc, x, y)) return true;
      }
      return false;
    };
    EXPECT_TRUE(SamePixels(after, full, painted));
    EXPECT_TRUE(SamePixels(after, Filled(kRed), [&](int x, int y) {
      return !painted(x, y) && !Contains(kKeyboard, x, y);
    }));
  }
}

TEST_F(PaintTest, EraseAndNoEraseGiveTheSamePixels) {
  StartPlaying();
  Char('a');
  Char('b');
  for (const RECT* pBand : {&rcWordBand, &rcInputBand}) {
    MarkRed();
    InvalidateRect(hMainWnd, pBand, TRUE);
    Image erased = Capture();
    MarkRed();
    InvalidateRect(hMainWnd, pBand, FALSE);
    Image kept = Capture();
    EXPECT_NE(erased.At(5, pBand->top), kRed);
    EXPECT_TRUE(SamePixels(erased, kept, [](int, int) { return true; }));
  }
}

// The erase alone, before its paint: the window handles it by drawing
// nothing, so the band shows what it showed until the paint covers it, and
// never the class's white between the two.
TEST_F(PaintTest, AnEraseDrawsNothingBeforeThePaint) {
  for (const RECT* pBand : {&rcWordBand, &rcInputBand}) {
    MarkRed();
    InvalidateRect(hMainWnd, pBand, TRUE);
    RedrawWindow(hMainWnd, nullptr, nullptr, RDW_ERASENOW);
    EXPECT_TRUE(SamePixels(ReadWindow(), Filled(kRed), [](int x, int y) {
      return !Contains(kKeyboard, x, y);
    }));
    Image painted = Capture();
    EXPECT_NE(painted.At(5, pBand->top), kRed) << "no paint after the erase";
  }
}

// The window as it is at each drawing call of a paint: the boxes and their
// texts are drawn off the screen, so until the paint's one copy it still
// shows what it showed before.
int nDrawingCalls;
std::string sFirstChange;  // the first change says it all
const ImportPatch* pRoundRect;
const ImportPatch* pDrawTextDuringPaint;

void LookAtTheWindow() {
  ++nDrawingCalls;
  if (!sFirstChange.empty()) return;
  const ::testing::AssertionResult unchanged =
      SamePixels(ReadWindow(), Filled(kRed),
                 [](int x, int y) { return !Contains(kKeyboard, x, y); });
  if (!unchanged) {
    sFirstChange = "at drawing call " + std::to_string(nDrawingCalls) + ": " +
                   unchanged.message();
  }
}

BOOL WINAPI RoundRectLookingOn(HDC hdc, int nLeft, int nTop, int nRight,
                               int nBottom, int nWidth, int nHeight) {
  LookAtTheWindow();
  return pRoundRect->Original<decltype(&RoundRect)>()(hdc, nLeft, nTop, nRight,
                                                      nBottom, nWidth, nHeight);
}

int WINAPI DrawTextLookingOn(HDC hdc, LPCWSTR pText, int nLength, LPRECT prc,
                             UINT uFormat) {
  LookAtTheWindow();
  const int nResult = pDrawTextDuringPaint->Original<decltype(&DrawTextW)>()(
      hdc, pText, nLength, prc, uFormat);
  LookAtTheWindow();
  return nResult;
}

TEST_F(PaintTest, APaintReachesTheWindowInOneCopyAtItsEnd) {
  ImportPatch roundRect("gdi32.dll", "RoundRect",
                        reinterpret_cast<void*>(RoundRectLookingOn));
  ImportPatch drawText("user32.dll", "DrawTextW",
                       reinterpret_cast<void*>(DrawTextLookingOn));
  ASSERT_TRUE(roundRect.Patched());
  ASSERT_TRUE(drawText.Patched());
  pRoundRect = &roundRect;
  pDrawTextDuringPaint = &drawText;
  MarkRed();
  nDrawingCalls = 0;
  sFirstChange.clear();
  InvalidateRect(hMainWnd, nullptr, FALSE);
  UpdateWindow(hMainWnd);
  EXPECT_EQ(nDrawingCalls, 6) << "two boxes, two texts";
  EXPECT_EQ(sFirstChange, "");
  EXPECT_TRUE(ShowsBoxColours(ReadWindow()));
}

TEST_F(PaintTest, AnEmptyTextLeavesTheInputBoxBlack) {
  Char('\b');
  Image shot = Capture();
  const RECT rcInside = {80, 115, 450, 166};
  EXPECT_TRUE(SamePixels(shot, Filled(kBlack), [&](int x, int y) {
    return Contains(rcInside, x, y);
  }));
}

TEST_F(PaintTest, ALongTextIsOneLineCutAtTheClientEdges) {
  StartPlaying();
  Capture();
  std::memset(playState.szInput, 'm', kInputMaxLength);
  playState.szInput[kInputMaxLength] = '\0';
  InvalidateRect(hMainWnd, &rcInputBand, TRUE);
  Image shot = Capture();

  // The frame of the picture is black at both edges; the text shows on it.
  const RECT rcLeftEdge = {0, 120, 10, 160};
  const RECT rcRightEdge = {521, 120, 530, 160};
  EXPECT_GT(CountWhite(shot, rcLeftEdge), 0);
  EXPECT_GT(CountWhite(shot, rcRightEdge), 0);
  // No second line below the first, whose cell ends at y 160.
  const RECT rcBelowLine = {80, 160, 450, 166};
  EXPECT_TRUE(SamePixels(shot, Filled(kBlack), [&](int x, int y) {
    return Contains(rcBelowLine, x, y);
  }));
  EXPECT_TRUE(SamePixels(shot, Picture(),
                         [](int, int y) { return y >= 171 && y < 200; }));
}

// Wine refuses new GDI objects beyond a fixed number of live ones, so how many
// brushes can still be made measures how many objects the process holds.
int CountCreatableBrushes() {
  std::vector<HBRUSH> brushes;
  while (HBRUSH hBrush = CreateSolidBrush(0)) brushes.push_back(hBrush);
  for (HBRUSH hBrush : brushes) DeleteObject(hBrush);
  return static_cast<int>(brushes.size());
}

// Each kind of object a paint makes, the off-screen device context and its
// bitmap included.
TEST(GdiObjectCount, SeesASingleLeakedObjectOfEachKind) {
  ASSERT_GT(CountCreatableBrushes(), 1000);
  const struct {
    const char* szKind;
    std::function<HGDIOBJ()> make;
    std::function<void(HGDIOBJ)> release;
  } kKinds[] = {
      {"pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, 0)); },
       [](HGDIOBJ h) { DeleteObject(h); }},
      {"memory DC", [] { return HGDIOBJ(CreateCompatibleDC(nullptr)); },
       [](HGDIOBJ h) { DeleteDC(static_cast<HDC>(h)); }},
      {"bitmap",
       [] {
         HDC hdc = GetDC(nullptr);
         HBITMAP hBitmap = CreateCompatibleBitmap(hdc, 530, 50);
         ReleaseDC(nullptr, hdc);
         return HGDIOBJ(hBitmap);
       },
       [](HGDIOBJ h) { DeleteObject(h); }},
  };
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.szKind);
    k.release(k.make());  // the screen's DC is cached at its first use
    const int nBefore = CountCreatableBrushes();
    HGDIOBJ hLeak = k.make();
    ASSERT_NE(hLeak, nullptr);
    EXPECT_EQ(CountCreatableBrushes(), nBefore - 1);
    k.release(hLeak);
    EXPECT_EQ(CountCreatableBrushes(), nBefore);
  }
}

TEST_F(PaintTest, PaintsLeaveTheNumberOfDrawingObjectsUnchanged) {
  int nBefore = CountCreatableBrushes();
  for (int i = 0; i < 4; ++i) {
    InvalidateRect(hMainWnd, nullptr, i % 2);
    UpdateWindow(hMainWnd);
    Char(i < 2 ? '\b' : 'x');  // band redraws, erased
    UpdateWindow(hMainWnd);
  }
  EXPECT_EQ(CountCreatableBrushes(), nBefore);
}

// Every device context a paint uses, while it lives, and each delete of an
// object made while one of them still has it selected. The platform refuses
// to delete a selected object, and the object then leaks; Wine deletes it.
struct LiveDC {
  HDC hdc;
  const char* szWhat;
};
std::vector<LiveDC> liveDCs;
std::vector<std::string> selectedDeletes;
int nDeletes;
struct PaintPatches;
const PaintPatches* pPaintPatches;

struct PaintPatches {
  ImportPatch createDC, deleteDC, beginPaint, endPaint, deleteObject;
  PaintPatches();
  bool Patched() const {
    return createDC.Patched() && deleteDC.Patched() && beginPaint.Patched() &&
           endPaint.Patched() && deleteObject.Patched();
  }
};

void Forget(HDC hdc) {
  liveDCs.erase(std::remove_if(liveDCs.begin(), liveDCs.end(),
                               [&](const LiveDC& dc) { return dc.hdc == hdc; }),
                liveDCs.end());
}

HDC WINAPI CreateDCSeen(HDC hdc) {
  HDC hNew =
      pPaintPatches->createDC.Original<decltype(&CreateCompatibleDC)>()(hdc);
  if (hNew) {
    liveDCs.push_back(
        {hNew, hdc ? "the off-screen DC" : "a memory DC for the screen"});
  }
  return hNew;
}

BOOL WINAPI DeleteDCSeen(HDC hdc) {
  Forget(hdc);
  return pPaintPatches->deleteDC.Original<decltype(&DeleteDC)>()(hdc);
}

HDC WINAPI BeginPaintSeen(HWND hWnd, LPPAINTSTRUCT pps) {
  HDC hdc =
      pPaintPatches->beginPaint.Original<decltype(&BeginPaint)>()(hWnd, pps);
  if (hdc) liveDCs.push_back({hdc, "the paint's DC"});
  return hdc;
}

BOOL WINAPI EndPaintSeen(HWND hWnd, const PAINTSTRUCT* pps) {
  Forget(pps->hdc);
  return pPaintPatches->endPaint.Original<decltype(&EndPaint)>()(hWnd, pps);
}

BOOL WINAPI DeleteObjectSeen(HGDIOBJ hObject) {
  ++nDeletes;
  const struct {
    UINT uType;
    const char* szKind;
  } kKinds[] = {{OBJ_PEN, "pen"},
                {OBJ_BRUSH, "brush"},
                {OBJ_FONT, "font"},
                {OBJ_BITMAP, "bitmap"}};
  for (const LiveDC& dc : liveDCs) {
    for (const auto& k : kKinds) {
      if (GetCurrentObject(dc.hdc, k.uType) == hObject) {
        selectedDeletes.push_back(std::string("a ") + k.szKind +
                                  " selected into " + dc.szWhat);
      }
    }
  }
  return pPaintPatches->deleteObject.Original<decltype(&DeleteObject)>()(
      hObject);
}

PaintPatches::PaintPatches()
    : createDC("gdi32.dll", "CreateCompatibleDC",
               reinterpret_cast<void*>(CreateDCSeen)),
      deleteDC("gdi32.dll", "DeleteDC", reinterpret_cast<void*>(DeleteDCSeen)),
      beginPaint("user32.dll", "BeginPaint",
                 reinterpret_cast<void*>(BeginPaintSeen)),
      endPaint("user32.dll", "EndPaint", reinterpret_cast<void*>(EndPaintSeen)),
      deleteObject("gdi32.dll", "DeleteObject",
                   reinterpret_cast<void*>(DeleteObjectSeen)) {}

// The full window, erased or not, and each band after the typing that asks
// for it.
TEST_F(PaintTest, APaintDeletesNoObjectWhileItIsSelected) {
  PaintPatches patches;
  pPaintPatches = &patches;
  ASSERT_TRUE(patches.Patched());
  liveDCs.clear();
  selectedDeletes.clear();
  nDeletes = 0;
  InvalidateRect(hMainWnd, nullptr, TRUE);
  UpdateWindow(hMainWnd);
  InvalidateRect(hMainWnd, nullptr, FALSE);
  UpdateWindow(hMainWnd);
  Char(' ');
  UpdateWindow(hMainWnd);
  Char('k');
  UpdateWindow(hMainWnd);
  // Each paint deletes its picture, its buffer, two pens, two brushes and
  // its font.
  EXPECT_EQ(nDeletes, 4 * 7);
  EXPECT_EQ(selectedDeletes, std::vector<std::string>{});
}

}  // namespace
