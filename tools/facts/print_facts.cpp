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
  std::map<std::string, std::string> lines = {
      {"kWindow", Text(kWindow)},
      {"kWordBand", Text(kWordBand)},
      {"kInputBand", Text(kInputBand)},
      {"kWordBox", Text(kWordBox)},
      {"kInputBox", Text(kInputBox)},
      {"kBoxCorner", Text(kBoxCorner)},
      {"kBoxOutline", Text(kBoxOutline)},
      {"kTextHeight", Text(kTextHeight)},
      {"kWordFill", Text(kWordFill)},
      {"kWordOutline", Text(kWordOutline)},
      {"kInputFill", Text(kInputFill)},
      {"kInputOutline", Text(kInputOutline)},
      {"kTextColour", Text(kTextColour)},
      {"kKeyBlock", Text(kKeyBlock)},
      {"kTitle", Text(kTitle)},
      {"kQuitCaption", Text(kQuitCaption)},
      {"kQuitMessage", Text(kQuitMessage)},
      {"kStartPrompt", Text(kStartPrompt)},
      {"kWordTitle", Text(kWordTitle)},
      {"kBoxFace", Text(kBoxFace)},
  };
  std::string keys;
  for (int nSlot = 0; nSlot < kKeyCount; ++nSlot)
    keys += "kKeys " + std::to_string(nSlot) + " " + Text(kKeys[nSlot].rect) +
            " " + kKeys[nSlot].label + "\n";
  lines["kKeys"] = keys.substr(0, keys.size() - 1);
  for (const auto& [name, value] : lines)
    std::printf("%s\n",
                name == "kKeys" ? value.c_str() : (name + " " + value).c_str());
}
