/*
 * Starts the running test program again with a filter for the current test, so that the child
 * reaches childEntry() and runs its body there. Two environment variables carry the pipe's write
 * end and the arguments, and the first also tells the child from the parent. One byte on the pipe
 * reports the child ready; after it the pipe belongs to the body's report. The caller then ends or
 * awaits the child with killChild() or waitChild(), which reap it, while readReportLine() closes
 * the read end.
 */
#include "support/killed_child.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tamrix::test {
namespace {

constexpr const char* kFdVariable = "TAMRIX_TEST_CHILD_FD";
constexpr const char* kArgsVariable = "TAMRIX_TEST_CHILD_ARGS";
constexpr char kArgSeparator = '\x1f';

// Undoes the join in forkChild(). Empty arguments between others survive: "a", "", "b" come back
// as three. An empty string means no arguments, so a single empty argument reads back as none.
std::vector<std::string> splitArgs(const std::string& joined) {
  std::vector<std::string> args;
  if (joined.empty()) return args;
  std::size_t start = 0;
  for (std::size_t at; (at = joined.find(kArgSeparator, start)) != std::string::npos; start = at + 1)
    args.push_back(joined.substr(start, at - start));
  args.push_back(joined.substr(start));
  return args;
}

}  // namespace

void childEntry(const ChildBody& body) {
  const char* fdText = std::getenv(kFdVariable);
  if (!fdText) return;
  const int fd = std::atoi(fdText);
  const char* argsText = std::getenv(kArgsVariable);
  const std::vector<std::string> args = splitArgs(argsText ? argsText : "");
  // The parent waits for this byte: from here on the child is in its body.
  const char ready = 0;
  if (::write(fd, &ready, 1) != 1) ::_exit(1);
  // An exception must not reach the test framework, which would carry on as a second test run. A
  // body that simply returns also ends with status 1, so one that wants another status has to exit
  // by itself.
  try {
    body(fd, args);
  } catch (...) {
  }
  ::_exit(1);  // never back into the test runner
}

ForkedChild forkChild(const std::vector<std::string>& args) {
  // Null outside a running test, when there is no name to build the filter from.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return {};
  int fds[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile; the child lifts it for
  // its write end alone.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  // Everything the child needs is made before the fork: between fork and exec only
  // async-signal-safe calls are allowed, since other threads may hold locks.
  std::string joined;
  for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? std::string(1, kArgSeparator) : "") + args[i];
  const std::string program = "/proc/self/exe";
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  const std::string fdVar = std::string(kFdVariable) + "=" + std::to_string(fds[1]);
  const std::string argsVar = std::string(kArgsVariable) + "=" + joined;
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> envp;
  // Copies inherited from an enclosing child are dropped, so that getenv() in the new child finds
  // the values added below.
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with(std::string(kFdVariable) + "=") || v.starts_with(std::string(kArgsVariable) + "=")) continue;
    envp.push_back(*e);
  }
  envp.push_back(const_cast<char*>(fdVar.c_str()));
  envp.push_back(const_cast<char*>(argsVar.c_str()));
  envp.push_back(nullptr);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::fcntl(fds[1], F_SETFD, 0);                       // the write end stays open across the exec
    // The duplicate does not inherit close-on-exec, so standard output stays redirected after the
    // exec. Standard error is left alone.
    if (devNull >= 0) ::dup2(devNull, STDOUT_FILENO);  // the child's test report is noise here
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  if (devNull >= 0) ::close(devNull);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  char ready = 1;
  ssize_t n;
  // The parent has closed its own write end, so a child that ends early, as with 127 after a
  // failed exec, gives end of file (0) here instead of a wait without end.
  while ((n = ::read(fds[0], &ready, 1)) < 0 && errno == EINTR) {
  }
  if (n != 1) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

bool killChild(pid_t pid) {
  ::kill(pid, SIGKILL);
  // A child that had already ended stays a zombie until this wait, so kill() alone cannot tell.
  // Its wait status can: a normal exit gives false.
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string readReportLine(int reportFd, double seconds) {
  std::string report;
  char buf[4096];
  pollfd pfd{reportFd, POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Polling in slices of 100 ms lets the deadline be checked again while the child is silent.
  while (report.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end &&
         ::poll(&pfd, 1, 100) >= 0) {
    // A hang-up counts as readable: what is left in the pipe is still read, and then a read of 0
    // ends the loop.
    if (!(pfd.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = ::read(reportFd, buf, sizeof buf);
    if (n <= 0) break;
    report.append(buf, static_cast<std::size_t>(n));
  }
  ::close(reportFd);
  // A report cut off before its newline counts as none, and whatever follows the first newline is
  // dropped.
  const std::size_t nl = report.find('\n');
  return nl == std::string::npos ? std::string() : report.substr(0, nl);
}

bool waitForFileText(const std::string& path, const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The file is looked at once even with no time left. Opening it anew each round also finds one
  // that was created or replaced meanwhile.
  do {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    if (s.str().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool waitChild(pid_t pid, double seconds, int& status) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // With WNOHANG the answer is 0 while the child runs and negative when there is no such child
    // to wait for.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  // The answer stays false even if the child ended by itself just after the last check; status
  // then tells how it ended.
  return false;
}

}  // namespace tamrix::test
