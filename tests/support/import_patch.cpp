/*
 * Swaps one pointer in the running executable's import address table, so that calls going through
 * that entry reach the replacement. The constructor looks the entry up by DLL and function name
 * and keeps the pointer it finds there; the destructor stores that pointer again. An import that
 * is not found leaves the slot null, and then neither of them writes.
 */
#include "support/import_patch.h"

#include <cstring>

namespace {

void Write(void** ppSlot, void* pValue) {
  DWORD dwOld;
  VirtualProtect(ppSlot, sizeof *ppSlot, PAGE_READWRITE, &dwOld);
  *ppSlot = pValue;
  // The call fails without a place for the old protection, so dwOld is reused for it.
  VirtualProtect(ppSlot, sizeof *ppSlot, dwOld, &dwOld);
}

// The import address table's entry for the function, or null.
void** FindSlot(const char* szDll, const char* szFunction) {
  auto* pBase = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
  auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  auto* pDll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
      pBase + imports.VirtualAddress);
  // The descriptors end with one whose Name is 0.
  for (; pDll->Name; ++pDll) {
    if (lstrcmpiA(reinterpret_cast<char*>(pBase + pDll->Name), szDll) != 0)
      continue;
    // The names, and beside them the addresses the loader filled in.
    auto* pName =
        reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDll->OriginalFirstThunk);
    // Both arrays run in parallel: the n-th name belongs to the n-th address, so the pointers must
    // advance together.
    auto* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDll->FirstThunk);
    for (; pName->u1.AddressOfData; ++pName, ++pSlot) {
      // An import by ordinal carries no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal)) continue;
      auto* pByName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(
          pBase + pName->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char*>(pByName->Name), szFunction) == 0)
        return reinterpret_cast<void**>(&pSlot->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

ImportPatch::ImportPatch(const char* szDll, const char* szFunction,
                         void* pReplacement)
    : ppSlot_(FindSlot(szDll, szFunction)) {
  if (!ppSlot_) return;
  pOriginal_ = *ppSlot_;
  Write(ppSlot_, pReplacement);
}

ImportPatch::~ImportPatch() {
  if (ppSlot_) Write(ppSlot_, pOriginal_);
}
