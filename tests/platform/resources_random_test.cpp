// Resources under the assets folder, and the seeded random engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Checks how names are resolved and listed under a resource root, then the repeatability and
// bounds of the seeded random engine. The fixture fills a temporary folder, makes it the static
// root and empties the log, so a test can count the messages it causes; the old root is put back
// afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::root();
    Resources::setRoot(dir.path());
    std::filesystem::create_directories(dir.path() + "/Tetrimos");
    // Each file contains its own name, so a load can be checked by its text. The two names
    // differing in case need a case-sensitive file system.
    for (const char* name : {"b.json", "B.json", "a.json", "a2.json", "readme.txt"})
      std::ofstream(dir.path() + "/Tetrimos/" + name) << name;
    clearLog();
    setLogToStderr(false);
  }
  void TearDown() override { Resources::setRoot(previous); }
  test::TempDir dir;
  std::string previous;
};

TEST_F(ResourcesTest, ListsInByteOrderOfFileNames) {
  // Capital B (0x42) sorts before a (0x61); the extension filters the list and is then cut off.
  EXPECT_EQ(Resources::list("Tetrimos", ".json"), (std::vector<std::string>{"B", "a", "a2", "b"}));
  EXPECT_EQ(Resources::list("Tetrimos").size(), 5u);
}

TEST_F(ResourcesTest, LoadsTextAndRefusesUnsafeOrMissingNames) {
  EXPECT_EQ(Resources::loadText("Tetrimos/a.json").text, "a.json");
  for (const char* bad : {"Tetrimos/none.json", "../etc/passwd", "/etc/passwd", "Tetrimos//a.json", "Tetrimos/./a.json",
                          "Tetrimos\\a.json", ""}) {
    // Cleared for each name, so exactly one message per refusal can be demanded.
    clearLog();
    TextAsset t = Resources::loadText(bad);
    EXPECT_FALSE(t.isValid()) << bad;
    EXPECT_EQ(logLines().size(), 1u) << bad;
    EXPECT_NE(logLines().at(0).find("resource not found"), std::string::npos);
  }
  EXPECT_TRUE(Resources::list("nope").empty());
  EXPECT_TRUE(Resources::list("..").empty());
}

TEST(RandomTest, SeededStreamsRepeatAndStayInRange) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 100; ++i) a.push_back(Random::range(0, 100));
  Random::seed(42);
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) {
    const int v = Random::range(0, 100);
    EXPECT_EQ(v, a[static_cast<std::size_t>(i)]);
    seen.insert(v);
  }
  EXPECT_GE(*seen.begin(), 0);
  EXPECT_LT(*seen.rbegin(), 100);
  // A hundred draws from a hundred values give about 63 different ones on average.
  EXPECT_GT(seen.size(), 50u);
  // An empty range returns its bound; for integers the upper end is excluded, so 5 to 6 can only
  // give 5.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 6), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::range(10.0f, 14.0f);
    EXPECT_GE(f, 10.0f);
    EXPECT_LE(f, 14.0f);
  }
  const int lo = Random::range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  (void)lo;  // a full-width range must not overflow (UBSan watches)
}

}  // namespace
}  // namespace tamrix
