// A saving process is killed at random moments; every restart must find a whole file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/settings/settings_store.h"
#include "support/killed_child.h"

namespace fs = std::filesystem;

namespace tamrix {
namespace {
using test::forkChild;
using test::ForkedChild;
using test::killChild;

// Counts up from the stored value, reporting each value before it can reach the disk.
[[noreturn]] void runCounter(const std::string& dir, bool threaded, int reportFd) {
  try {
    SettingsStore store(dir, threaded);
    // Resuming from the stored value keeps the counter rising across rounds, so each restart can
    // be checked against the one before.
    int i = store.get("counter", 0);
    for (;;) {
      ++i;
      // Reporting comes before set, so a value found on disk was reported first and the highest
      // report is a true upper bound.
      if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
      store.set("counter", i);
      store.frameFlush();
      ::usleep(100);
    }
  } catch (...) {
  }
  ::_exit(1);  // never back into the test runner
}

// Reads until end of file, so it is meant to be called once the child is dead. A child killed
// before its first report leaves no bytes, and floor comes back: with floor 57 the answer is 57.
int highestReported(int fd, int floor) {
  std::string bytes;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  int highest = floor;
  // Decoded only after all reads, since one value may be split between two of them; an incomplete
  // value at the end is left out.
  for (std::size_t at = 0; at + sizeof(int) <= bytes.size(); at += sizeof(int)) {
    int v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    highest = std::max(highest, v);
  }
  return highest;
}

TEST(SettingsDurabilityTest, KilledWhileSavingAlwaysLeavesAWholeFile) {
  test::childEntry([](int fd, const std::vector<std::string>& args) { runCounter(args.at(0), args.at(1) == "1", fd); });
  struct Mode {
    const char* name;
    bool threaded;
    int rounds;
  };
  for (const Mode mode : {Mode{"writer thread", true, 40}, Mode{"synchronous", false, 20}}) {
    SCOPED_TRACE(mode.name);
    const fs::path dir = fs::temp_directory_path() / ("tamrix-durability-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // Seeded anew for each mode, so both start on the same series of delays.
    std::mt19937 rng(7321);
    std::uniform_int_distribution<int> delayMs(1, 30);
    int stored = 0;
    for (int round = 0; round < mode.rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const ForkedChild child = forkChild({dir.string(), mode.threaded ? "1" : "0"});
      ASSERT_GE(child.pid, 0);
      ::usleep(static_cast<useconds_t>(delayMs(rng) * 1000));
      ASSERT_TRUE(killChild(child.pid)) << "the child stopped early";
      const int highest = highestReported(child.reportFd, stored);
      ::close(child.reportFd);

      clearLog();
      const SettingsStore reloaded(dir.string(), false);
      const int counter = reloaded.get("counter", 0);
      // No line means no corrupt file and no fallback to the backup or the defaults.
      for (const std::string& line : logLines()) ADD_FAILURE() << line;
      // With 120 stored before and 180 reported last, anything from 120 to 180 is right: less
      // would lose a save already seen on disk, more would be a value the child did not report.
      EXPECT_GE(counter, stored);
      EXPECT_LE(counter, highest);
      stored = counter;
    }
    EXPECT_GT(stored, 0) << "no save ever finished, so the kills proved nothing";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
}

}  // namespace
}  // namespace tamrix
