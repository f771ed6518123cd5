// The stop signals of the program: one SIGTERM ends a start-up that waits where no frame
// runs (an open that blocks), and a write past the file-size limit fails instead of killing
// the program. Each case runs in a child process, since signals and limits are process-wide.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/stop_signals.h"
#include "platform/core/replace_file.h"
#include "support/headless_engine.h"
#include "support/killed_child.h"

namespace tamrix {
namespace {

TEST(StopSignals, OneSignalEndsAStartUpThatWaitsWhereNoFrameRuns) {
  test::childEntry([](int fd, const std::vector<std::string>& args) {
    StopSignals signals;
    const char ready = 1;
    if (::write(fd, &ready, 1) != 1) ::_exit(1);
    // Nobody opens the other end: this open waits until a signal ends it.
    ::open(args.at(0).c_str(), O_RDONLY);
    ::_exit(0);
  });
  test::TempDir dir;
  const std::string fifo = dir.path() + "/settings.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const test::ForkedChild child = test::forkChild({fifo});
  ASSERT_GE(child.pid, 0);
  char ready = 0;
  ASSERT_EQ(::read(child.reportFd, &ready, 1), 1);
  ::close(child.reportFd);
  ::usleep(100 * 1000);  // well inside the open by now
  ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
  int status = 0;
  ASSERT_TRUE(test::waitChild(child.pid, 20, status)) << "one SIGTERM did not end the wait";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST(StopSignals, AWritePastTheFileSizeLimitFailsWithItsReason) {
  test::childEntry([](int fd, const std::vector<std::string>& args) {
    StopSignals signals;
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const std::string big(64 * 1024, 'x');
    std::string why;
    const bool written = replaceFile(args.at(0), big.data(), big.size(), &why);
    const std::string report = (written ? "written" : why) + "\n";
    if (::write(fd, report.data(), report.size()) < 0) ::_exit(3);
    ::_exit(0);
  });
  test::TempDir dir;
  const test::ForkedChild child = test::forkChild({dir.path() + "/shot.png"});
  ASSERT_GE(child.pid, 0);
  int status = 0;
  ASSERT_TRUE(test::waitChild(child.pid, 20, status));
  std::string report;
  char buf[256];
  for (ssize_t n; (n = ::read(child.reportFd, buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(child.reportFd);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(report, "File too large\n");
}

}  // namespace
}  // namespace tamrix
