// A GameHost that writes down every request, one short line each, so that a
// test can compare the exact sequence an action made.
#pragma once

#include <string>
#include <vector>

#include "game_host.h"

class RecordingHost : public GameHost {
 public:
  std::vector<std::string> requests;

  void SoundBeep(uint32_t nType) override {
    requests.push_back("beep " + std::to_string(nType));
  }
  void InvalidateBand(Band band, bool bErase) override {
    requests.push_back(std::string(band == Band::Word ? "word" : "input") +
                       (bErase ? " erase" : " keep"));
  }
  void ShowKeyPressed(int nSlot) override {
    requests.push_back("press " + std::to_string(nSlot));
  }
  void FocusMainWindow() override { requests.push_back("focus"); }
  void RequestClose() override { requests.push_back("close"); }
};
