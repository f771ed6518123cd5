// A process buying shop items is killed at random moments; every restart must find the
// special points and the bought list in agreement (an unlock writes both in one frame, and
// the frame's settings reach the disk in one write).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/settings/settings_store.h"
#include "support/killed_child.h"
#include "support/shop_test_scene.h"

namespace fs = std::filesystem;

namespace tamrix::test {
namespace {

constexpr int kItems = 30;
constexpr int kStartPoints = 1'000'000;

int priceOf(int i) { return i + 1; }
std::string nameOf(int i) { return "Skin" + std::to_string(i); }

std::vector<TestItem> catalogue() {
  std::vector<TestItem> items{{"Plain", 0, true}};
  for (int i = 0; i < kItems; ++i) items.push_back({nameOf(i), priceOf(i)});
  return items;
}

// Buys every item it has not bought yet, one a frame, until killed.
[[noreturn]] void runBuyer(const std::string& dir, int readyFd) {
  try {
    HeadlessEngine h({.dataDir = dir});
    if (!h.settings().has("SPECIALPOINTS")) h.settings().set("SPECIALPOINTS", kStartPoints);
    h.buildScene("Shop", [](Scene& s) { buildTestShop(s, catalogue()); });
    h.step();
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(1);
    for (int i = 0; i < kItems; ++i) {
      item(h, nameOf(i)).Buy();
      h.step();
      ::usleep(300);
    }
    for (;;) ::usleep(1000);  // all bought: wait for the kill
  } catch (...) {
  }
  ::_exit(1);
}

TEST(ShopUnlockKill, CoinsAndItemsAlwaysAgree) {
  childEntry([](int fd, const std::vector<std::string>& args) { runBuyer(args.at(0), fd); });
  const fs::path dir = fs::temp_directory_path() / ("tamrix-shop-kill-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(std::random_device{}()));
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int everBought = 0;
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round % 8 == 0) fs::remove_all(dir);  // start over now and then, so early buys are hit too
    fs::create_directories(dir);
    const ForkedChild child = forkChild({dir.string()});
    ASSERT_GE(child.pid, 0);
    char ready = 0;
    const bool started = ::read(child.reportFd, &ready, 1) == 1;  // set up: the buying starts now
    ::close(child.reportFd);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ASSERT_TRUE(killChild(child.pid) && started) << "the child stopped early";

    clearLog();
    const SettingsStore stored(dir.string(), false);
    for (const std::string& line : logLines()) ADD_FAILURE() << line;
    if (!stored.has("SPECIALPOINTS")) continue;  // killed before the first save
    const std::string bought = stored.get("BOUGHTITEMS", std::string());
    int spent = 0;
    std::set<std::string> seen;
    std::size_t start = 0;
    for (std::size_t comma; (comma = bought.find(',', start)) != std::string::npos; start = comma + 1) {
      const std::string name = bought.substr(start, comma - start);
      ASSERT_TRUE(seen.insert(name).second) << "bought twice: " << name;
      const int i = std::stoi(name.substr(4));
      spent += priceOf(i);
    }
    EXPECT_EQ(start, bought.size()) << "every entry ends with a comma: " << bought;
    EXPECT_EQ(stored.get("SPECIALPOINTS", 0), kStartPoints - spent) << bought;
    everBought = std::max(everBought, static_cast<int>(seen.size()));
  }
  EXPECT_GT(everBought, 0) << "no purchase ever reached the disk, so the kills proved nothing";
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tamrix::test
