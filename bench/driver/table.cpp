/*
 * Prints the report from top to bottom: machine, keystrokes, start-up, memory, burst, in-process
 * figures and a closing verdict. Each row is written to stdout at once, and the Table keeps only
 * the names of rows that missed their target, which the last lines read back. So the verdict must
 * come after all judged rows. Missed targets are reported as text only; the driver's exit code
 * does not depend on them.
 */
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "format.h"
#include "machine.h"
#include "stats.h"

namespace bench {

void Table::heading(const std::string& text) {
  std::printf("%s\n", text.c_str());
}

// A row without a goal leaves its last two columns blank. In a smoke run a goal's text is still
// printed, but its verdict is "(smoke)" and nothing is added to the missed list.
void Table::row(const std::string& what, const std::string& game,
                const std::string& floor, const std::string& ratio,
                const std::optional<Goal>& goal) {
  std::string verdict;
  if (goal) {
    if (!judge_) {
      verdict = "(smoke)";
    } else {
      verdict = goal->met ? "met" : "MISSED";
      if (!goal->met) missed_.push_back(what);
    }
  }
  // The widths are minimums and match the column titles in print_table; change both together.
  // Longer text is not cut but pushes the rest of its row to the right.
  std::printf("  %-40s %12s %12s %8s  %-18s %s\n", what.c_str(), game.c_str(),
              floor.c_str(), ratio.c_str(), goal ? goal->text.c_str() : "",
              verdict.c_str());
}

void print_table(bool smoke, const Figures& g, const Figures& f,
                 const PaintFigures& paint) {
  Table t(!smoke);
  auto ms = [](double v) { return fixed(v, 2) + " ms"; };
  std::printf("\nTyping game against the floor program%s\n",
              smoke ? " (smoke run: the figures are not judged)" : "");
  std::printf("Machine: %s\n", machine_description().c_str());
  std::printf("  %-40s %12s %12s %8s  %-18s %s\n", "", "game", "floor", "ratio",
              "target", "");

  // Both series get the same four rows, so their labels repeat and a missed "95th percentile" does
  // not tell in the closing list which series it came from.
  for (auto [label, gs, fs] :
       {std::tuple{"key held down", &g.press, &f.press},
        std::tuple{"press and release together", &g.tap, &f.tap}}) {
    t.heading("Keystroke to pixels, " + std::string(label) + " (" +
              std::to_string(gs->final_ms.size()) + " and " +
              std::to_string(fs->final_ms.size()) + " letters)");
    const auto &gv = gs->final_ms, &fv = fs->final_ms;
    t.row("median", ms(median(gv)), ms(median(fv)),
          ratio(median(gv), median(fv)));
    // The ratio is for reading only; the target is an absolute bound on the game's own figure.
    t.row("95th percentile", ms(p95(gv)), ms(p95(fv)), ratio(p95(gv), p95(fv)),
          keystroke_p95(p95(gv)));
    t.row("median to the first change", ms(median(gs->first_ms)),
          ms(median(fs->first_ms)), "");
    t.row("letters first shown half-drawn", std::to_string(gs->partial),
          std::to_string(fs->partial), "");
  }

  t.heading("Start-up, launch to first paint on the screen (" +
            std::to_string(g.startup.size()) + " and " +
            std::to_string(f.startup.size()) + " launches)");
  // These two are used again for the first sign below, so the start-up target has to be judged
  // before they are overwritten.
  double gs = median(g.startup), fs = median(f.startup);
  t.row("median, to the complete picture", fixed(gs, 1) + " ms",
        fixed(fs, 1) + " ms", ratio(gs, fs), startup(gs, fs));
  gs = median(g.first_sign), fs = median(f.first_sign);
  t.row("median, to its first sign", fixed(gs, 1) + " ms", fixed(fs, 1) + " ms",
        ratio(gs, fs));

  t.heading("Peak resident memory of the process (VmHWM)");
  // The peaks are in KiB: 51200 is shown as 50.0 MiB.
  double gm = g.peak_kib / 1024.0, fm = f.peak_kib / 1024.0;
  t.row("largest over the typing rounds", fixed(gm, 1) + " MiB",
        fixed(fm, 1) + " MiB", ratio(gm, fm), peak_memory(gm, fm));

  const BurstStats &gb = g.burst, &fb = f.burst;
  // The heading describes the game's burst, with the rate reached rather than the one asked for:
  // 629 keys over 5.024 s is about 125. The lower bound avoids a division by zero when only one
  // key was sent and the span is 0.
  t.heading("Burst: " + std::to_string(gb.keys) + " keys, " +
            fixed(gb.keys / std::max(gb.seconds, 1e-9), 0) + " a second for " +
            fixed(gb.seconds, 1) + " s (letters, Backspace after each 20)");
  auto shown = [](const BurstStats& b) {
    return std::to_string(b.shown) + "/" + std::to_string(b.letters);
  };
  t.row("letters shown", shown(gb), shown(fb), "",
        burst_shown(gb.shown, gb.letters));
  t.row("half-drawn pictures seen", std::to_string(gb.between),
        std::to_string(fb.between), "");
  t.row("lag median", ms(median(gb.lags)), ms(median(fb.lags)),
        ratio(median(gb.lags), median(fb.lags)));
  t.row("lag 95th percentile", ms(p95(gb.lags)), ms(p95(fb.lags)),
        ratio(p95(gb.lags), p95(fb.lags)));
  // Judged against the game's own letters typed with press and release together, since the burst
  // taps its keys in the same way. The floor's lag is shown for comparison only.
  t.row("lag of the last letter", ms(gb.last_lag), ms(fb.last_lag), "",
        burst_last_lag(gb.last_lag, p95(g.tap.final_ms)));
  t.row("lag trend over the burst", ms(gb.growth_ms), ms(fb.growth_ms), "",
        burst_growth(gb.growth_ms));

  t.heading("In-process, median (95th percentile) in microseconds");
  // The names must match those the paint benchmark prints. One it did not print shows as "-" and
  // does not stop the table.
  auto us = [&](const char* name) {
    auto it = paint.find(name);
    if (it == paint.end()) return std::string("-");
    return fixed(it->second.median, 0) + " (" + fixed(it->second.p95, 0) + ")";
  };
  // The bare median for the ratios. A missing figure is NaN, not 0, so it cannot pass for a very
  // fast one.
  auto med = [&](const char* name) {
    auto it = paint.find(name);
    return it == paint.end() ? std::nan("") : it->second.median;
  };
  t.row("paint of the input band", us("band_paint"), us("floor_band_paint"),
        ratio(med("band_paint"), med("floor_band_paint")));
  t.row("paint of the whole window", us("window_paint"), "", "");
  t.row("  of it, the main window alone", us("window_paint_main_only"), "", "");
  t.row("typed letter handled and painted", us("keystroke"),
        us("floor_keystroke"), ratio(med("keystroke"), med("floor_keystroke")));
  t.row("key release handled", us("key_release"), "-", "");
  t.row("the 30 key buttons created", us("key_buttons_created"), "-", "");
  // A row rather than a heading, so that it lines up with the indented rows around it.
  t.row("Parts of them:", "", "", "");
  t.row("  LoadBitmapA of the picture", us("load_bitmap"), "", "");
  t.row("  font made and selected", us("font_made_and_selected"), "", "");
  t.row("  the two boxes (RoundRect, 3 px pens)", us("box_outlines"), "", "");
  t.row("  the two texts (DrawTextW)", us("box_texts"), "", "");
  t.row("  band not erased first", us("band_paint_no_erase"), "", "");
  t.row("  29 BM_SETSTATE of a key release", us("release_buttons"), "", "");
  t.row("  the same, buttons not repainting", us("release_buttons_unpainted"),
        "", "");
  t.row("  one BM_SETSTATE of a typed letter", us("press_button"), "", "");
  t.row("  MessageBeep(50)", us("beep"), "", "");

  // Has to be tested first: a smoke run never adds to the missed list, so the next branch would
  // claim that all targets were met.
  if (smoke) {
    std::printf("Smoke run done: no target judged.\n");
  } else if (t.missed().empty()) {
    std::printf("All targets met.\n");
  } else {
    std::printf("Targets missed:");
    for (const std::string& m : t.missed()) std::printf(" [%s]", m.c_str());
    std::printf("\n");
  }
}

}  // namespace bench
