// The game played the way a person plays it: the real program under Wine on
// a private X display, keys and clicks sent through XTEST, and the screen's
// pixels read back, through the screen driver (screen_driver.h, which says
// what the environment must hold). Each test starts the program afresh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "screen_driver.h"
#include "xdrive.h"

namespace e2e {
namespace {

// How many pixels of the shot differ from the picture outside the boxes
// (47,37)-(473,174) and the keyboard, scaled; the first described.
int differing(const Image& shot, const Image& picture, std::string& first) {
  const Rect boxes = client({47, 37, 426, 137}),
             keyboard = client(layout::kKeyBlock);
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      if (boxes.contains(x, y) || keyboard.contains(x, y)) continue;
      if (shot.at(x, y) != picture.at(x, y) && !n++)
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                shot.at(x, y).hex() + ", not " + picture.at(x, y).hex();
    }
  return n;
}

TEST_F(Game, FirstPaintShowsThePictureTheBoxesTheirTextsAndTheKeys) {
  EXPECT_EQ(window_, kWindow);
  const Image shot = grab({0, 0, kWindow.w, kWindow.h});
  const Image& picture = Game::picture();
  ASSERT_EQ(picture.width(), kWindow.w);
  ASSERT_EQ(picture.height(), kWindow.h);

  // The picture everywhere but under the boxes and the keyboard.
  std::string first;
  EXPECT_EQ(differing(shot, picture, first), 0) << "first: " << first;

  struct Probe {
    int x, y;
    Rgb colour;
    const char* what;
  };
  const Probe probes[] = {
      {80, 70, kBlue, "word box fill, left"},
      {440, 70, kBlue, "word box fill, right"},
      {265, 40, kGreen, "word box outline, top"},
      {265, 99, kGreen, "word box outline, bottom"},
      {50, 70, kGreen, "word box outline, left"},
      {469, 70, kGreen, "word box outline, right"},
      {80, 140, kBlack, "input box fill, left"},
      {440, 140, kBlack, "input box fill, right"},
      {265, 110, kBlue, "input box outline, top"},
      {265, 169, kBlue, "input box outline, bottom"},
      {50, 140, kBlue, "input box outline, left"},
      {469, 140, kBlue, "input box outline, right"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(shot.at(p.x, p.y).hex(), p.colour.hex()) << p.what;

  // "問題" and "スペースで始めます" in white, each centred on x 265 with
  // its top at the top of its band; full-height strokes say they are
  // drawn as Japanese characters, and the widths as two and nine of them.
  struct Text {
    Rect region;
    int top, min_width, max_width;
    const char* what;
  };
  const Text texts[] = {{kWordText, 50, 55, 95, "title"},
                        {kInputText, 120, 270, 370, "start prompt"}};
  for (const Text& t : texts) {
    Rect b = text_bounds(t.region);
    EXPECT_NEAR(b.x + b.w / 2.0, 265, 3) << t.what;
    EXPECT_GE(b.y, t.top) << t.what;
    EXPECT_LE(b.y, t.top + 8) << t.what;
    EXPECT_GE(b.h, 28) << t.what;
    EXPECT_GE(b.w, t.min_width) << t.what;
    EXPECT_LE(b.w, t.max_width) << t.what;
  }

  // Every key drawn, with its label; the Japanese labels in real glyphs,
  // not the empty boxes of a font without them.
  for (int s = 0; s < 30; ++s) {
    const Key& k = kKeys[s];
    EXPECT_NE(shot.crop(k.rect), picture.crop(k.rect)) << k.label;
    const Image label = shot.crop(inset(k.rect, 4));
    EXPECT_GT(label.count(is_dark), 5) << k.label;
    if (s >= kSpace && s != kBakSps) {
      EXPECT_EQ(e2e::count_hollow_boxes(label), 0)
          << k.label << ": boxes for missing glyphs";
    }
  }
}

// On a scaled desktop the game draws itself at the desktop's scale, and the
// platform stretches nothing: at 200 % the picture, where nothing covers it,
// is the one drawn at that size pixel for pixel (the one for 100 % doubled
// is not), and at any scale each box's outline, up and down the box, meets
// the picture and the fill with no blend between, as thick as 3 pixels
// scaled (a window stretched with smoothing blends every edge); and the
// letters on the keys are drawn at the scale too (a font left at its size
// at 100 % has letters 10 pixels tall at any scale, spaced out).
TEST_F(Game, AtTheDesktopsScaleTheWindowIsDrawnSharpNotStretched) {
  if (game_driver::game_dpi() == 96)
    GTEST_SKIP() << "at 100 % the first paint's test holds every pixel";
  EXPECT_EQ(window_, kWindow);
  const Image shot = grab({0, 0, kWindow.w, kWindow.h});
  if (game_driver::game_dpi() == 192) {
    const Image& picture = Game::picture();
    ASSERT_EQ(picture.width(), kWindow.w);
    std::string first;
    EXPECT_EQ(differing(shot, picture, first), 0) << "first: " << first;
  }
  // Down a column clear of the corners and the texts, through each outline
  // from the picture's white middle to the box's fill, or back.
  struct Edge {
    int from, to;  // rows at 96 DPI
    Rgb before, outline, after;
    const char* what;
  };
  const Edge edges[] = {
      {30, 48, kWhite, kGreen, kBlue, "word box, top"},
      {92, 106, kBlue, kGreen, kWhite, "word box, bottom"},
      {104, 118, kWhite, kBlue, kBlack, "input box, top"},
      {162, 190, kBlack, kBlue, kWhite, "input box, bottom"},
  };
  const int x = scaled(100);
  for (const Edge& e : edges) {
    std::string seen;
    int outline = 0;
    for (int y = scaled(e.from); y < scaled(e.to); ++y) {
      const Rgb c = shot.at(x, y);
      const char* part = c == e.before    ? "before"
                         : c == e.outline ? "outline"
                         : c == e.after   ? "after"
                                          : nullptr;
      if (!part) {
        seen = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               c.hex() + ", a blend";
        break;
      }
      outline += c == e.outline;
      if (seen.empty() || seen.substr(seen.rfind(' ') + 1) != part)
        seen += std::string(seen.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(seen, "before outline after") << e.what;
    EXPECT_EQ(outline, scaled(layout::kBoxOutline)) << e.what;
  }
  for (int s = 0; s < kSpace; ++s) {
    const Rect letter = shot.crop(inset(kKeys[s].rect, 4)).bounds(is_dark);
    EXPECT_GE(letter.h, scaled(8)) << kKeys[s].label;
  }
}

TEST_F(Game, BeforeTheGameLettersDoNothingBackspaceWipesThePromptSpaceStarts) {
  const Image prompt = grab(kInputText), title = grab(kWordText);
  const Image key_a = grab(kKeys[kA].rect),
              key_space = grab(kKeys[kSpace].rect);

  // A letter, then Esc: once the dialog shows, the letter has been handled.
  d_->tap("a");
  d_->tap("Escape");
  ASSERT_TRUE(wait_dialog()) << "Esc did not ask";
  d_->tap("n");
  ASSERT_TRUE(d_->wait_gone(kDialogCaption, kTimeout));
  ASSERT_TRUE(keys_to_game()) << "the keyboard did not come back";
  EXPECT_TRUE(wait([&] { return grab(kInputText) == prompt; }))
      << "the letter changed the start prompt";

  d_->tap("BackSpace");
  EXPECT_TRUE(wait([&] { return input_empty(); })) << "the prompt stayed";
  EXPECT_EQ(grab(kWordText), title);

  // A held letter shows no key pushed before the game; Space shows its own.
  d_->key("a", true);
  d_->key("space", true);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kSpace].rect) != key_space; }))
      << "the Space key did not show pushed";
  EXPECT_EQ(grab(kKeys[kA].rect), key_a) << "the A key showed pushed";
  d_->key("space", false);
  d_->key("a", false);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kSpace].rect) == key_space; }));

  EXPECT_TRUE(wait([&] { return grab(kWordText) != title && input_empty(); }))
      << "Space did not start a game";
  ASSERT_TRUE(settle());
  EXPECT_GT(grab(kWordText).count(is_white), 0) << "no word on show";
}

TEST_F(Game, DuringTheGameLettersShowBackspaceClearsAndEnterChecks) {
  ASSERT_TRUE(start_game());
  ASSERT_TRUE(type_and_see("ab"));
  Rect ab = text_bounds(kInputText);
  EXPECT_NEAR(ab.x + ab.w / 2.0, scaled(265), 3) << "typed text not centred";
  EXPECT_GE(ab.y, scaled(120));
  ASSERT_TRUE(clear_input()) << "Backspace did not clear the text";

  const std::string word = word_on_show();
  ASSERT_FALSE(word.empty()) << "the word on show is none of the game's";

  // A wrong answer stays for correction: a letter typed after Enter
  // lengthens it.
  const std::string wrong = word == "dog" ? "end" : "dog";
  ASSERT_TRUE(type_and_see(wrong));
  const int wrong_width = text_bounds(kInputText).w;
  d_->tap("Return");
  ASSERT_TRUE(type_and_see("x"));
  EXPECT_GT(text_bounds(kInputText).w, wrong_width)
      << "a wrong answer was taken";
  ASSERT_TRUE(clear_input());

  // The right one empties the input and leaves a word on show.
  ASSERT_TRUE(type_and_see(word));
  d_->tap("Return");
  EXPECT_TRUE(wait([&] { return input_empty(); }))
      << "the right answer was not taken";
  ASSERT_TRUE(settle());
  EXPECT_GT(grab(kWordText).count(is_white), 0);
  EXPECT_FALSE(word_on_show().empty()) << "the next word is none of the game's";
}

TEST_F(Game, AHeldKeyShowsItsButtonPushedUntilAnyKeyIsReleased) {
  const Image key_g = grab(kKeys[kG].rect), key_a = grab(kKeys[kA].rect),
              key_s = grab(kKeys[kS].rect);
  ASSERT_TRUE(start_game());

  d_->key("g", true);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kG].rect) != key_g; }))
      << "the G key did not show pushed";
  EXPECT_TRUE(wait([&] { return !input_empty(); })) << "g was not typed";
  d_->key("g", false);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kG].rect) == key_g; }))
      << "the G key stayed pushed";

  // Releasing either of two held keys shows both normal.
  d_->key("a", true);
  d_->key("s", true);
  EXPECT_TRUE(wait([&] {
    return grab(kKeys[kA].rect) != key_a && grab(kKeys[kS].rect) != key_s;
  })) << "A and S did not both show pushed";
  d_->key("s", false);
  EXPECT_TRUE(wait([&] {
    return grab(kKeys[kA].rect) == key_a && grab(kKeys[kS].rect) == key_s;
  })) << "releasing S did not show both normal";
  d_->key("a", false);

  // A key released while Alt is held is a release too; and after Alt's own
  // release the keyboard types as before.
  const Image key_c = grab(kKeys[kC].rect);
  d_->key("c", true);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kC].rect) != key_c; }))
      << "the C key did not show pushed";
  d_->key("Alt_L", true);
  d_->key("c", false);
  EXPECT_TRUE(wait([&] { return grab(kKeys[kC].rect) == key_c; }))
      << "the C key stayed pushed while Alt was held";
  d_->key("Alt_L", false);
  ASSERT_TRUE(clear_input());
  EXPECT_TRUE(type_and_see("g")) << "no typing after Alt";
}

TEST_F(Game, ClickingALetterKeyTypesItAndTheKeyboardWorksRightAfter) {
  ASSERT_TRUE(start_game());
  Image before = grab(kInputBand);
  click(kKeys[kQ].rect);
  ASSERT_TRUE(d_->wait_change(on_screen(kInputBand), before, kTimeout))
      << "the click typed nothing";
  const int q_width = text_bounds(kInputText).w;
  EXPECT_GT(q_width, 0);
  EXPECT_EQ(d_->find_window(kTitle)->rect, kWindow)
      << "the click moved the window";

  // The pointer is still on the key: the keys must reach the game, not it.
  EXPECT_TRUE(type_and_see("w")) << "the keyboard did not work after the click";
  EXPECT_GT(text_bounds(kInputText).w, q_width);
}

// Two keys that meet, Q and W, clicked on the last column of Q and the first
// of W: each types its own letter, at every scale (no gap between them, where
// a click would land on the window's surface and type nothing).
TEST_F(Game, ClickingTheEdgesWhereTwoKeysMeetTypesEachKey) {
  ASSERT_TRUE(start_game());
  const Rect q = kKeys[kQ].rect, w = kKeys[kQ + 1].rect;
  ASSERT_EQ(q.x + q.w, w.x) << "Q and W do not meet";
  const int y = q.y + q.h / 2;
  for (const Rect& edge : {Rect{q.x + q.w - 1, y, 1, 1}, Rect{w.x, y, 1, 1}}) {
    const Image before = grab(kInputBand);
    click(edge);
    ASSERT_TRUE(d_->wait_change(on_screen(kInputBand), before, kTimeout))
        << "the click at " << edge.x << " typed nothing";
    ASSERT_TRUE(d_->wait_still(on_screen(kInputBand), kTimeout));
  }
  rest_pointer();
  const Image clicked = strokes(kInputText);
  ASSERT_TRUE(clear_input());
  ASSERT_TRUE(type_and_see("qw"));
  EXPECT_EQ(strokes(kInputText), clicked) << "the clicks did not type qw";
}

// Step by step, as a hand moves: after each step the window stands where the
// pointer has taken it, from the press on.
TEST_F(Game, DraggingTheWindowBySurfaceFollowsThePointer) {
  const Image title = grab(kWordText);
  // From the picture between End and Space, then from the word box back.
  EXPECT_TRUE(drag_follows(kBackgroundX, kBackgroundY, 60, 40));
  EXPECT_TRUE(drag_follows(scaled(120), scaled(70), -60, -40));
  EXPECT_EQ(window_, kWindow);
  EXPECT_TRUE(wait([&] { return grab(kWordText) == title; }))
      << "the window was not drawn at its new place";
}

// Quicker than the window follows, with nothing checked on the way: however
// the window's moves and the pointer's steps cross, each drag ends exactly
// where the pointer's travel puts the window, and the window stays when the
// pointer goes on. Both keep to the screen, where metacity, mutter and kwin
// hold a program's moves.
struct QuickDrag {
  int x, y;    // the press, on the window's surface, at 96 DPI
  int dx, dy;  // the pointer's travel
  int steps;
  std::chrono::milliseconds pause;
};

// 300 px there and back in 30 steps 2 ms apart.
TEST_F(Game, DraggingQuicklyEndsWhereThePointersTravelPutsIt) {
  using std::chrono::milliseconds;
  const QuickDrag drags[] = {
      {layout::SurfacePoint().x, layout::SurfacePoint().y, 240, 180, 30,
       milliseconds(2)},
      {layout::SurfacePoint().x, layout::SurfacePoint().y, -240, -180, 30,
       milliseconds(2)},
  };
  for (const QuickDrag& g : drags)
    EXPECT_TRUE(
        drag_lands(scaled(g.x), scaled(g.y), g.dx, g.dy, g.steps, g.pause));
  EXPECT_EQ(window_, kWindow);
}

// 600 px, from the top left corner to the bottom right and back, in five
// steps 2 ms apart, each taking the pointer off the window's place before
// it, and the button let go with the last: the release comes past the
// window's place at the press and past the one it had a step before.
TEST_F(Game, DraggingByAFlickEndsWhereThePointersTravelPutsIt) {
  using std::chrono::milliseconds;
  // Pressed near the corner it flies towards.
  const QuickDrag flicks[] = {
      {480, 360, 480, 360, 5, milliseconds(2)},
      {30, 20, -480, -360, 5, milliseconds(2)},
  };
  // To the corner at a hand's pace first: the window stands at (5,5).
  ASSERT_TRUE(
      drag_follows(kBackgroundX, kBackgroundY, 5 - window_.x, 5 - window_.y));
  for (const QuickDrag& f : flicks)
    EXPECT_TRUE(
        drag_lands(scaled(f.x), scaled(f.y), f.dx, f.dy, f.steps, f.pause));
}

// Presses on the background held as long as a touchpad's tap, a click and a
// slow click hold them, most often around the time a window manager takes
// the pointer when asked to move the window (after about 20 ms): the window
// must never stay stuck to the pointer after the release. After each, a
// click on a key types its letter (no press is lost), and a drag follows the
// pointer and ends at the release.
TEST_F(Game, NoPressOnTheSurfaceLeavesTheWindowStuckToThePointer) {
  if (!under_wm())
    GTEST_SKIP() << "the bare display has no window manager whose move could "
                    "stick: Wine moves the window itself there";
  const struct {
    int ms, tries;
  } holds[] = {{0, 2},   {1, 2},   {2, 1},   {5, 1},   {10, 1},
               {19, 10}, {20, 10}, {21, 10}, {22, 10}, {23, 10},
               {24, 10}, {26, 1},  {30, 1},  {60, 2},  {150, 1}};
  // The letter keys clicked in turn, and each letter as the keyboard types
  // it, to tell the click typed that one.
  const int letters[] = {kQ, kA, kS, kG};
  std::vector<Image> typed;
  ASSERT_TRUE(start_game());
  for (int slot : letters) {
    ASSERT_TRUE(type_and_see(std::string(1, letter_of(slot))));
    typed.push_back(strokes(kInputText));
    ASSERT_TRUE(clear_input());
  }

  std::string untyped, undragged;
  int tries = 0, failed = 0;
  // A few failures tell enough; each costs a wait.
  for (const auto& hold : holds) {
    for (int t = 0; t < hold.tries && failed < 5; ++t, ++tries) {
      const std::string which = " " + std::to_string(hold.ms);
      const int px = window_.x + kBackgroundX, py = window_.y + kBackgroundY;
      d_->click(px, py, 1, Seconds(hold.ms / 1000.0));
      // Stuck, it goes where the pointer goes, off the screen too: the
      // rest would say nothing more.
      ASSERT_TRUE(pointer_moves_nothing(px, py))
          << "a press held " << hold.ms << " ms left the window following "
          << "the pointer, at try " << tries + 1;

      const int slot = letters[tries % 4];
      click(kKeys[slot].rect);
      const bool typed_it = wait(
          [&] { return strokes(kInputText) == typed[tries % 4]; }, kShortWait);
      if (!typed_it) untyped += which;
      ASSERT_TRUE(clear_input()) << "the keyboard did not reach the game";

      // There and back in turns, so that the window stays on the screen.
      const int sign = tries % 2 ? -1 : 1;
      const bool dragged =
          drag_follows(kBackgroundX, kBackgroundY, sign * 40, sign * 30);
      if (!dragged) undragged += which;
      failed += !typed_it || !dragged;
    }
  }
  EXPECT_EQ(untyped, "") << "holds (ms) after which a key click typed "
                            "nothing or another letter";
  EXPECT_EQ(undragged, "") << "holds (ms) after which a drag did not follow";
}

TEST_F(Game, TypingWorksAtOnceWithThePointerOffTheWindow) {
  if (!under_wm())
    GTEST_SKIP() << "the bare display's keyboard follows the pointer";
  EXPECT_TRUE(start_game()) << "Space did not start a game";
  EXPECT_TRUE(type_and_see("ab")) << "the letters did not show";
}

// The desktop's cursor theme, as the window manager shows it on the desktop
// around the window, not a cursor of Wine's own.
TEST_F(Game, TheCursorOverTheWindowIsTheDesktops) {
  if (!under_wm()) GTEST_SKIP() << "the bare display has no desktop cursor";
  if (env("TYPING_GAME_E2E_COMPOSITOR") == "mutter")
    GTEST_SKIP() << "mutter draws the pointer into its output (run.sh gives "
                    "it an empty cursor theme), and its window on the seat "
                    "has an empty cursor: there is no cursor to read";
  const xdrive::CursorInfo desktop = d_->cursor();
  d_->move(window_.x + kBackgroundX, window_.y + kBackgroundY);
  xdrive::CursorInfo shown;
  EXPECT_TRUE(wait([&] {
    shown = d_->cursor();
    return shown.name == desktop.name && shown.xhot == desktop.xhot &&
           shown.yhot == desktop.yhot && shown.image == desktop.image;
  })) << "over the window: "
      << shown.image.width() << "x" << shown.image.height() << " \""
      << shown.name << "\"; on the desktop: " << desktop.image.width() << "x"
      << desktop.image.height() << " \"" << desktop.name << "\"";
}

// The inside of the input box, beside where the typed text shows, read by a
// second connection to the display as fast as it can while letters are
// typed: a paint must never show there anything but the box's black, not
// even for the moment before the box is drawn.
TEST_F(Game, TypedLettersNeverShowTheInputBoxAnythingButBlack) {
  ASSERT_TRUE(start_game());
  // Eight letters, even wide ones, stay within x 170 to 360.
  const Rect sides[] = {on_screen({75, 125, 90, 40}),
                        on_screen({365, 125, 90, 40})};
  std::atomic<bool> stop{false};
  int samples = 0, showing = 0;
  std::string first;
  std::thread sampler([&] {
    const auto watcher = open_display();
    while (!stop) {
      for (const Rect& r : sides) {
        const Image img = watcher->grab(r);
        ++samples;
        auto not_black = [](Rgb c) { return c != kBlack; };
        const int other = img.count(not_black);
        if (other && !showing++) {
          const Rect b = img.bounds(not_black);
          first =
              std::to_string(other) + " pixels, one " + img.at(b.x, b.y).hex();
        }
      }
    }
  });
  // A compositor puts a paint on the screen only at its next frame: it shows
  // a half-done one only when a frame falls on it, so it takes more letters.
  const char* const words[] = {"qwertyui", "asdfghjk", "zxcvbnmm", "poiuytre",
                               "lkjhgfds"};
  const int rounds = d_->compositing() ? 20 : 5;
  bool typed = true;
  for (int i = 0; i < rounds && typed; ++i)
    typed = type_and_see(words[i % 5]) && clear_input();
  stop = true;
  sampler.join();
  ASSERT_TRUE(typed) << "the letters did not show";
  EXPECT_GT(samples, 200) << "too few samples to tell";
  EXPECT_EQ(showing, 0) << "of " << samples
                        << " samples of the box's inside; the first: " << first;
}

// A Japanese player's commits through the input method (on, in hiragana
// mode): romaji committed as typed (F10, then Enter) types the word exactly
// once, and Enter then takes it; Japanese text (テスト, whose code page 932
// trail bytes are the letters e, X and g) and full-width letters type
// nothing. After each commit no key shows pushed: the method took the
// releases of the keys it took in.
// A Japanese player's input method left on, in whatever mode: the game's
// keys reach it as they do with the method off, and the quit dialog's too.
TEST_F(Game, AnInputMethodLeftOnTakesNoneOfTheGamesKeys) {
  if (!im_left_on() || plain_wine())
    GTEST_SKIP() << "no input method left on in the game's own prefix";
  ASSERT_TRUE(start_game()) << "Space did not start the game";
  std::vector<Image> keys;
  for (const Key& k : kKeys) keys.push_back(grab(k.rect));

  // Each candidate typed letter by letter, each letter seen in the input
  // box, until one looks like the word on show.
  const std::string word = word_on_show();
  ASSERT_FALSE(word.empty()) << "typed letters did not show as the word";
  ASSERT_TRUE(type_and_see(word));
  d_->tap("Return");
  EXPECT_TRUE(wait([&] { return input_empty(); }))
      << "Enter did not take " << word;

  if (jp106()) {
    // The keyboard's keys for the input method type nothing and change
    // nothing; the letters typed around them still count.
    ASSERT_TRUE(type_and_see("ab"));
    const Image ab = strokes(kInputText);
    for (const char* key : {"Zenkaku_Hankaku", "Henkan_Mode", "Muhenkan",
                            "Hiragana_Katakana", "Eisu_toggle"}) {
      d_->tap(key);
      ASSERT_TRUE(settle());
      EXPECT_EQ(strokes(kInputText), ab) << key << " changed the typed text";
    }
    ASSERT_TRUE(type_and_see("c")) << "letters stopped after those keys";
    ASSERT_TRUE(clear_input());
  }

  d_->tap("Escape");
  ASSERT_TRUE(wait_dialog()) << "Esc did not ask";
  d_->tap("n");
  ASSERT_TRUE(d_->wait_gone(kDialogCaption, kTimeout)) << "n did not answer";
  ASSERT_TRUE(keys_to_game());
  ASSERT_TRUE(settle());
  for (int s = 0; s < 30; ++s)
    EXPECT_EQ(grab(kKeys[s].rect), keys[s]) << kKeys[s].label << " left pushed";
  d_->tap("Escape");
  ASSERT_TRUE(wait_dialog()) << "Esc did not ask again";
  d_->tap("Return");
  EXPECT_EQ(game_->wait_exit(kTimeout), 1) << "Enter did not answer Yes";
}

// Under a plain Wine (no settings of the game's prefix) the X input method
// takes every key, whatever the program asks: what it commits must then
// reach the game exactly once, and only its letters type.
TEST_F(Game, AnInputMethodsCommitsTypeTheirLettersOnceAndNothingElse) {
  if (!with_im() || im_left_on() || !plain_wine())
    GTEST_SKIP() << "no input method to turn on under a plain Wine";
  ASSERT_TRUE(start_game());
  const std::string word = word_on_show();
  ASSERT_FALSE(word.empty()) << "the word on show is none of the game's";
  ASSERT_TRUE(type_and_see("ab"));
  const Image ab = strokes(kInputText);
  ASSERT_TRUE(clear_input());
  std::vector<Image> keys;
  for (const Key& k : kKeys) keys.push_back(grab(k.rect));
  auto pushed = [&] {
    std::string labels;
    for (int s = 0; s < 30; ++s)
      if (grab(kKeys[s].rect) != keys[s])
        labels += std::string(kKeys[s].label) + " ";
    return labels;
  };
  auto commit = [&](const std::string& romaji, const char* convert) {
    for (char c : romaji) d_->tap(xdrive::Display::keysym_for(c));
    d_->tap(convert);
    d_->tap("Return");
  };

  d_->key("Control_L", true);
  d_->tap("space");
  d_->key("Control_L", false);
  commit(word, "F10");
  EXPECT_TRUE(wait([&] { return strokes(kInputText) == strokes(kWordText); }))
      << "the commit of " << word << " did not type it";
  ASSERT_TRUE(settle());
  EXPECT_EQ(strokes(kInputText), strokes(kWordText))
      << "the commit of " << word << " typed more than the word";
  EXPECT_EQ(pushed(), "") << "after the commit of " << word;
  d_->tap("Return");
  EXPECT_TRUE(wait([&] { return input_empty(); }))
      << "the committed answer was not taken";

  // Each followed by "ab" committed: then the input must read "ab" alone.
  const struct {
    const char* romaji;
    const char* convert;
    const char* what;
  } nothings[] = {{"tesuto", "F7", "テスト"}, {"abc", "F9", "ａｂｃ"}};
  for (const auto& n : nothings) {
    commit(n.romaji, n.convert);
    commit("ab", "F10");
    EXPECT_TRUE(wait([&] { return strokes(kInputText) == ab; }))
        << "the commit of " << n.what << " typed something";
    ASSERT_TRUE(settle());
    EXPECT_EQ(pushed(), "") << "after the commit of " << n.what;
    ASSERT_TRUE(clear_input());
  }
  EXPECT_TRUE(game_->running());
}

TEST_F(Game, EscAsksInADialogAndNoKeepsTheGameAsItWas) {
  ASSERT_TRUE(start_game());
  ASSERT_TRUE(type_and_see("ab"));
  const Image word = grab(kWordText), input = grab(kInputText);

  d_->tap("Escape");
  auto dlg = wait_dialog();
  ASSERT_TRUE(dlg) << "no dialog captioned " << kDialogCaption;
  // Its message in real glyphs, not the empty boxes of a font without them.
  auto face = d_->wait_still(dlg->rect, kTimeout);
  ASSERT_TRUE(face) << "the dialog kept changing";
  EXPECT_GT(face->count(is_dark), 50) << "the dialog shows nothing";
  EXPECT_EQ(e2e::count_hollow_boxes(*face), 0) << "boxes for missing glyphs";

  d_->tap("n");
  ASSERT_TRUE(d_->wait_gone(kDialogCaption, kTimeout));
  ASSERT_TRUE(keys_to_game()) << "the keyboard did not come back";
  EXPECT_TRUE(wait([&] {
    return grab(kWordText) == word && grab(kInputText) == input;
  })) << "No changed the word or the typed text";
  EXPECT_TRUE(game_->running());
  EXPECT_TRUE(type_and_see("c")) << "the game did not go on";
}

TEST_F(Game, TheEndKeyThenYesEndsTheProgramWithExitCode1) {
  click(kKeys[kEnd].rect);
  ASSERT_TRUE(wait_dialog()) << "the End key did not ask";
  d_->tap("y");
  EXPECT_EQ(game_->wait_exit(kTimeout), 1);
  EXPECT_TRUE(d_->wait_gone(kTitle, kTimeout));
}

}  // namespace
}  // namespace e2e
