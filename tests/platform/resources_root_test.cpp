// Where the assets are found: a build tree keeps them beside the executable, an installed
// tree (moved anywhere, as a package unpacked into a scratch root) under ../share/tamrix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/resources/resources.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

namespace fs = std::filesystem;

// Runs Resources::initRoot on small made-up install trees and checks which folder becomes the
// asset root. The order of preference is TAMRIX_ASSETS_DIR, then assets beside the executable,
// then ../share/tamrix. The root and the variable belong to the whole process, so the fixture
// saves both before a test lays out its folders and calls initRoot.
class ResourcesRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::root();
    if (const char* env = std::getenv("TAMRIX_ASSETS_DIR")) savedEnv = env;
    // A value set in the developer's shell would win over the trees built here.
    unsetenv("TAMRIX_ASSETS_DIR");
    fs::create_directories(fs::path(dir.path()) / "bin");
  }
  void TearDown() override {
    if (savedEnv) setenv("TAMRIX_ASSETS_DIR", savedEnv->c_str(), 1);
    Resources::setRoot(previous);
  }
  fs::path at(const std::string& relative) const { return fs::path(dir.path()) / relative; }

  test::TempDir dir;
  std::string previous;
  std::optional<std::string> savedEnv;
};

TEST_F(ResourcesRootTest, InstalledTreeIsFoundRelativeToTheExecutable) {
  fs::create_directories(at("share/tamrix/Tetrimos"));
  // The executable's folder is accepted with or without a trailing slash.
  for (const std::string& base : {at("bin").string() + "/", at("bin").string()}) {
    Resources::initRoot(base);
    // equivalent compares the folders themselves, so a root spelled with bin/.. in it still
    // matches; both paths must exist.
    EXPECT_TRUE(fs::equivalent(Resources::root(), at("share/tamrix"))) << base << " -> " << Resources::root();
  }
}

TEST_F(ResourcesRootTest, AssetsBesideTheExecutableWinOverAnInstalledTree) {
  fs::create_directories(at("share/tamrix/Tetrimos"));
  fs::create_directories(at("bin/assets"));
  Resources::initRoot(at("bin").string() + "/");
  EXPECT_TRUE(fs::equivalent(Resources::root(), at("bin/assets")));
}

TEST_F(ResourcesRootTest, TheEnvironmentWinsOverBoth) {
  fs::create_directories(at("share/tamrix/Tetrimos"));
  fs::create_directories(at("elsewhere"));
  setenv("TAMRIX_ASSETS_DIR", at("elsewhere").c_str(), 1);
  Resources::initRoot(at("bin").string() + "/");
  // Compared as text, unlike the other cases: the variable's value is used as given.
  EXPECT_EQ(Resources::root(), at("elsewhere").string());
}

}  // namespace
}  // namespace tamrix
