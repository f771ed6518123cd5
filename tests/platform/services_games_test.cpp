// Local games service: sign-in on the frame loop, the leaderboard file's round trip and
// atomic replacement, recovery from a corrupt file, and the leaderboard screen state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/services/local_games_service.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

namespace fs = std::filesystem;

// Exercises the local score and sign-in service against real files in temporary folders. Tests
// that need a restart run one engine in an inner block and start another on the same folder, while
// others write leaderboards.json by hand before an engine starts, so what the service then reports
// has to come from disk. Callbacks are answered by stepping the engine, but scores are already
// updated when the reporting call returns. The helper here reads in binary so that contents
// compare byte for byte.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ServicesGames, SignInSucceedsOnTheFrameLoopOnceActivated) {
  test::HeadlessEngine h;
  LocalGamesService& g = installLocalGamesService();
  std::optional<bool> result;
  // Asked before activation, the request is still answered, with false, rather than left hanging.
  g.authenticate([&](bool ok) { result = ok; });
  h.step();
  EXPECT_EQ(result, false);  // not the active platform yet

  // Cleared so that the check right after the next call can tell no answer from the earlier false.
  result.reset();
  g.activate();
  g.authenticate([&](bool ok) { result = ok; });
  EXPECT_FALSE(result.has_value());  // not inside the call
  EXPECT_FALSE(g.isSignedIn());
  h.step();
  EXPECT_EQ(result, true);
  EXPECT_TRUE(g.isSignedIn());

  // A failed attempt also ends the sign-in that had succeeded before it.
  g.setSignInFails(true);
  g.authenticate([&](bool ok) { result = ok; });
  h.step();
  EXPECT_EQ(result, false);
  EXPECT_FALSE(g.isSignedIn());
}

TEST(ServicesGames, ScoresRoundTripThroughTheFileKeepingTheBest) {
  test::TempDir data;
  test::HarnessOptions options;
  options.dataDir = data.path();
  {
    test::HeadlessEngine h(options);
    LocalGamesService& g = installLocalGamesService();
    EXPECT_EQ(g.bestScore("rank"), std::nullopt);
    std::vector<bool> answers;
    // The best comes in the middle, so the later 300 must not replace 450, yet all three count as
    // reports and each gets its own answer.
    for (std::int64_t s : {120, 450, 300}) g.reportScore("rank", s, [&](bool ok) { answers.push_back(ok); });
    // A null callback is accepted; the score is recorded just the same.
    g.reportScore("other", -5, nullptr);
    EXPECT_TRUE(answers.empty());
    h.step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(g.bestScore("rank"), 450);
    EXPECT_EQ(g.bestScore("other"), -5);  // a first score is the best whatever it is
  }
  // With the engine gone, a temporary file still here would mean a save that never finished.
  EXPECT_FALSE(fs::exists(fs::path(data.path()) / "leaderboards.json.tmp"));
  {
    test::HeadlessEngine h(options);
    LocalGamesService& g = installLocalGamesService();  // a fresh start reads the file
    EXPECT_EQ(g.bestScore("rank"), 450);
    EXPECT_EQ(g.reportCount("rank"), 3);
    EXPECT_EQ(g.bestScore("other"), -5);
    g.reportScore("rank", 451, nullptr);
    EXPECT_EQ(g.bestScore("rank"), 451);
  }
}

TEST(ServicesGames, BestScoresKeepTheTimeFirstReachedAndSurviveARestart) {
  test::TempDir data;
  test::HarnessOptions options;
  options.dataDir = data.path();
  {
    test::HeadlessEngine h(options);
    LocalGamesService& g = installLocalGamesService();
    // Entry times come from the engine's clock, so setting it before each report fixes the stamps
    // checked after the restart.
    h.clock().set(1'000);
    g.reportScore("rank", 120, nullptr);
    h.clock().set(2'000);
    g.reportScore("rank", 450, nullptr);
    h.clock().set(3'000);
    g.reportScore("rank", 120, nullptr);  // already on the board: keeps its first time
    g.reportScore("rank", 300, nullptr);
    // Fifteen different scores compete for ten places: 450, 300, 120 and then 12 down to 6 stay,
    // while 5 to 1 drop out. That is why the last entry after the restart is 6.
    for (int s = 1; s <= 12; ++s) g.reportScore("rank", s, nullptr);  // the low ones fall off
    // The last reported score is simply the newest, even when it is far below the best.
    EXPECT_EQ(g.lastReported("rank"), 12);
    g.setReportsFail(true);
    std::optional<bool> refused;
    // 9999 would beat 450, so an unchanged best shows that a refused report records nothing.
    g.reportScore("rank", 9999, [&](bool ok) { refused = ok; });
    h.step();
    EXPECT_EQ(refused, false);
    EXPECT_EQ(g.bestScore("rank"), 450);
  }
  test::HeadlessEngine h(options);
  LocalGamesService& g = installLocalGamesService();
  const auto entries = g.entries("rank");
  ASSERT_EQ(entries.size(), LocalGamesService::kEntriesKept);
  EXPECT_EQ(entries[0].score, 450);
  EXPECT_EQ(entries[0].time, 2'000);
  EXPECT_EQ(entries[1].score, 300);
  EXPECT_EQ(entries[2].score, 120);
  EXPECT_EQ(entries[2].time, 1'000);
  EXPECT_EQ(entries.back().score, 6);
  EXPECT_EQ(g.lastReported("rank"), std::nullopt);  // a new run has reported nothing yet
}

TEST(ServicesGames, NothingScoredIsNeverAnEntry) {
  test::TempDir data;
  test::HarnessOptions options;
  options.dataDir = data.path();
  {
    test::HeadlessEngine h(options);
    LocalGamesService& g = installLocalGamesService();
    // The best score and the entry list follow different rules: 0 and -3 make 0 the best, but
    // neither is listed.
    for (std::int64_t s : {0, -3}) g.reportScore("rank", s, nullptr);
    EXPECT_TRUE(g.entries("rank").empty());
    EXPECT_EQ(g.bestScore("rank"), 0);  // still the best reported
    g.reportScore("rank", 40, nullptr);
    ASSERT_EQ(g.entries("rank").size(), 1u);
    EXPECT_EQ(g.entries("rank")[0].score, 40);
  }
  // A file written before the rule, with a 0 entry beside a real one.
  std::ofstream(fs::path(data.path()) / "leaderboards.json")
      << R"({"version":2,"leaderboards":{"rank":{"best":40,"reports":3,"entries":[)"
      << R"({"score":40,"time":5},{"score":0,"time":1}]}}})";
  test::HeadlessEngine h(options);
  // Loading applies the same rule as reporting, so the file's 0 entry is dropped without the file
  // being refused.
  const auto entries = installLocalGamesService().entries("rank");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].score, 40);
}

TEST(ServicesGames, AFileWithoutTheListShowsItsBestUndated) {
  test::TempDir data;
  std::ofstream(fs::path(data.path()) / "leaderboards.json")
      << R"({"version":1,"leaderboards":{"rank":{"best":77,"reports":2}}})";
  test::HarnessOptions options;
  options.dataDir = data.path();
  test::HeadlessEngine h(options);
  // With no list in the file, one entry is made from the best, and its time of 0 means that no
  // date is known.
  const auto entries = installLocalGamesService().entries("rank");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].score, 77);
  EXPECT_EQ(entries[0].time, 0);
}

TEST(ServicesGames, AnEditedListIsReadInOrderAndCutToWhatIsKept) {
  test::TempDir data;
  std::string list;
  // Written lowest first, the reverse of the order wanted, and with each time equal to its score,
  // so that a score parted from its time would show. Ten of the twelve are kept: 2 and 1 are cut
  // and the last is 3.
  for (int s = 1; s <= 12; ++s)
    list += (s > 1 ? "," : "") + std::string(R"({"score":)") + std::to_string(s) + R"(,"time":)" + std::to_string(s) +
            "}";
  std::ofstream(fs::path(data.path()) / "leaderboards.json")
      << R"({"version":2,"leaderboards":{"rank":{"best":12,"reports":12,"entries":[)" << list << "]}}}";
  test::HarnessOptions options;
  options.dataDir = data.path();
  test::HeadlessEngine h(options);
  const auto entries = installLocalGamesService().entries("rank");
  ASSERT_EQ(entries.size(), LocalGamesService::kEntriesKept);
  EXPECT_EQ(entries.front().score, 12);
  EXPECT_EQ(entries.front().time, 12);
  EXPECT_EQ(entries.back().score, 3);
}

TEST(ServicesGames, CorruptFileIsSetAsideWithOneLineAndBoardsStartEmpty) {
  // Each case breaks the file in its syntax, shape, value types or ranges, and one bad field is
  // enough to refuse the whole file even where the best is readable. 9223372036854775808 is one
  // above the largest signed 64-bit value and 2147483648 one above the largest 32-bit int, so a
  // reader that wrapped or rounded them would fail here.
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"truncated", R"({"version":1,"leaderboards":{"rank":{"be)"},
      {"not json", "\x01\x02garbage"},
      {"wrong shape", R"({"leaderboards":{"rank":{"best":"lots"}}})"},
      {"no boards", R"({"version":1})"},
      {"boards in a list", R"({"version":2,"leaderboards":[{"best":5}]})"},
      {"reports as text", R"({"version":2,"leaderboards":{"rank":{"best":5,"reports":"two"}}})"},
      {"entries not a list", R"({"version":2,"leaderboards":{"rank":{"best":5,"entries":7}}})"},
      {"entry without a time", R"({"version":2,"leaderboards":{"rank":{"best":5,"entries":[{"score":5}]}}})"},
      {"entry score as text", R"({"version":2,"leaderboards":{"rank":{"best":5,"entries":[{"score":"5","time":1}]}}})"},
      {"fractional best", R"({"version":1,"leaderboards":{"rank":{"best":1.5}}})"},
      {"best beyond 64 bits", R"({"version":1,"leaderboards":{"rank":{"best":9223372036854775808}}})"},
      {"report count beyond int", R"({"version":1,"leaderboards":{"rank":{"best":1,"reports":2147483648}}})"},
      {"negative report count", R"({"version":1,"leaderboards":{"rank":{"best":1,"reports":-1}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir data;
    const fs::path file = fs::path(data.path()) / "leaderboards.json";
    std::ofstream(file, std::ios::binary) << c.text;
    test::HarnessOptions options;
    options.dataDir = data.path();
    test::HeadlessEngine h(options);
    LocalGamesService& g = installLocalGamesService();
    EXPECT_EQ(g.bestScore("rank"), std::nullopt);
    // The ending after "corrupt-" is not known here, so the folder is searched by prefix; rfind
    // from position 0 can match only at the start of a name.
    int setAside = 0;
    for (const auto& e : fs::directory_iterator(data.path()))
      if (e.path().filename().string().rfind("leaderboards.json.corrupt-", 0) == 0) {
        ++setAside;
        EXPECT_EQ(readFile(e.path()), c.text);  // kept as it was, for a look later
      }
    EXPECT_EQ(setAside, 1);
    // A line adds 1 only if the prefix, the set-aside name and the no-backup ending are all in it,
    // so the parts spread over several lines would not count.
    int lines = 0;
    for (const auto& l : h.log())
      lines += l.rfind("leaderboard: ", 0) == 0 &&
               l.find(", set aside as leaderboards.json.corrupt-") != std::string::npos &&
               l.find("; no backup, starting empty") != std::string::npos;
    EXPECT_EQ(lines, 1);

    g.reportScore("rank", 77, nullptr);  // and goes on with a good file
    // Flushed before reading, so the check does not hang on when the save reaches the disk.
    g.flush();
    EXPECT_NE(readFile(file).find("77"), std::string::npos);
  }
}

TEST(ServicesGames, HugeFileIsSetAsideUnreadAndALeftoverTempFileRemoved) {
  test::TempDir data;
  const fs::path file = fs::path(data.path()) / "leaderboards.json";
  std::ofstream(file) << R"({"version":1,"leaderboards":{"rank":{"best":5}}})";
  // The text at the front would give a best of 5 if it were used. 50u << 20 is 52428800 bytes, the
  // size expected in the log line and far past the limit of 262144.
  fs::resize_file(file, 50u << 20);  // sparse: costs no disk
  // Stands in for a save cut off midway. It must be removed, and not taken as a replacement for
  // the refused file.
  std::ofstream(fs::path(data.path()) / "leaderboards.json.tmp") << "{\"ver";
  test::HarnessOptions options;
  options.dataDir = data.path();
  test::HeadlessEngine h(options);
  LocalGamesService& g = installLocalGamesService();
  EXPECT_EQ(g.bestScore("rank"), std::nullopt);
  EXPECT_FALSE(fs::exists(fs::path(data.path()) / "leaderboards.json.tmp"));
  EXPECT_FALSE(fs::exists(file));
  int lines = 0;
  for (const auto& l : h.log())
    lines += l.rfind("leaderboard: ", 0) == 0 &&
             l.find(" is too large (52428800 bytes, at most 262144)") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(ServicesGames, ShowLeaderboardOpensTheOverlayState) {
  test::HeadlessEngine h;
  LocalGamesService& g = installLocalGamesService();
  EXPECT_FALSE(g.leaderboardShown());
  // Opening and closing change the state inside the call, so no frame is stepped here.
  g.showLeaderboard("rank");
  EXPECT_TRUE(g.leaderboardShown());
  EXPECT_EQ(g.shownLeaderboard(), "rank");
  g.closeLeaderboard();
  EXPECT_FALSE(g.leaderboardShown());
  EXPECT_EQ(g.shownLeaderboard(), "");
}

TEST(ServicesGames, AnswersForAReplacedServiceAreDropped) {
  test::HeadlessEngine h;
  LocalGamesService& old = installLocalGamesService();
  old.activate();
  bool called = false;
  old.authenticate([&](bool) { called = true; });
  // The replacement comes while the sign-in answer still waits for a frame. Two steps go past the
  // frame in which it was due, so a late call would be caught.
  installLocalGamesService();
  h.step(2);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tamrix
