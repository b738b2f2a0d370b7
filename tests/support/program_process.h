// A run of the built program as a process of its own, ended with the test if
// it is still running.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The processes that a process has started. The program starts none; when
// it crashes, Wine starts its debugger on it, which holds it, alive and
// deaf, until the debugger's own dialog is answered.
std::vector<DWORD> ChildProcesses(DWORD dwParentId);

class ProgramProcess {
 public:
  // Starts the program at wsExePath; a failure to start fails the test.
  explicit ProgramProcess(const std::wstring& wsExePath);
  // Ends it, and the debugger holding it, if still running.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pi_.hProcess != nullptr; }
  DWORD Id() const { return pi_.dwProcessId; }
  bool Alive() const {
    return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
  }
  bool Crashed() const { return !ChildProcesses(pi_.dwProcessId).empty(); }
  // The exit code once the process has ended within the time; STILL_ACTIVE
  // otherwise.
  DWORD ExitCode(DWORD dwTimeoutMs) const;

 private:
  PROCESS_INFORMATION pi_ = {};
};
