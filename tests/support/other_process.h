// For tests that run the built program as a process of its own and look at
// its windows from outside.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// Polls, pumping nothing: the windows looked at belong to another process.
// A pause of 0 only yields, for waits well under a millisecond.
template <typename Predicate>
bool WaitFor(Predicate ready, DWORD dwTimeoutMs = 20000, DWORD dwPauseMs = 1) {
  DWORD dwStart = GetTickCount();
  while (!ready()) {
    if (GetTickCount() - dwStart > dwTimeoutMs) return false;
    Sleep(dwPauseMs);
  }
  return true;
}

// The visible top-level window of that class that the process owns, or null.
HWND FindTopLevel(DWORD dwProcessId, const wchar_t* wszClass);

// Runs the tests of a program that takes the paths of the files it works on
// as its arguments, one per entry of `paths`; `szUsage` names them.
int RunTestsWithPaths(int argc, char** argv,
                      std::initializer_list<std::wstring*> paths,
                      const char* szUsage);
