/*
 * Spawns `wine` with redirected streams and follows the child until it is reaped. Its end, noticed
 * by running() or forced by stop(), is stored in status_, and later calls answer from there,
 * because a reaped pid cannot be waited for again and may pass to another process. wait_exit just
 * polls running(), so the child is reaped there too.
 */
#include "wine_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace xdrive {

WineProcess::WineProcess(const std::string& exe, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (log.empty())
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string wine = "wine";
  char* argv[] = {wine.data(), const_cast<char*>(exe.c_str()), nullptr};
  int err = posix_spawnp(&pid_, "wine", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err)
    throw std::runtime_error("cannot start wine: " +
                             std::string(std::strerror(err)));
}

WineProcess::~WineProcess() { stop(); }

bool WineProcess::running() {
  if (status_) return false;
  int status;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // Death by a signal is told as 128 plus its number, as shells do: SIGKILL, 9, gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

std::optional<int> WineProcess::wait_exit(Seconds timeout) {
  poll([&] { return !running(); }, timeout);
  return status_;
}

void WineProcess::stop() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  int status;
  waitpid(pid_, &status, 0);
  status_ = 128 + SIGKILL;
}

}  // namespace xdrive
