// game-driver: the game's window driven from the launcher, one action per
// run: the headless round, waiting for the window, bringing it to the front,
// quitting the game.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_screen.h"
#include "wine_process.h"

namespace {

const char kUsage[] =
    "usage: game-driver [--as NAME] COMMAND [ARGS]\n"
    "On $DISPLAY, in the Wine prefix of $WINEPREFIX:\n"
    "  round GAME.exe SHOT.png  start the game on a display without a window\n"
    "                           manager, press Space, type one word and take\n"
    "                           it, type half of the next, save the window's\n"
    "                           picture, then End and Yes: the game must end\n"
    "                           with exit code 1\n"
    "  wait-shown SECONDS       wait for the game's window to show\n"
    "  raise SECONDS            bring the game's window to the front\n"
    "  quit SECONDS             press Esc on the game's window and answer its\n"
    "                           quit dialog Yes\n"
    "--as NAME: how the messages name the command (default game-driver).\n"
    "Exit status: 0 done, 1 failed or timed out, 2 misuse.\n";

using game_driver::GameScreen;
using xdrive::Seconds;

// A step of a command that did not come about. It unwinds to main, which prints the message after
// the command's name and exits with 1.
struct Failed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Answers the quit dialog Yes, with the pointer on it: on a display without
// a window manager the keys go to the window under the pointer.
void answer_quit_yes(xdrive::Display& d, Seconds timeout) {
  // The dialog is a top-level window of its own, found by its title and not through the game's
  // window.
  auto dlg = d.wait_window(layout::kQuitCaption, timeout);
  if (!dlg) throw Failed("no quit dialog");
  d.move(dlg->rect.x + dlg->rect.w / 2, dlg->rect.y + dlg->rect.h / 2);
  d.tap("y");
}

// Esc on the game's window, then Yes.
int quit(Seconds timeout) {
  xdrive::Display d;
  auto w = game_driver::wait_game_window(d, timeout);
  if (!w) throw Failed("the game's window did not appear");
  // The pointer goes onto the window first, as for the dialog, so that Esc reaches the game.
  d.move(w->rect.x + w->rect.w / 2, w->rect.y + w->rect.h / 2);
  d.tap("Escape");
  answer_quit_yes(d, timeout);
  return 0;
}

// Ends the game when the round stops before the game has ended.
int round(const std::string& exe, const std::string& shot) {
  xdrive::Display d;
  // A local object, so that a Failed thrown by any later step destroys it on the way out.
  xdrive::WineProcess game(exe);
  auto w = game_driver::wait_game_window(d, Seconds(120));
  if (!w) throw Failed("the game's window did not appear");
  GameScreen g(d, w->rect);
  if (!g.wait_painted(Seconds(60))) throw Failed("the window was not painted");
  // Has to come before the first tap, since the keys follow the pointer.
  g.rest_pointer();
  // The band must first change and then hold still: word_on_show compares its strokes, and a
  // half-drawn word would match no candidate.
  if (!g.tap_and_see("space", game_driver::client(layout::kWordBand)) ||
      !d.wait_still(g.on_screen(layout::kWordBand), game_driver::kTimeout))
    throw Failed("Space did not start a game");
  const std::vector<std::string> words = game_driver::game_words();
  // This leaves the input empty, so the word found is typed once more below before Return takes
  // it.
  std::string word = g.word_on_show(words);
  if (word.empty())
    throw Failed("the word on show is none of the game's words");
  if (!g.type_and_see(word) ||
      !g.tap_and_see("Return", game_driver::client(layout::kInputBand)))
    throw Failed("the answer was not taken");
  // The next word is read in the same way, with the input empty again afterwards. The half typed
  // from it is rounded up: 5 letters give (5 + 1) / 2 = 3, and a word of one letter still shows
  // one.
  word = g.word_on_show(words);
  if (word.empty())
    throw Failed("the word on show is none of the game's words");
  // Half the word typed, as in the middle of a round.
  if (!g.type_and_see(word.substr(0, (word.size() + 1) / 2)))
    throw Failed("typing did not show");
  // A bare file name such as shot.png has no parent path, and then there is no directory to
  // create.
  const std::filesystem::path path(shot);
  if (path.has_parent_path())
    std::filesystem::create_directories(path.parent_path());
  // Saved before End is clicked, while the window is still there with the half-typed word in it.
  d.grab(g.window()).save_png(shot);

  // The click takes the pointer to the End key; answer_quit_yes then moves it on to the dialog.
  g.click_key(kSlotEnd);
  answer_quit_yes(d, Seconds(60));
  // No status means that the wait ran out, which is reported apart from an end with the wrong
  // code.
  auto status = game.wait_exit(Seconds(60));
  if (!status) throw Failed("the game did not end after Yes");
  if (*status != 1)
    throw Failed("the game ended with exit code " + std::to_string(*status) +
                 ", not 1");
  std::printf("Screenshot written to %s\n", shot.c_str());
  return 0;
}

// Accepts the text only if stod used all of it: "5x" stops after 1 of 2 characters and is refused,
// as is a negative number. The invalid_argument, whether from here or from stod itself, makes main
// print the usage and return 2.
Seconds seconds(const std::string& text) {
  std::size_t used = 0;
  double v = std::stod(text, &used);
  if (used != text.size() || v < 0) throw std::invalid_argument(text);
  return Seconds(v);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  std::string name = "game-driver";
  if (!a.empty() && (a[0] == "-h" || a[0] == "--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The pair is removed before the commands are matched, so their argument counts below do not
  // include it. With nothing after the name, the list is empty and the usage follows.
  if (a.size() >= 2 && a[0] == "--as") {
    name = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  try {
    // The counts are exact: a missing or extra argument matches no command and falls through to
    // the usage, with status 2.
    if (a.size() == 3 && a[0] == "round") return round(a[1], a[2]);
    if (a.size() == 2 && a[0] == "quit") return quit(seconds(a[1]));
    if (a.size() == 2 && (a[0] == "wait-shown" || a[0] == "raise")) {
      const Seconds timeout = seconds(a[1]);
      xdrive::Display d;
      auto w = game_driver::wait_game_window(d, timeout);
      // No message here, unlike in quit and round: the status alone tells that the time ran out.
      if (!w) return 1;
      if (a[0] == "raise") d.raise(w->id);
      return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
  } catch (const Failed& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  } catch (const std::invalid_argument&) {
    // This handler must stay ahead of the one for std::exception, which would match too and turn
    // misuse into status 1.
    std::fputs(kUsage, stderr);
    return 2;
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
}
