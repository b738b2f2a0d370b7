// In-process costs of the game's painting and of its handling of a key, set
// beside the floor window's. Each figure is the time of one call sequence,
// taken with QueryPerformanceCounter and closed with GdiFlush, over many
// runs. Prints one line per figure: name, median and 95th percentile in
// microseconds, and the number of runs.
// usage: paint-bench [--iterations N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cp932_text.h"
#include "floor_window.h"
#include "key_buttons.h"
#include "main_window.h"
#include "main_window_paint.h"
#include "resource.h"
#include "stats.h"
#include "support/message_pump.h"
#include "window_layout.h"

namespace {

// The boxes' face, as the paint hands it to the platform.
const wchar_t* FaceName() {
  static const std::wstring wsFaceName = WideFromCp932(szFaceName);
  return wsFaceName.c_str();
}

struct Timer {
  int nRuns;
  LARGE_INTEGER nFrequency;

  // Runs prepare (untimed), then body (timed, closed with GdiFlush), then
  // finish (untimed), nRuns times, and prints the figure.
  void Measure(const char* szName, const std::function<void()>& body,
               const std::function<void()>& prepare = {},
               const std::function<void()>& finish = {}) {
    std::vector<double> v;
    for (int i = 0; i < nRuns; ++i) {
      // Whatever is queued goes first, so that it cannot take the paint
      // that prepare asks for.
      PumpMessages();
      if (prepare) prepare();
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      body();
      GdiFlush();
      QueryPerformanceCounter(&t1);
      if (finish) finish();
      v.push_back(1e6 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                  static_cast<double>(nFrequency.QuadPart));
    }
    std::printf("%s\t%.1f\t%.1f\t%d\n", szName, bench::median(v), bench::p95(v),
                nRuns);
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Timer timer{200, {}};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
      timer.nRuns = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: paint-bench [--iterations N]\n");
      return 2;
    }
  }
  QueryPerformanceFrequency(&timer.nFrequency);
  hInst = GetModuleHandleW(nullptr);

  // The floor first, alone on the screen, then hidden.
  HWND hFloor = CreateFloorWindow(hInst);
  PumpMessages();
  std::size_t nFloorLength = 0;
  timer.Measure(
      "floor_band_paint", [&] { UpdateWindow(hFloor); },
      [&] { InvalidateRect(hFloor, &rcFloorBand, FALSE); });
  timer.Measure(
      "floor_keystroke",
      [&] {
        SendMessageW(hFloor, WM_CHAR, 'a' + nFloorLength % 26, 0);
        UpdateWindow(hFloor);
        ++nFloorLength;
      },
      [&] {
        if (nFloorLength < 20) return;
        SendMessageW(hFloor, WM_CHAR, '\b', 0);
        UpdateWindow(hFloor);
        nFloorLength = 0;
      });
  ShowWindow(hFloor, SW_HIDE);
  PumpMessages();

  // The game's window, as the program makes it, with a game started and a
  // few letters typed.
  RegisterMainClass(hInst, szClassType);
  hMainWnd = CreateMainWindow(hInst, szClassType);
  if (!hMainWnd) {
    std::fprintf(stderr, "paint-bench: no main window\n");
    return 1;
  }
  for (char c : std::string(" typing")) SendMessageW(hMainWnd, WM_CHAR, c, 0);
  UpdateWindow(hMainWnd);
  PumpMessages();

  timer.Measure(
      "band_paint", [] { UpdateWindow(hMainWnd); },
      [] { InvalidateRect(hMainWnd, &rcInputBand, TRUE); });
  timer.Measure(
      "band_paint_no_erase", [] { UpdateWindow(hMainWnd); },
      [] { InvalidateRect(hMainWnd, &rcInputBand, FALSE); });
  timer.Measure(
      "window_paint_main_only", [] { UpdateWindow(hMainWnd); },
      [] {
        RedrawWindow(hMainWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
      });
  timer.Measure("window_paint", [] {
    RedrawWindow(hMainWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  timer.Measure("load_bitmap",
                [] { DeleteObject(LoadBitmapA(hInst, IDB_BACKGROUND)); });
  // Drawing as the paint draws, on a DC clipped to the input band.
  HDC hdc = GetDC(hMainWnd);
  IntersectClipRect(hdc, rcInputBand.left, rcInputBand.top, rcInputBand.right,
                    rcInputBand.bottom);
  auto colour = [](const layout::Colour& c) { return RGB(c.r, c.g, c.b); };
  auto box = [](HDC hdc, const layout::Rect& r) {
    RoundRect(hdc, r.x, r.y, r.x + r.w, r.y + r.h, layout::kBoxCorner,
              layout::kBoxCorner);
  };
  HPEN hGreenPen =
      CreatePen(PS_SOLID, layout::kBoxOutline, colour(layout::kWordOutline));
  HPEN hBluePen =
      CreatePen(PS_SOLID, layout::kBoxOutline, colour(layout::kInputOutline));
  HBRUSH hBlueBrush = CreateSolidBrush(colour(layout::kWordFill));
  HBRUSH hBlackBrush = CreateSolidBrush(colour(layout::kInputFill));
  timer.Measure("box_outlines", [=] {
    SelectObject(hdc, hBlueBrush);
    SelectObject(hdc, hGreenPen);
    box(hdc, layout::kWordBox);
    SelectObject(hdc, hBluePen);
    SelectObject(hdc, hBlackBrush);
    box(hdc, layout::kInputBox);
  });
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  for (HGDIOBJ h : {HGDIOBJ(hGreenPen), HGDIOBJ(hBluePen), HGDIOBJ(hBlueBrush),
                    HGDIOBJ(hBlackBrush)})
    DeleteObject(h);
  HFONT hFont = CreateFontW(layout::kTextHeight, 0, 0, 0, FW_DONTCARE, FALSE,
                            FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, FaceName());
  HGDIOBJ hOldFont = SelectObject(hdc, hFont);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, colour(layout::kTextColour));
  timer.Measure("box_texts", [hdc] {
    RECT rcWord = rcWordBand, rcInput = rcInputBand;
    DrawTextW(hdc, L"問題", -1, &rcWord, DT_CENTER);
    DrawTextW(hdc, L"typing", -1, &rcInput, DT_CENTER);
  });
  SelectObject(hdc, hOldFont);
  DeleteObject(hFont);
  timer.Measure("font_made_and_selected", [hdc] {
    HFONT hFont = CreateFontW(
        layout::kTextHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
        SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FaceName());
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
  });
  ReleaseDC(hMainWnd, hdc);
  timer.Measure("release_buttons", [] { ReleaseKeyButtons(); });
  // The same 29 messages with the main window's redrawing turned off: what
  // the messages cost without the buttons repainting themselves.
  timer.Measure(
      "release_buttons_unpainted", [] { ReleaseKeyButtons(); },
      [] { SendMessageW(hMainWnd, WM_SETREDRAW, FALSE, 0); },
      [] { SendMessageW(hMainWnd, WM_SETREDRAW, TRUE, 0); });
  timer.Measure(
      "press_button", [] { PressKeyButton(10); }, {},
      [] { ReleaseKeyButtons(); });
  timer.Measure("beep", [] { MessageBeep(50); });

  std::size_t nTyped = 0;
  timer.Measure(
      "keystroke",
      [&] {
        SendMessageW(hMainWnd, WM_CHAR, 'a' + nTyped++ % 26, 0);
        UpdateWindow(hMainWnd);
      },
      [] {
        // Short texts, as a player's are: every letter changes the band.
        if (std::strlen(playState.szInput) < 20) return;
        SendMessageW(hMainWnd, WM_CHAR, '\b', 0);
        UpdateWindow(hMainWnd);
      });
  timer.Measure("key_release",
                [] { SendMessageW(hMainWnd, WM_KEYUP, 'A', 0xC01E0001); });

  // The 30 buttons that the window's creation makes, here on a hidden parent
  // of a plain class and into a table of their own.
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = hInst;
  wc.lpszClassName = L"PaintBenchParent";
  RegisterClassW(&wc);
  HWND hParent = nullptr, hTable[kKeyCount];
  timer.Measure(
      "key_buttons_created", [&] { CreateKeyButtons(hParent, hInst, hTable); },
      [&] {
        hParent = CreateWindowExW(0, L"PaintBenchParent", L"", WS_POPUP,
                                  layout::kWindow.x, layout::kWindow.y,
                                  layout::kWindow.w, layout::kWindow.h, nullptr,
                                  nullptr, hInst, nullptr);
      },
      [&] { DestroyWindow(hParent); });
  return 0;
}
