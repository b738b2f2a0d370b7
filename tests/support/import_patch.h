// Puts a function of the test in place of one that this test program imports
// from a system DLL, by rewriting the program's own import table: the
// product's code linked into the program then calls the test's function,
// which may look at the call and hand it on to the original.
#pragma once

#include <windows.h>

class ImportPatch {
 public:
  // Patched() says whether the import was found.
  ImportPatch(const char* szDll, const char* szFunction, void* pReplacement);
  // Puts the original back.
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  bool Patched() const { return ppSlot_ != nullptr; }
  template <typename Function>
  Function Original() const {
    return reinterpret_cast<Function>(pOriginal_);
  }

 private:
  void** ppSlot_ = nullptr;
  void* pOriginal_ = nullptr;
};
