// Prints game_facts.h as game_facts.py --lines prints it, from the compiled
// values: the test that holds the Python reader to the header compares the
// two.
#include <cstdio>
#include <map>
#include <string>

#include "game_facts.h"

namespace {

std::string Text(const facts::Rect& r) {
  return std::to_string(r.x) + " " + std::to_string(r.y) + " " +
         std::to_string(r.w) + " " + std::to_string(r.h);
}
std::string Text(const facts::Colour& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " +
         std::to_string(c.b);
}
std::string Text(int n) { return std::to_string(n); }
std::string Text(const char* s) {
  std::string out;
  for (; *s; ++s) out += *s == '\n' ? std::string("\\n") : std::string(1, *s);
  return out;
}

}  // namespace

int main() {
  using namespace facts;
  // Each fact's line(s) by its name, printed in the names' order as the
  // reader sorts them.
  std::map<std::string, std::string> lines;
  auto put = [&](const char* name, const std::string& value) {
    lines[name] = std::string(name) + " " + value;
  };
  put("kWindow", Text(kWindow));
  put("kWordBand", Text(kWordBand));
  put("kInputBand", Text(kInputBand));
  put("kWordBox", Text(kWordBox));
  put("kInputBox", Text(kInputBox));
  put("kBoxCorner", Text(kBoxCorner));
  put("kBoxOutline", Text(kBoxOutline));
  put("kTextHeight", Text(kTextHeight));
  put("kWordFill", Text(kWordFill));
  put("kWordOutline", Text(kWordOutline));
  put("kInputFill", Text(kInputFill));
  put("kInputOutline", Text(kInputOutline));
  put("kTextColour", Text(kTextColour));
  put("kKeyBlock", Text(kKeyBlock));
  put("kTitle", Text(kTitle));
  put("kQuitCaption", Text(kQuitCaption));
  put("kQuitMessage", Text(kQuitMessage));
  put("kStartPrompt", Text(kStartPrompt));
  put("kWordTitle", Text(kWordTitle));
  put("kBoxFace", Text(kBoxFace));
  // The keys in slot order, under the one name.
  std::string keys;
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot)
    keys += std::string(nSlot ? "\n" : "") + "kKeys " + std::to_string(nSlot) +
            " " + Text(kKeys[nSlot].rect) + " " + kKeys[nSlot].label;
  lines["kKeys"] = keys;
  for (const auto& [name, text] : lines) std::printf("%s\n", text.c_str());
}
