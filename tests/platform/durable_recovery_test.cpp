// Recovery of the game's durable files (the settings, the local leaderboard) from their
// backups: a process killed before any step of its recovery (each link, rename, fsync and
// unlink) leaves the good data where the next start finds it, and that start's saves never
// bury it under defaults. Also the set-aside names and the report count at its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/local_games_service.h"
#include "platform/settings/durable_file.h"
#include "platform/settings/settings_store.h"
#include "support/headless_engine.h"
#include "support/killed_child.h"

namespace fs = std::filesystem;

namespace tamrix {
namespace {

constexpr int kBest = 9654;
constexpr int kCoins = 889;

int g_stopAtStep = -1;
int g_steps = 0;

void stopAtStep(const char*, const std::string&) {
  if (g_steps++ == g_stopAtStep) ::kill(::getpid(), SIGKILL);
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

enum class Damage { missing, corrupt, fifo, folder };

const char* damageName(Damage d) {
  switch (d) {
    case Damage::missing:
      return "missing";
    case Damage::corrupt:
      return "corrupt";
    case Damage::fifo:
      return "a FIFO";
    case Damage::folder:
      return "a folder";
  }
  return "?";
}

void damage(const fs::path& file, Damage d) {
  fs::remove(file);
  switch (d) {
    case Damage::missing:
      break;
    case Damage::corrupt:
      std::ofstream(file, std::ios::binary) << "{\"format\":\"tamr";
      break;
    case Damage::fifo:
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      break;
    case Damage::folder:
      fs::create_directories(file / "inside");
      break;
  }
}

// The two durable files: how good data is made, read by a start of the game, and changed.
struct DurableKind {
  const char* file;
  void (*writeGood)(const std::string& dir);
  void (*start)(const std::string& dir);  // a start of the game that only reads the file
  // A start that checks the good data is there, then saves a change twice.
  void (*checkAndSave)(const std::string& dir, int change);
};

const DurableKind kSettings{
    "settings.json",
    [](const std::string& dir) {
      SettingsStore s(dir, false);
      s.set("BESTSCORE", kBest);
      s.set("SPECIALPOINTS", kCoins);
    },
    [](const std::string& dir) { new SettingsStore(dir, false); },  // no save at exit: a kill would not make one
    [](const std::string& dir, int change) {
      SettingsStore s(dir, false);
      EXPECT_EQ(s.get("BESTSCORE", 0), kBest);
      EXPECT_EQ(s.get("SPECIALPOINTS", 0), kCoins);
      for (int i = 0; i < 2; ++i) {
        s.set("NUMBEROFGAMES", change + i);
        s.flushNow();
      }
    },
};

const DurableKind kLeaderboard{
    "leaderboards.json",
    [](const std::string& dir) {
      test::HeadlessEngine h({.dataDir = dir});
      LocalGamesService& g = installLocalGamesService();
      g.reportScore("rank", kBest, nullptr);
      g.flush();
    },
    [](const std::string& dir) {
      new test::HeadlessEngine({.dataDir = dir});  // kept running, as a killed game would be
      installLocalGamesService().open();
    },
    [](const std::string& dir, int change) {
      test::HeadlessEngine h({.dataDir = dir});
      LocalGamesService& g = installLocalGamesService();
      EXPECT_EQ(g.bestScore("rank"), kBest);
      for (int i = 0; i < 2; ++i) {
        g.reportScore("rank", change + i, nullptr);
        g.flush();
      }
    },
};

const DurableKind* kindNamed(const std::string& file) { return file == kSettings.file ? &kSettings : &kLeaderboard; }

TEST(DurableRecovery, AKillAtAnyStepOfTheRecoveryKeepsTheGoodData) {
  test::childEntry([](int, const std::vector<std::string>& args) {
    g_stopAtStep = std::atoi(args.at(2).c_str());
    setDurableStepHook(stopAtStep);
    kindNamed(args.at(1))->start(args.at(0));
    ::_exit(0);  // ran through every step
  });
  for (const DurableKind* kind : {&kSettings, &kLeaderboard}) {
    for (const Damage d : {Damage::missing, Damage::corrupt, Damage::fifo, Damage::folder}) {
      SCOPED_TRACE(std::string(kind->file) + " " + damageName(d));
      bool ranThrough = false;
      for (int stop = 0; stop < 40 && !ranThrough; ++stop) {
        SCOPED_TRACE("killed before step " + std::to_string(stop));
        test::TempDir dir;
        const fs::path file = fs::path(dir.path()) / kind->file;
        kind->writeGood(dir.path());
        fs::copy_file(file, fs::path(file.string() + ".bak"), fs::copy_options::overwrite_existing);
        damage(file, d);
        const test::ForkedChild child = test::forkChild({dir.path(), kind->file, std::to_string(stop)});
        ASSERT_GE(child.pid, 0);
        int status = 0;
        ASSERT_TRUE(test::waitChild(child.pid, 60, status)) << "the recovery hangs";
        ::close(child.reportFd);
        ranThrough = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(ranThrough || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));

        clearLog();
        kind->checkAndSave(dir.path(), 100);
        for (const std::string& line : logLines())
          EXPECT_EQ(line.find("starting"), std::string::npos) << "the good data was lost: " << line;
        kind->checkAndSave(dir.path(), 200);  // and still there after this start's saves
      }
      EXPECT_TRUE(ranThrough) << "the recovery never ended";
    }
  }
}

TEST(DurableRecovery, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  test::TempDir dir;
  const fs::path file = fs::path(dir.path()) / "leaderboards.json";
  const std::vector<std::string> texts{"{\"first", "{\"second", "{\"third"};
  for (const std::string& text : texts) {
    std::ofstream(file, std::ios::binary) << text;
    test::HeadlessEngine h({.dataDir = dir.path()});
    installLocalGamesService().open();
  }
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("leaderboards.json.corrupt-", 0) == 0) kept.push_back(readFile(e.path()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, texts);
}

TEST(DurableRecovery, AReportCountAtItsEndStaysThereAndTheBoardIsKept) {
  test::TempDir dir;
  std::ofstream(fs::path(dir.path()) / "leaderboards.json")
      << R"({"version":2,"leaderboards":{"rank":{"best":500,"reports":2147483647,"entries":[{"score":500,"time":1}]}}})";
  {
    test::HeadlessEngine h({.dataDir = dir.path()});
    LocalGamesService& g = installLocalGamesService();
    g.reportScore("rank", 700, nullptr);
    g.flush();
    EXPECT_EQ(g.reportCount("rank"), INT_MAX);
  }
  test::HeadlessEngine h({.dataDir = dir.path()});
  LocalGamesService& g = installLocalGamesService();
  EXPECT_EQ(g.bestScore("rank"), 700);
  EXPECT_EQ(g.reportCount("rank"), INT_MAX);
  EXPECT_EQ(g.entries("rank").size(), 2u);
  EXPECT_FALSE(test::HeadlessEngine::logged("starting empty"));
}

}  // namespace
}  // namespace tamrix
