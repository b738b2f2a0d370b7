// The main window at the DPIs of desktops scaled 100, 125, 150 and 200 %:
// the window, the keys and the boxes at their sizes scaled, each key's label
// inside its key, the texts centred and all in proportion to 96 DPI's.
//
// The platform takes its DPI once, as a process starts, from the prefix's
// LogPixels: each DPI is a run of this program of its own, started with
// LogPixels set to it and put back after. The run at 96 writes what it
// measured for the others to compare with.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "resource.h"
#include "support/client_pixels.h"
#include "support/main_window_fixture.h"
#include "window_dpi.h"
#include "window_layout.h"

namespace {

UINT nRunDpi = 0;  // the DPI of this run; 0 in the run that starts the others
std::string sSizesPath;  // where the run at 96 leaves its measures

int S(int n) { return MulDiv(n, static_cast<int>(nRunDpi), 96); }

// The client area as drawn now, 0x00RRGGBB, children included.
struct Shot {
  int nWidth = 0, nHeight = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight) return 0xFF000000;
    return pixels[y * nWidth + x];
  }
};

// The pixels of hSource from its origin, nWidth x nHeight.
Shot ShotOf(HDC hSource, int nWidth, int nHeight) {
  Shot shot;
  shot.nWidth = nWidth;
  shot.nHeight = nHeight;
  shot.pixels.resize(static_cast<size_t>(nWidth * nHeight));
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = nWidth;
  bmi.bmiHeader.biHeight = -nHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* pBits = nullptr;
  HBITMAP hDib =
      CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdc, hDib);
  BitBlt(hdc, 0, 0, nWidth, nHeight, hSource, 0, 0, SRCCOPY);
  GdiFlush();
  std::memcpy(shot.pixels.data(), pBits, shot.pixels.size() * 4);
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  DeleteObject(hDib);
  for (uint32_t& p : shot.pixels) p &= 0xFFFFFF;
  return shot;
}

Shot TakeShot() {
  RedrawWindow(hMainWnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages();
  RECT rc;
  GetClientRect(hMainWnd, &rc);
  HDC hWindowDC = GetDC(hMainWnd);
  Shot shot = ShotOf(hWindowDC, rc.right, rc.bottom);
  ReleaseDC(hMainWnd, hWindowDC);
  return shot;
}

// The bounding box of the pixels in rc for which bInk holds; empty if none.
template <typename Predicate>
RECT InkBox(const Shot& shot, const RECT& rc, Predicate bInk) {
  RECT box = {rc.right, rc.bottom, rc.left, rc.top};
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      if (!bInk(shot.At(x, y))) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

std::string Text(const RECT& rc) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right,
                rc.bottom);
  return sz;
}

uint32_t Rgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Sizes measured at this DPI, by name; written at 96 DPI, compared at the
// others, each to 96 DPI's scaled.
std::map<std::string, SIZE> measured;

void Measure(const std::string& sName, const RECT& box) {
  measured[sName] = {box.right - box.left, box.bottom - box.top};
}

class AtDpiTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!nRunDpi) GTEST_SKIP() << "run at a DPI by DpiTest";
    MainWindowTest::SetUp();
  }
};

TEST_F(AtDpiTest, TheWindowIsAtItsPlaceAndSizeScaled) {
  HDC hScreenDC = GetDC(nullptr);
  const int nLogPixels = GetDeviceCaps(hScreenDC, LOGPIXELSX);
  ReleaseDC(nullptr, hScreenDC);
  ASSERT_EQ(static_cast<UINT>(nLogPixels), nRunDpi)
      << "the prefix's LogPixels did not reach the run";
  EXPECT_EQ(WindowDpi(hMainWnd), nRunDpi);
  RECT rc;
  GetWindowRect(hMainWnd, &rc);
  const layout::Rect& w = layout::kWindow;
  EXPECT_EQ(Text(rc), Text({S(w.x), S(w.y), S(w.x + w.w), S(w.y + w.h)}));
  const std::map<UINT, SIZE> kSizes = {{96, {530, 400}},
                                       {120, {663, 500}},
                                       {144, {795, 600}},
                                       {192, {1060, 800}}};
  EXPECT_EQ(rc.right - rc.left, kSizes.at(nRunDpi).cx);
  EXPECT_EQ(rc.bottom - rc.top, kSizes.at(nRunDpi).cy);
  // Off the screen, Wine keeps no pixels to read back.
  EXPECT_LE(rc.right, GetSystemMetrics(SM_CXSCREEN))
      << "a display too small for the window (scripts/test's is 1600x1200)";
  EXPECT_LE(rc.bottom, GetSystemMetrics(SM_CYSCREEN));
}

// Each key's edges scaled from their places at 96 DPI, so that keys which
// meet there meet at every DPI (widths scaled and rounded on their own would
// open gaps at 1.5x).
TEST_F(AtDpiTest, KeysAreScaledEdgeByEdge) {
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    const layout::Rect& k = layout::kKeys[nSlot].rect;
    RECT rc;
    GetWindowRect(hKeyButtons[nSlot], &rc);
    MapWindowPoints(nullptr, hMainWnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(Text(rc), Text({S(k.x), S(k.y), S(k.x + k.w), S(k.y + k.h)}))
        << layout::kKeys[nSlot].label;
  }
}

// The label's ink: whatever in the key, inside its frame, is not the
// button's face. Above 96 DPI it keeps clear of the frame, but for the
// sides of 終わり(Esc), which at 96 fills its key from frame to frame, as it
// always has; and its size is 96 DPI's scaled.
TEST_F(AtDpiTest, EachLabelIsInsideItsKeyInProportion) {
  const Shot shot = TakeShot();
  const uint32_t nFace = Rgb(GetSysColor(COLOR_BTNFACE));
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot) {
    SCOPED_TRACE(layout::kKeys[nSlot].label);
    RECT rc;
    GetWindowRect(hKeyButtons[nSlot], &rc);
    MapWindowPoints(nullptr, hMainWnd, reinterpret_cast<POINT*>(&rc), 2);
    // The frame: from the key's top edge, down its middle, to the face.
    const int x = (rc.left + rc.right) / 2;
    int nFrame = 0;
    while (nFrame < 8 && shot.At(x, rc.top + nFrame) != nFace) ++nFrame;
    ASSERT_LT(nFrame, 8) << "no face colour near the key's edge";
    const RECT rcInside = {rc.left + nFrame, rc.top + nFrame, rc.right - nFrame,
                           rc.bottom - nFrame};
    const RECT ink =
        InkBox(shot, rcInside, [&](uint32_t p) { return p != nFace; });
    ASSERT_LT(ink.left, ink.right) << "no label in " << Text(rcInside);
    Measure("key " + std::to_string(nSlot), ink);
    if (nRunDpi == 96) continue;
    constexpr int kMargin = 1;
    EXPECT_GE(ink.top, rcInside.top + kMargin) << Text(ink);
    EXPECT_LE(ink.bottom, rcInside.bottom - kMargin) << Text(ink);
    if (nSlot == kSlotEnd) continue;
    EXPECT_GE(ink.left, rcInside.left + kMargin) << Text(ink);
    EXPECT_LE(ink.right, rcInside.right - kMargin) << Text(ink);
  }
}

// The white of the texts in each box, inside it clear of its rounded ends
// and outlines, centred across the window, below the band's top.
TEST_F(AtDpiTest, TextsAreCentredInTheirBands) {
  const Shot shot = TakeShot();
  const struct {
    const char* szName;
    const RECT& rcText;
  } kTexts[] = {{"word", kWordText}, {"input", kInputText}};
  for (const auto& t : kTexts) {
    SCOPED_TRACE(t.szName);
    const RECT rcText = {S(t.rcText.left), S(t.rcText.top), S(t.rcText.right),
                         S(t.rcText.bottom)};
    const RECT ink =
        InkBox(shot, rcText, [](uint32_t p) { return p == kWhite; });
    ASSERT_LT(ink.left, ink.right) << "no text";
    EXPECT_GT(ink.left, rcText.left) << Text(ink);
    EXPECT_LT(ink.right, rcText.right) << Text(ink);
    EXPECT_GT(ink.top, rcText.top) << Text(ink);
    EXPECT_LT(ink.bottom, rcText.bottom) << Text(ink);
    EXPECT_NEAR(ink.left + ink.right, shot.nWidth, 3) << Text(ink);
    Measure(t.szName, ink);
  }
}

// The run of colour nColour through (x, y) along the step (dx, dy): where it
// starts and how long it is.
struct ColourRun {
  int nStart, nLength;
};
ColourRun RunThrough(const Shot& shot, int x, int y, int dx, int dy,
                     uint32_t nColour) {
  int nBack = 0, nAhead = 0;
  while (shot.At(x - (nBack + 1) * dx, y - (nBack + 1) * dy) == nColour)
    ++nBack;
  if (shot.At(x, y) != nColour) return {0, 0};
  while (shot.At(x + (nAhead + 1) * dx, y + (nAhead + 1) * dy) == nColour)
    ++nAhead;
  return {(dx ? x : y) - nBack, nBack + 1 + nAhead};
}

// Both boxes' outlines at their edges scaled, as thick as 3 pixels scaled,
// around fills; the corners' rounding scaled too.
TEST_F(AtDpiTest, BoxesOutlinesAndCornersAreScaled) {
  const Shot shot = TakeShot();
  const struct {
    const char* szName;
    const layout::Rect& box;
    uint32_t nOutline, nFill;
  } kBoxes[] = {{"word", layout::kWordBox, kGreen, kBlue},
                {"input", layout::kInputBox, kBlue, kBlack}};
  const int nOutline = S(layout::kBoxOutline);
  for (const auto& b : kBoxes) {
    SCOPED_TRACE(b.szName);
    const int nLeft = S(b.box.x), nTop = S(b.box.y);
    const int nRight = S(b.box.x + b.box.w) - 1;
    const int nBottom = S(b.box.y + b.box.h) - 1;
    // Clear of the corners and of the texts: a quarter in, and the middle.
    const int xAt = S(b.box.x + b.box.w / 8);
    const int yAt = S(b.box.y + b.box.h / 2);
    const struct {
      const char* szSide;
      int x, y, dx, dy, nEdge;
    } kSides[] = {{"top", xAt, nTop, 0, 1, nTop},
                  {"bottom", xAt, nBottom, 0, 1, nBottom},
                  {"left", nLeft, yAt, 1, 0, nLeft},
                  {"right", nRight, yAt, 1, 0, nRight}};
    for (const auto& s : kSides) {
      SCOPED_TRACE(s.szSide);
      const ColourRun run = RunThrough(shot, s.x, s.y, s.dx, s.dy, b.nOutline);
      EXPECT_EQ(run.nLength, nOutline);
      EXPECT_LE(run.nStart, s.nEdge);
      EXPECT_GT(run.nStart + run.nLength, s.nEdge);
    }
    EXPECT_EQ(shot.At(xAt, nTop + nOutline), b.nFill);
    // A tenth of the corner in from the box's corner, inside its bounding
    // rectangle but outside its rounding at any DPI, when the rounding is
    // scaled: one not scaled would put outline or fill there.
    const int nIn = S(layout::kBoxCorner / 10);
    const uint32_t nCornerPixel = shot.At(nLeft + nIn, nTop + nIn);
    EXPECT_NE(nCornerPixel, b.nOutline);
    EXPECT_NE(nCornerPixel, b.nFill);
  }
}

// A picture resource of this module, as pixels.
Shot LoadPicture(const char* szName) {
  HBITMAP hPicture = LoadBitmapA(GetModuleHandleW(nullptr), szName);
  BITMAP bm = {};
  if (!hPicture || !GetObjectW(hPicture, sizeof bm, &bm)) return {};
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdc, hPicture);
  Shot pic = ShotOf(hdc, bm.bmWidth, bm.bmHeight);
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  DeleteObject(hPicture);
  return pic;
}

// The picture where neither the boxes nor the keys cover it: at 96 DPI the
// picture itself and at 192 the one drawn at twice its size, each pixel for
// pixel (a picture stretched to 200 % has pixels of no drawing); between
// them the latter stretched over the whole client, its frame at the
// client's edges and its white inside it.
TEST_F(AtDpiTest, ThePictureIsTheOneDrawnForItsScale) {
  const Shot shot = TakeShot();
  if (nRunDpi == 96 || nRunDpi == 192) {
    const Shot pic =
        LoadPicture(nRunDpi == 96 ? IDB_BACKGROUND : IDB_BACKGROUND_2X);
    ASSERT_EQ(pic.nWidth, shot.nWidth);
    ASSERT_EQ(pic.nHeight, shot.nHeight);
    const RECT rcBoxes = {S(47), S(37), S(473), S(174)};
    const RECT rcKeys = {S(layout::kKeyBlock.x), S(layout::kKeyBlock.y),
                         S(layout::kKeyBlock.x + layout::kKeyBlock.w),
                         S(layout::kKeyBlock.y + layout::kKeyBlock.h)};
    int nDiffering = 0;
    std::string sFirst;
    for (int y = 0; y < shot.nHeight; ++y) {
      for (int x = 0; x < shot.nWidth; ++x) {
        const POINT pt = {x, y};
        if (PtInRect(&rcBoxes, pt) || PtInRect(&rcKeys, pt)) continue;
        if (shot.At(x, y) != pic.At(x, y) && !nDiffering++) {
          sFirst = Text({x, y, x + 1, y + 1});
        }
      }
    }
    EXPECT_EQ(nDiffering, 0) << "first at " << sFirst;
    return;
  }
  const struct {
    int x, y;
    uint32_t nColour;
  } kProbes[] = {{0, 0, kBlack},     {529, 0, kBlack},   {0, 399, kBlack},
                 {529, 399, kBlack}, {265, 12, kWhite},  {265, 388, kWhite},
                 {12, 250, kWhite},  {518, 250, kWhite}, {265, 185, kWhite}};
  for (const auto& p : kProbes) {
    const int x = std::min(S(p.x), shot.nWidth - 1);
    const int y = std::min(S(p.y), shot.nHeight - 1);
    EXPECT_EQ(shot.At(x, y), p.nColour) << Text({x, y, x + 1, y + 1});
  }
}

// A move to a screen of another scale, as the platform tells it: the window
// goes to the suggested place, at its own size for its DPI whatever size is
// suggested, and lays its keys out again.
TEST_F(AtDpiTest, DpiChangedMovesTheWindowAndLaysItOutAgain) {
  RECT rcBefore;
  GetWindowRect(hMainWnd, &rcBefore);
  SetWindowPos(hKeyButtons[0], nullptr, 0, 0, 1, 1, SWP_NOZORDER);
  RECT rcSuggested = {100, 60, 150, 90};
  SendMessageW(hMainWnd, 0x02E0 /* WM_DPICHANGED */,
               MAKEWPARAM(nRunDpi, nRunDpi),
               reinterpret_cast<LPARAM>(&rcSuggested));
  RECT rc;
  GetWindowRect(hMainWnd, &rc);
  EXPECT_EQ(Text(rc), Text({100, 60, 100 + rcBefore.right - rcBefore.left,
                            60 + rcBefore.bottom - rcBefore.top}));
  GetWindowRect(hKeyButtons[0], &rc);
  MapWindowPoints(nullptr, hMainWnd, reinterpret_cast<POINT*>(&rc), 2);
  const layout::Rect& k = layout::kKeys[0].rect;
  EXPECT_EQ(Text(rc), Text({S(k.x), S(k.y), S(k.x + k.w), S(k.y + k.h)}));
  SetWindowPos(hMainWnd, nullptr, rcBefore.left, rcBefore.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

// Run last: what the run at 96 measured, and the others compare with.
TEST_F(AtDpiTest, ZzSizesAreInProportionTo96Dpi) {
  ASSERT_FALSE(measured.empty()) << "run with the tests that measure";
  if (nRunDpi == 96) {
    std::ofstream out(sSizesPath);
    for (const auto& [sName, size] : measured)
      out << sName << '\n' << size.cx << ' ' << size.cy << '\n';
    ASSERT_TRUE(out.good()) << sSizesPath;
    return;
  }
  std::ifstream in(sSizesPath);
  ASSERT_TRUE(in.good()) << "the run at 96 DPI wrote no sizes";
  std::string sName;
  SIZE at96;
  while (std::getline(in, sName) && in >> at96.cx >> at96.cy) {
    in.ignore();
    SCOPED_TRACE(sName);
    ASSERT_EQ(measured.count(sName), 1u);
    const SIZE size = measured[sName];
    // The glyphs' outlines are hinted at each size: a pixel or two either
    // way, and a tenth for the rounding of the font's own sizes.
    EXPECT_NEAR(size.cx, S(at96.cx), 2 + S(at96.cx) / 10) << "width";
    EXPECT_NEAR(size.cy, S(at96.cy), 2 + S(at96.cy) / 10) << "height";
  }
}

// The run at one DPI: this program again, with the prefix's LogPixels set
// to it until the run has ended.
class LogPixels {
 public:
  explicit LogPixels(DWORD dwDpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &hKey_, nullptr);
    DWORD dwSize = sizeof dwOld_;
    bHadOld_ = RegQueryValueExW(hKey_, L"LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&dwOld_),
                                &dwSize) == ERROR_SUCCESS;
    RegSetValueExW(hKey_, L"LogPixels", 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&dwDpi), sizeof dwDpi);
  }
  ~LogPixels() {
    if (bHadOld_) {
      RegSetValueExW(hKey_, L"LogPixels", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&dwOld_), sizeof dwOld_);
    } else {
      RegDeleteValueW(hKey_, L"LogPixels");
    }
    RegCloseKey(hKey_);
  }
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;

 private:
  HKEY hKey_ = nullptr;
  DWORD dwOld_ = 0;
  bool bHadOld_ = false;
};

DWORD RunAtDpi(UINT nDpi, const std::string& sSizes) {
  LogPixels logPixels(nDpi);
  wchar_t wszExe[MAX_PATH];
  GetModuleFileNameW(nullptr, wszExe, MAX_PATH);
  std::wstring wsCommandLine = L"\"" + std::wstring(wszExe) + L"\" --dpi=" +
                               std::to_wstring(nDpi) + L" --sizes=" +
                               std::wstring(sSizes.begin(), sSizes.end()) +
                               L" --gtest_filter=AtDpiTest.*";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(wszExe, &wsCommandLine[0], nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "CreateProcess: " << GetLastError();
    return 1;
  }
  DWORD dwExitCode = STILL_ACTIVE;
  if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(pi.hProcess, &dwExitCode);
  } else {
    TerminateProcess(pi.hProcess, 1);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return dwExitCode;
}

TEST(DpiTest, LaysOutAt96_120_144And192Dpi) {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  const std::string sSizes = std::string(szTemp) + "typing-game-dpi-sizes-" +
                             std::to_string(GetCurrentProcessId()) + ".txt";
  for (UINT nDpi : {96u, 120u, 144u, 192u}) {
    std::fflush(stdout);
    EXPECT_EQ(RunAtDpi(nDpi, sSizes), 0u) << "the run at " << nDpi << " DPI";
  }
  DeleteFileA(sSizes.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--dpi=", 6) == 0) {
      nRunDpi = static_cast<UINT>(std::atoi(argv[i] + 6));
    } else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
      sSizesPath = argv[i] + 8;
    }
  }
  if (nRunDpi) {
    // Aware per monitor, as the program's manifest makes it: where the
    // platform scales windows that are not, it would scale this run's.
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    auto pSetContext =
        reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(GetProcAddress(
            GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (pSetContext) pSetContext(reinterpret_cast<HANDLE>(-4));
  }
  return RUN_ALL_TESTS();
}
