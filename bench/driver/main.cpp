// The benchmark's driver: runs the game and the floor program under Wine on
// the display (one at a time, alternating), types on them through XTEST,
// watches the input band on the screen, runs the in-process paint benchmark,
// and prints one table with the game's figures beside the floor's.
#include <X11/Xlib.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "burst.h"
#include "stats.h"
#include "target.h"
#include "xdrive.h"

namespace bench {
namespace {

const char kUsage[] =
    "usage: bench-driver --game EXE --floor EXE --paint-bench EXE [options]\n"
    "Runs under Wine on $DISPLAY; prints one table.\n"
    "  --smoke                short run: 1 round, 5 keys a series, 1 s burst,\n"
    "                         no extra launches, 10 paint runs; no targets\n"
    "  --rounds N             launches with typing, per program (4)\n"
    "  --keys N               letters timed per series and program (120)\n"
    "  --launches N           further start-up-only launches (6)\n"
    "  --burst-seconds S      (5)\n"
    "  --burst-rate R         keys a second (125)\n"
    "  --paint-runs N         runs of each in-process figure (200)\n"
    "  --failure-shot FILE    save the screen there when something fails\n";

using Ms = std::chrono::duration<double, std::milli>;
const auto kEpoch = xdrive::Clock::now();
double now_ms() { return Ms(xdrive::Clock::now() - kEpoch).count(); }
void sleep_ms(double ms) { std::this_thread::sleep_for(Ms(ms)); }

// Letters are timed against an empty box after at most this many letters,
// so that every letter changes the band (the text is cut at the window's
// edges once it is wider than 530 pixels).
constexpr int kMaxLetters = 20;
// After each timed key: time for the program to finish with it (the game
// repaints 29 buttons on the release) before the next one.
constexpr double kSettleMs = 20;
// The band has settled when it has not changed for this long.
constexpr double kStillMs = 15;
const xdrive::Seconds kKeyTimeout(2);

struct Options {
  std::string game, floor, paint_bench, failure_shot;
  int rounds = 4, keys = 120, launches = 6, paint_runs = 200;
  double burst_seconds = 5, burst_rate = 125;
  bool smoke = false;
};

struct Series {
  std::vector<double> final_ms;  // to the picture the band settles on
  std::vector<double> first_ms;  // to its first change
  int partial = 0;  // letters whose first change was not the final picture
};

struct BurstStats {
  int keys = 0, letters = 0, shown = 0;
  int between = 0;  // pictures that match no reference: half-drawn bands
  double seconds = 0;
  std::vector<double> lags;
  double last_lag = std::nan("");
  double growth_ms = 0;  // lag trend over the whole burst
};

struct Figures {
  std::vector<double> startup, first_sign;
  Series press, tap;
  long peak_kib = 0;
  BurstStats burst;
};

std::uint64_t hash_of(const xdrive::Image& img) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      xdrive::Rgb c = img.at(x, y);
      for (std::uint8_t b : {c.r, c.g, c.b}) h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Types on the program in front, a key at a time, and times the input band.
class Typist {
 public:
  explicit Typist(xdrive::Display& d) : d_(d) {}

  // Taps a key and waits for the band to change; untimed.
  void tap_and_wait(const std::string& keysym) {
    xdrive::Image before = d_.grab(kInputBand);
    d_.tap(keysym);
    if (!d_.wait_change(kInputBand, before, kKeyTimeout))
      throw Failure("no change in the input band after " + keysym);
    sleep_ms(kSettleMs);
  }

  // Times one letter from the key press to the picture the band settles on,
  // and to its first change (Wine may put a half-drawn band on the screen
  // first). With `tap`, the release goes out right after the press, as in
  // fast typing; otherwise only once the band has settled.
  void time_letter(Series& series, bool tap) {
    if (letters_ == kMaxLetters) empty();
    const std::string key(1, char('a' + letter_(rng_)));
    xdrive::Image before = d_.grab(kInputBand), last;
    const double t0 = now_ms();
    d_.key(key, true);
    if (tap) d_.key(key, false);
    const double end = t0 + kKeyTimeout.count() * 1000;
    do {
      last = d_.grab(kInputBand);
    } while (last == before && now_ms() < end);
    if (last == before) throw Failure("letter " + key + " did not show");
    const double first = now_ms();
    double settled = first;
    for (double t = first; t - settled < kStillMs && t < end; t = now_ms()) {
      xdrive::Image img = d_.grab(kInputBand);
      if (img != last) last = std::move(img), settled = now_ms();
    }
    if (!tap) d_.key(key, false);
    series.first_ms.push_back(first - t0);
    series.final_ms.push_back(settled - t0);
    series.partial += settled != first;
    sleep_ms(kSettleMs);
    ++letters_;
  }

  void empty() {
    if (letters_ > 0) tap_and_wait("BackSpace");
    letters_ = 0;
  }

 private:
  xdrive::Display& d_;
  int letters_ = 0;
  std::mt19937 rng_{6};
  std::uniform_int_distribution<int> letter_{0, 25};
};

BurstStats run_burst(xdrive::Display& d, Typist& typist, double seconds,
                     double rate) {
  const std::string segment = "thequickbrownfoxjump";
  const int length = int(segment.size());
  typist.empty();
  // The references: the band after each letter of the segment.
  std::map<std::uint64_t, int> letters_of;
  letters_of[hash_of(d.grab(kInputBand))] = 0;
  for (int i = 0; i < length; ++i) {
    typist.tap_and_wait(std::string(1, segment[i]));
    letters_of.emplace(hash_of(d.grab(kInputBand)), i + 1);
  }
  if (int(letters_of.size()) != length + 1)
    throw Failure(
        "the burst's segment does not look different after each "
        "letter");
  typist.tap_and_wait("BackSpace");

  // Whole segments and their Backspaces, ending on a segment's last letter.
  const int per_segment = length + 1;
  const int segments =
      std::max(1, int(std::ceil(seconds * rate / per_segment)));
  std::vector<BurstKey> keys;
  for (int s = 0; s < segments; ++s)
    for (int p = 1; p <= per_segment; ++p)
      keys.push_back({0, s, p == per_segment ? 0 : p});
  keys.pop_back();

  // A second connection watches the band while this one types.
  std::atomic<bool> stop{false};
  std::atomic<int> showing{0};
  std::vector<BurstFrame> frames;
  frames.reserve(1 << 16);
  std::thread watcher([&] {
    xdrive::Display w;
    std::uint64_t last = 0;
    while (!stop) {
      xdrive::Image img = w.grab(kInputBand);
      const double t = now_ms();
      std::uint64_t h = hash_of(img);
      if (h == last) continue;
      last = h;
      auto it = letters_of.find(h);
      frames.push_back({t, it == letters_of.end() ? -1 : it->second});
      showing = frames.back().letters;
    }
  });
  sleep_ms(50);
  const double start = now_ms(), interval = 1000 / rate;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    sleep_ms(start + i * interval - now_ms());
    keys[i].sent_ms = now_ms();
    const std::string key = keys[i].position
                                ? std::string(1, segment[keys[i].position - 1])
                                : "BackSpace";
    d.tap(key);
  }
  xdrive::poll([&] { return showing == length; }, kKeyTimeout,
               xdrive::Seconds(0.001));
  sleep_ms(50);
  stop = true;
  watcher.join();

  BurstStats b;
  b.keys = int(keys.size());
  b.seconds = (keys.back().sent_ms - keys.front().sent_ms) / 1000;
  for (const BurstFrame& f : frames) b.between += f.letters < 0;
  std::vector<BurstKeyResult> r = analyse_burst(keys, frames);
  std::vector<double> sent;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].position == 0) continue;
    ++b.letters;
    if (!r[i].shown) continue;
    ++b.shown;
    b.lags.push_back(r[i].lag_ms);
    sent.push_back(keys[i].sent_ms / 1000);
  }
  if (r.back().shown) b.last_lag = r.back().lag_ms;
  b.growth_ms = slope(sent, b.lags) * b.seconds;
  return b;
}

struct PaintFigure {
  double median = std::nan(""), p95 = std::nan("");
};

std::map<std::string, PaintFigure> run_paint_bench(const Options& o) {
  std::string cmd = "wine '" + o.paint_bench + "' --iterations " +
                    std::to_string(o.paint_runs) + " 2>/dev/null </dev/null";
  std::map<std::string, PaintFigure> out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) throw Failure("cannot run the paint benchmark");
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    char name[128];
    PaintFigure f;
    if (std::sscanf(line, "%127s %lf %lf", name, &f.median, &f.p95) == 3)
      out[name] = f;
  }
  if (out.empty()) throw Failure("the paint benchmark printed nothing");
  return out;
}

// --- The table --------------------------------------------------------------

std::string fixed(double v, int digits) {
  if (std::isnan(v)) return "-";
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", digits, v);
  return s;
}

std::string ratio(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || b == 0) return "-";
  return fixed(a / b, 2) + "x";
}

class Table {
 public:
  explicit Table(bool judge) : judge_(judge) {}

  void heading(const std::string& text) { std::printf("%s\n", text.c_str()); }

  // A row; `met` empty when the row has no target.
  void row(const std::string& what, const std::string& game,
           const std::string& floor, const std::string& ratio,
           const std::string& target = "", std::optional<bool> met = {}) {
    std::string verdict;
    if (met) {
      if (!judge_) {
        verdict = "(smoke)";
      } else {
        verdict = *met ? "met" : "MISSED";
        if (!*met) missed_.push_back(what);
      }
    }
    std::printf("  %-40s %12s %12s %8s  %-18s %s\n", what.c_str(), game.c_str(),
                floor.c_str(), ratio.c_str(), target.c_str(), verdict.c_str());
  }

  const std::vector<std::string>& missed() const { return missed_; }

 private:
  bool judge_;
  std::vector<std::string> missed_;
};

std::string first_line_of(const std::string& cmd) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  char line[256] = "";
  if (!pipe || !std::fgets(line, sizeof line, pipe.get())) return "?";
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string cpu_model() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0)
      return line.substr(line.find(':') + 2);
  return "?";
}

void print_table(const Options& o, const Figures& g, const Figures& f,
                 const std::map<std::string, PaintFigure>& paint) {
  Table t(!o.smoke);
  auto ms = [](double v) { return fixed(v, 2) + " ms"; };
  std::printf("\nTyping game against the floor program%s\n",
              o.smoke ? " (smoke run: the figures are not judged)" : "");
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  std::printf(
      "Machine: %s, %u threads, load %.1f; %s; %s\n", cpu_model().c_str(),
      std::thread::hardware_concurrency(), load,
      first_line_of("wine --version 2>/dev/null").c_str(),
      first_line_of("dpkg-query -W -f='Xvfb ${Version}' xvfb 2>/dev/null")
          .c_str());
  std::printf("  %-40s %12s %12s %8s  %-18s %s\n", "", "game", "floor", "ratio",
              "target", "");

  const double target_ms = 8.3;
  for (auto [label, gs, fs] :
       {std::tuple{"key held down", &g.press, &f.press},
        std::tuple{"press and release together", &g.tap, &f.tap}}) {
    t.heading("Keystroke to pixels, " + std::string(label) + " (" +
              std::to_string(gs->final_ms.size()) + " and " +
              std::to_string(fs->final_ms.size()) + " letters)");
    const auto &gv = gs->final_ms, &fv = fs->final_ms;
    t.row("median", ms(median(gv)), ms(median(fv)),
          ratio(median(gv), median(fv)));
    t.row("95th percentile", ms(p95(gv)), ms(p95(fv)), ratio(p95(gv), p95(fv)),
          "<= 8.3 ms", p95(gv) <= target_ms);
    t.row("median to the first change", ms(median(gs->first_ms)),
          ms(median(fs->first_ms)), "");
    t.row("letters first shown half-drawn", std::to_string(gs->partial),
          std::to_string(fs->partial), "");
  }

  t.heading("Start-up, launch to first paint on the screen (" +
            std::to_string(g.startup.size()) + " and " +
            std::to_string(f.startup.size()) + " launches)");
  double gs = median(g.startup), fs = median(f.startup);
  t.row("median, to the complete picture", fixed(gs, 1) + " ms",
        fixed(fs, 1) + " ms", ratio(gs, fs), "<= 1.1x floor", gs <= 1.1 * fs);
  gs = median(g.first_sign), fs = median(f.first_sign);
  t.row("median, to its first sign", fixed(gs, 1) + " ms", fixed(fs, 1) + " ms",
        ratio(gs, fs));

  t.heading("Peak resident memory of the process (VmHWM)");
  double gm = g.peak_kib / 1024.0, fm = f.peak_kib / 1024.0;
  t.row("largest over the typing rounds", fixed(gm, 1) + " MiB",
        fixed(fm, 1) + " MiB", ratio(gm, fm), "<= 1.2x floor", gm <= 1.2 * fm);

  const BurstStats &gb = g.burst, &fb = f.burst;
  t.heading("Burst: " + std::to_string(gb.keys) + " keys, " +
            fixed(gb.keys / std::max(gb.seconds, 1e-9), 0) + " a second for " +
            fixed(gb.seconds, 1) + " s (letters, Backspace after each 20)");
  auto shown = [](const BurstStats& b) {
    return std::to_string(b.shown) + "/" + std::to_string(b.letters);
  };
  t.row("letters shown", shown(gb), shown(fb), "", "all",
        gb.shown == gb.letters && gb.letters > 0);
  t.row("half-drawn pictures seen", std::to_string(gb.between),
        std::to_string(fb.between), "");
  t.row("lag median", ms(median(gb.lags)), ms(median(fb.lags)),
        ratio(median(gb.lags), median(fb.lags)));
  t.row("lag 95th percentile", ms(p95(gb.lags)), ms(p95(fb.lags)),
        ratio(p95(gb.lags), p95(fb.lags)));
  t.row("lag of the last letter", ms(gb.last_lag), ms(fb.last_lag), "",
        "<= tap p95 " + fixed(p95(g.tap.final_ms), 2),
        gb.last_lag <= p95(g.tap.final_ms));
  t.row("lag trend over the burst", ms(gb.growth_ms), ms(fb.growth_ms), "",
        "< 1 ms growth", gb.growth_ms < 1.0);

  t.heading("In-process, median (95th percentile) in microseconds");
  auto us = [&](const char* name) {
    auto it = paint.find(name);
    if (it == paint.end()) return std::string("-");
    return fixed(it->second.median, 0) + " (" + fixed(it->second.p95, 0) + ")";
  };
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

  if (o.smoke) {
    std::printf("Smoke run done: no target judged.\n");
  } else if (t.missed().empty()) {
    std::printf("All targets met.\n");
  } else {
    std::printf("Targets missed:");
    for (const std::string& m : t.missed()) std::printf(" [%s]", m.c_str());
    std::printf("\n");
  }
}

// --- The run ----------------------------------------------------------------

void type_round(xdrive::Display& d, const Target& target, Figures& fig,
                int letters, std::optional<std::pair<double, double>> burst) {
  Process p(target, d, xdrive::Seconds(60));
  fig.startup.push_back(p.startup_ms());
  fig.first_sign.push_back(p.first_sign_ms());
  Typist typist(d);
  for (const std::string& k : target.start_keys) typist.tap_and_wait(k);
  for (int i = 0; i < letters; ++i) typist.time_letter(fig.press, false);
  typist.empty();
  for (int i = 0; i < letters; ++i) typist.time_letter(fig.tap, true);
  if (burst) fig.burst = run_burst(d, typist, burst->first, burst->second);
  fig.peak_kib = std::max(fig.peak_kib, p.peak_rss_kib());
}

int run(const Options& o) {
  XInitThreads();
  xdrive::Display d;
  const Target game{
      "game",
      o.game,
      facts::kTitle,
      // the word box's fill and the input box's
      {{80, 70, rgb(facts::kWordFill)}, {100, 165, rgb(facts::kInputFill)}},
      {"space"}};
  const Target floor{"floor",
                     o.floor,
                     "Typing floor",
                     {{20, 20, {255, 255, 255}}, {100, 165, {0, 0, 0}}},
                     {}};
  // No window manager: the keys go to the window under the pointer, away
  // from the game's buttons.
  d.move(kWindowX + 265, kWindowY + 360);

  try {
    Figures g, f;
    std::fprintf(stderr, "bench: warming up\n");
    { Process warm(game, d, xdrive::Seconds(120)); }
    { Process warm(floor, d, xdrive::Seconds(120)); }

    const int rounds = std::max(1, o.rounds);
    for (int r = 0; r < rounds; ++r) {
      const int letters = (o.keys * (r + 1)) / rounds - (o.keys * r) / rounds;
      std::optional<std::pair<double, double>> burst;
      if (r == rounds - 1) burst = {{o.burst_seconds, o.burst_rate}};
      std::fprintf(stderr, "bench: round %d of %d\n", r + 1, rounds);
      type_round(d, game, g, letters, burst);
      type_round(d, floor, f, letters, burst);
    }
    for (int i = 0; i < o.launches; ++i) {
      const Target& t = i % 2 ? floor : game;
      Process p(t, d, xdrive::Seconds(60));
      (i % 2 ? f : g).startup.push_back(p.startup_ms());
      (i % 2 ? f : g).first_sign.push_back(p.first_sign_ms());
    }
    std::fprintf(stderr, "bench: in-process figures\n");
    auto paint = run_paint_bench(o);
    print_table(o, g, f, paint);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "bench: " << e.what() << "\n";
    if (!o.failure_shot.empty()) {
      try {
        d.grab(d.screen()).save_png(o.failure_shot);
        std::cerr << "bench: the screen is in " << o.failure_shot << "\n";
      } catch (const std::exception&) {
      }
    }
    return 1;
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::Options o;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(a);
        return argv[++i];
      };
      if (a == "--game")
        o.game = value();
      else if (a == "--floor")
        o.floor = value();
      else if (a == "--paint-bench")
        o.paint_bench = value();
      else if (a == "--failure-shot")
        o.failure_shot = value();
      else if (a == "--rounds")
        o.rounds = std::stoi(value());
      else if (a == "--keys")
        o.keys = std::stoi(value());
      else if (a == "--launches")
        o.launches = std::stoi(value());
      else if (a == "--paint-runs")
        o.paint_runs = std::stoi(value());
      else if (a == "--burst-seconds")
        o.burst_seconds = std::stod(value());
      else if (a == "--burst-rate")
        o.burst_rate = std::stod(value());
      else if (a == "--smoke") {
        o.smoke = true;
        o.rounds = 1, o.keys = 5, o.launches = 0, o.paint_runs = 10;
        o.burst_seconds = 1;
      } else if (a == "--help" || a == "-h") {
        std::cout << bench::kUsage;
        return 0;
      } else {
        throw std::invalid_argument(a);
      }
    }
  } catch (const std::exception&) {
    std::cerr << bench::kUsage;
    return 2;
  }
  if (o.game.empty() || o.floor.empty() || o.paint_bench.empty()) {
    std::cerr << bench::kUsage;
    return 2;
  }
  return bench::run(o);
}
