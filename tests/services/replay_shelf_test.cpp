// The kept replays: the last games and the best ones stay, the rest go; a damaged file is
// skipped with a line; and the settings' scratch layer, on which a watched replay plays,
// leaves nothing stored behind.
#include "services/replay_shelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/settings/settings.h"
#include "rules/replay.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// A replay text that claims `score` (the shelf reads claims; it does not verify).
std::string claiming(int score) {
  Replay r;
  r.templates = "0123456789abcdef";
  r.score = score;
  return r.encode();
}

TEST(ReplayShelf, KeepsTheLastTwentyAndTheBestTen) {
  test::TempDir dir;
  ReplayShelf shelf(dir.path());
  // Games 1..40; the best ten are the games 1..10 (scores 1000 down to 910).
  for (int g = 1; g <= 40; ++g) ASSERT_TRUE(shelf.keep(claiming(g <= 10 ? 1010 - 10 * g : g)));
  std::set<int> kept;
  for (const auto& k : shelf.list()) kept.insert(k.number);
  std::set<int> expected;
  for (int g = 1; g <= 10; ++g) expected.insert(g);
  for (int g = 21; g <= 40; ++g) expected.insert(g);
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(shelf.findByScore(960), claiming(960));
  EXPECT_EQ(shelf.findByScore(15), "");  // game 15 was let go
}

TEST(ReplayShelf, SkipsWhatIsNotAReplayWithALineAndGoesOn) {
  test::TempDir dir;
  ReplayShelf shelf(dir.path());
  ASSERT_TRUE(shelf.keep(claiming(50)));
  std::ofstream(dir.path() + "/replays/00000002.replay") << "not a replay";
  std::ofstream(dir.path() + "/replays/notes.txt") << "ignored";
  const auto kept = shelf.list();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].score, 50);
  EXPECT_TRUE(test::HeadlessEngine::logged("replays: " + dir.path() +
                                           "/replays/00000002.replay skipped: line 1: not a "
                                           "replay: expected \"tamrix-replay <version>\""));
  // The next game is numbered after the damaged file, which stays as it is.
  ASSERT_TRUE(shelf.keep(claiming(60)));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/replays/00000002.replay"));
  EXPECT_EQ(shelf.list().back().score, 60);
}

TEST(SettingsScratch, WritesStayInMemoryAndAreDroppedAtTheEnd) {
  test::HeadlessEngine h;
  Settings::set("COINS", 5);
  Settings::set("NAME", std::string("kept"));
  Settings::beginScratch();
  Settings::set("COINS", 99);
  Settings::remove("NAME");
  Settings::set("NEW", 1.5f);
  EXPECT_EQ(Settings::get("COINS", 0), 99);
  EXPECT_FALSE(Settings::has("NAME"));
  EXPECT_FLOAT_EQ(Settings::get("NEW", 0.0f), 1.5f);
  EXPECT_EQ(h.settings().get("COINS", 0), 5);  // the store itself never saw them
  Settings::endScratch();
  EXPECT_EQ(Settings::get("COINS", 0), 5);
  EXPECT_EQ(Settings::get("NAME", std::string()), "kept");
  EXPECT_FALSE(Settings::has("NEW"));
}

}  // namespace
}  // namespace tamrix
