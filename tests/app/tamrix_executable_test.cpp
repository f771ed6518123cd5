// The tamrix executable as a user runs it: the headless bot game to game over with its
// summary line and stored counters, a plain headless run, and bad command lines refused.
// The program is the `tamrix` next to this test program; each run gets its own data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/headless_engine.h"

namespace tamrix {
namespace {

struct RunResult {
  int exitCode = -1;  // -1: did not exit normally (a signal, a sanitizer abort)
  std::string out;
};

std::string program(const char* name = "tamrix") {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Runs the program with `args` (already shell-safe), stdout captured, stderr discarded.
RunResult run(const std::string& dataDir, const std::string& args, const char* name = "tamrix") {
  const std::string cmd = "TAMRIX_DATA_DIR='" + dataDir + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                          program(name) + "' " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

std::string settingsText(const std::string& dir) {
  std::ifstream in(dir + "/settings.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Executable, DemoPlaysToGameOverAndPrintsTheSummary) {
  test::TempDir dir;
  // A small surface keeps the software drawing cheap; the game is the same.
  const RunResult r = run(dir.path(), "--headless --demo --seed 1 --size 72x128");
  ASSERT_TRUE(std::filesystem::exists(program())) << program();
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::smatch m;
  const std::regex summary("(^|\n)score ([0-9]+) lines ([0-9]+) moves ([0-9]+)\n");
  ASSERT_TRUE(std::regex_search(r.out, m, summary)) << r.out;
  const int score = std::stoi(m[2]);
  EXPECT_GT(std::stoi(m[4]), 10);
  EXPECT_GT(score, 0);
  // The finished game is stored as finished: counted, best score kept, not to be resumed.
  const nlohmann::json stored = nlohmann::json::parse(settingsText(dir.path()), nullptr, false);
  ASSERT_TRUE(stored.is_object() && stored.contains("entries"));
  auto storedInt = [&](const std::string& key) -> long {
    for (const auto& e : stored["entries"])
      if (e.value("key", "") == key && e.contains("int")) return e["int"].get<long>();
    return -1;
  };
  EXPECT_EQ(storedInt("NUMBEROFGAMES"), 1);
  EXPECT_EQ(storedInt("scoreBest"), score);
  EXPECT_EQ(storedInt("HIGHSCORE"), score);
  EXPECT_EQ(storedInt("LOAD_GAME_STATE"), 0);
}

TEST(Executable, CommandLines) {
  struct Case {
    const char* args;
    bool ok;
    const char* says;  // in stdout when ok
  };
  const Case cases[] = {
      {"--headless --frames 5 --size 72x128", true, "ran 5 frames headless"},
      {"--headless --frames 0", false, ""},
      {"--headless --size 0x10", false, ""},
      {"--headless --size 72x", false, ""},
      {"--headless --no-such-option", false, ""},
      {"--headless --games 0 --demo", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    test::TempDir dir;
    const RunResult r = run(dir.path(), c.args);
    if (c.ok) {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    } else {
      EXPECT_GT(r.exitCode, 0);  // refused with a failure code, not a crash
    }
  }
}

TEST(Executable, HeadlessStoreScreenshotsWriteAllSixAndExit) {
  test::TempDir dir;
  const std::string out = dir.path() + "/shots";
  const RunResult r = run(dir.path(), "--headless --size 72x128 --store-screenshots '" + out + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("wrote 6 store screenshots numbered 0"), std::string::npos) << r.out;
  for (const char* folder : {"3.5", "4", "4.7", "5.5", "ipad", "ipadPRO"})
    EXPECT_TRUE(std::filesystem::exists(out + "/listing/" + folder + "/0.png")) << folder;
}

TEST(Executable, TheTemplateToolWritesOnlyWhatPassesItsChecks) {
  test::TempDir dir;
  const std::string out = " --out '" + dir.path() + "'";
  const RunResult ok = run(dir.path(), "--name Hook --weight 2 --color purple --cells '1,2;0,2;0,3'" + out, "tamrix-tetrimo");
  ASSERT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_NE(ok.out.find("wrote " + dir.path() + "/Hook.json"), std::string::npos) << ok.out;
  for (const char* args : {"--name Hook --weight 2 --color purple --cells 0,0",  // exists, no --force
                           "--name 'a;b' --weight 2 --color purple --cells 0,0",
                           "--name Gap --weight 2 --color purple --cells '0,0;2,2'",
                           "--name Pink --weight 2 --color pink --cells 0,0",
                           "--name NoWeight --color purple --cells 0,0"}) {
    SCOPED_TRACE(args);
    EXPECT_GT(run(dir.path(), std::string(args) + out, "tamrix-tetrimo").exitCode, 0);
  }
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Hook.json"});
  EXPECT_EQ(run(dir.path(), "--name Hook --weight 5 --color green --cells 0,0 --force" + out, "tamrix-tetrimo").exitCode, 0);
}

}  // namespace
}  // namespace tamrix
