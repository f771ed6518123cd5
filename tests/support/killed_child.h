#pragma once
// A writer process killed at a chosen moment: the kill tests fork it, let it run, SIGKILL it
// and then read what it left on disk.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tamrix::test {

struct ForkedChild {
  pid_t pid = -1;     // -1 when the pipe or the fork failed
  int reportFd = -1;  // read end of the pipe the child writes to
};

// Runs body(writeFd) in a child process that never comes back into the test runner.
inline ForkedChild forkChild(const std::function<void(int)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    body(fds[1]);
    ::_exit(1);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

// True when the child was still running: it died of this SIGKILL and has been reaped.
inline bool killChild(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace tamrix::test
