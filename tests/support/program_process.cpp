/*
 * Starts a program and, on destruction, ends whatever is left of it, its child processes first.
 * The children are found by walking a snapshot of the system's processes and comparing parent ids,
 * so each call sees the state of that moment.
 */
#include "support/program_process.h"

#include <gtest/gtest.h>
// After windows.h.
#include <tlhelp32.h>

std::vector<DWORD> ChildProcesses(DWORD dwParentId) {
  std::vector<DWORD> children;
  HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL bMore = Process32FirstW(hSnapshot, &entry); bMore;
       bMore = Process32NextW(hSnapshot, &entry)) {
    if (entry.th32ParentProcessID == dwParentId) {
      children.push_back(entry.th32ProcessID);
    }
  }
  CloseHandle(hSnapshot);
  return children;
}

ProgramProcess::ProgramProcess(const std::wstring& wsExePath) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  // Quoted, so that a path with spaces stays one argument. The string is a local copy because
  // CreateProcessW may write to the command line it is given.
  std::wstring wsCommandLine = L"\"" + wsExePath + L"\"";
  if (!CreateProcessW(wsExePath.c_str(), &wsCommandLine[0], nullptr, nullptr,
                      FALSE, 0, nullptr, nullptr, &si, &pi_)) {
    ADD_FAILURE() << "CreateProcess: " << GetLastError();
  }
}

ProgramProcess::~ProgramProcess() {
  // After a failed start pi_ is still zeroed and there is nothing to end or close.
  if (!pi_.hProcess) return;
  for (DWORD dwChild : ChildProcesses(pi_.dwProcessId)) {
    if (HANDLE hChild = OpenProcess(PROCESS_TERMINATE, FALSE, dwChild)) {
      TerminateProcess(hChild, 0);
      CloseHandle(hChild);
    }
  }
  if (Alive()) {
    TerminateProcess(pi_.hProcess, 0);
    // TerminateProcess only asks for the end and returns at once, so the wait lets the process
    // really go.
    WaitForSingleObject(pi_.hProcess, 20000);
  }
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

DWORD ProgramProcess::ExitCode(DWORD dwTimeoutMs) const {
  DWORD dwExitCode = STILL_ACTIVE;
  if (WaitForSingleObject(pi_.hProcess, dwTimeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(pi_.hProcess, &dwExitCode);
  }
  return dwExitCode;
}
