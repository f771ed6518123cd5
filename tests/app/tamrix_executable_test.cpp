// The tamrix executable as a user runs it: the headless bot game to game over with its
// summary line and stored counters, a plain headless run, bad command lines refused, the
// seed of a launch, and Ctrl-C or SIGTERM ending a run cleanly.
// The program is the `tamrix` next to this test program; each run gets its own data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/headless_engine.h"

extern char** environ;

namespace tamrix {
namespace {

struct RunResult {
  int exitCode = -1;  // -1: did not exit normally (a signal, a sanitizer abort)
  std::string out;
  std::string err;
};

std::string program(const char* name = "tamrix") {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the program with `args` (already shell-safe), stdout and stderr captured.
// `wrapper` runs the program: "timeout 60", or a shell that sets a limit first.
RunResult run(const std::string& dataDir, const std::string& args, const char* name = "tamrix",
              const std::string& wrapper = "") {
  // Outside the data folder, which some tests list.
  static int runs = 0;
  const std::string errFile = (std::filesystem::temp_directory_path() /
                               ("tamrix-stderr-" + std::to_string(getpid()) + "-" + std::to_string(++runs)))
                                  .string();
  const std::string cmd = "TAMRIX_DATA_DIR='" + dataDir + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + wrapper +
                          " '" + program(name) + "' " + args + " 2>'" + errFile + "'";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.err = fileText(errFile);
  std::filesystem::remove(errFile);
  return r;
}

std::string settingsText(const std::string& dir) { return fileText(dir + "/settings.json"); }

// The seed a run logged on stderr, or empty.
std::string loggedSeed(const std::string& err) {
  std::smatch m;
  return std::regex_search(err, m, std::regex("tamrix: seed ([0-9]+) ")) ? m[1].str() : std::string();
}

TEST(Executable, DemoPlaysToGameOverAndPrintsTheSummary) {
  test::TempDir dir;
  // A small surface keeps the software drawing cheap; the game is the same.
  const RunResult r = run(dir.path(), "--headless --demo --seed 15 --size 72x128");
  ASSERT_TRUE(std::filesystem::exists(program())) << program();
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::smatch m;
  const std::regex summary("(^|\n)score ([0-9]+) lines ([0-9]+) moves ([0-9]+)\n");
  ASSERT_TRUE(std::regex_search(r.out, m, summary)) << r.out;
  // Its result lines only, and the lines of play (several per move) kept off stderr.
  EXPECT_TRUE(std::regex_match(r.out, std::regex("score [0-9]+ lines [0-9]+ moves [0-9]+\ntamrix: ran [0-9]+ frames "
                                                 "headless \\([0-9.]+ s of game time\\)\n")))
      << r.out;
  for (const char* debugLine : {"Spawn point hit", "GAME CAN CONTINUE", "//-----------------------"})
    EXPECT_EQ(r.err.find(debugLine), std::string::npos) << debugLine;
  EXPECT_LT(std::count(r.err.begin(), r.err.end(), '\n'), 10) << r.err;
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

TEST(Executable, SoakRunPlaysWithoutDrawingCheckedEveryFrame) {
  test::TempDir dir;
  const RunResult r = run(dir.path(), "--headless --no-draw --demo --check --seed 15");  // a short game
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("game started: score 0; 0 filled\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n)score [0-9]+ lines [0-9]+ moves [0-9]+\n"))) << r.out;
  // What it left is whole and reads as a finished game.
  const RunResult store = run(dir.path(), "--check-store");
  EXPECT_EQ(store.exitCode, 0) << store.out;
  EXPECT_TRUE(std::regex_search(store.out, std::regex("^settings.json: whole; not marked; score [0-9]+; [0-9]+ "
                                                      "filled; no move left\n")))
      << store.out;
}

// A played game's replay, kept in its saved game, checks on the rules alone; every damage
// to it is named in one line with a non-zero exit.
TEST(Executable, VerifyChecksThePlayedGamesReplayAndNamesEveryFault) {
  test::TempDir dir;
  const RunResult game = run(dir.path(), "--headless --no-draw --demo --seed 15");  // a short game
  ASSERT_EQ(game.exitCode, 0) << game.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(game.out, m, std::regex("score [0-9]+ lines [0-9]+ moves [0-9]+"))) << game.out;
  const std::string result = m[0].str();
  std::string replay;
  const nlohmann::json settings = nlohmann::json::parse(settingsText(dir.path()));
  for (const auto& e : settings["entries"])
    if (e["key"] == "LAST_GAME_REPLAY") replay = e["string"];
  ASSERT_FALSE(replay.empty());
  const std::string file = dir.path() + "/game.replay";
  auto verifyText = [&](const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return run(dir.path(), "--verify '" + file + "'");
  };
  const RunResult ok = verifyText(replay);
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "verified " + result + "\n");

  const std::size_t claim = replay.find("claim score ");
  const std::size_t firstMove = replay.find("\n", replay.find("moves ")) + 1;
  struct Bad {
    std::string text;
    int exitCode;
    const char* says;
  };
  std::string illegal = replay;
  illegal[firstMove] = '7';  // slot 7
  const Bad cases[] = {
      {replay.substr(0, claim) + "claim score 1" + replay.substr(claim + 12), 1, "differs from the replay"},
      {illegal, 1, "move 1 (slot 7"},
      {replay.substr(0, replay.size() / 2), 2, "truncated"},
      {"\x7f\x45LF garbage", 2, "not a replay"},
      {"tamrix-replay 9\n" + replay.substr(replay.find('\n') + 1), 2, "format version 9"},
      {std::string(70 * 1024, 'x'), 2, "too large"},
  };
  for (const Bad& c : cases) {
    const RunResult r = verifyText(c.text);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const RunResult missing = run(dir.path(), "--verify '" + dir.path() + "/none.replay'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

// A replay is watched on a scratch data folder of its own, made under TMPDIR; it is gone
// when the run ends, also when the run ends on a refusal, and the player's data is untouched.
TEST(Executable, AWatchedReplaysScratchFolderIsGoneHoweverTheRunEnds) {
  test::TempDir dir;
  const RunResult game = run(dir.path(), "--headless --no-draw --demo --seed 15");
  ASSERT_EQ(game.exitCode, 0) << game.err;
  std::string replay;
  const nlohmann::json settings = nlohmann::json::parse(settingsText(dir.path()));
  for (const auto& e : settings["entries"])
    if (e["key"] == "LAST_GAME_REPLAY") replay = e["string"];
  ASSERT_FALSE(replay.empty());
  const std::string file = dir.path() + "/game.replay";
  std::ofstream(file, std::ios::binary) << replay;
  const std::string player = settingsText(dir.path());
  struct Case {
    const char* what;
    std::string args;
    int exitCode;
  };
  for (const Case& c : {Case{"watched to its end", "--frames 30", 0},
                        Case{"a scene never reached", "--frames 30 --quit-in-scene Splash", 1}}) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const RunResult r = run(dir.path(), "--replay '" + file + "' --size 72x128 " + c.args, "tamrix",
                            "env TMPDIR='" + tmp.path() + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) ADD_FAILURE() << "left behind: " << e.path();
    EXPECT_EQ(settingsText(dir.path()), player);
  }
}

std::string settingsFile(const std::string& entries) {
  return R"({"format":"tamrix-settings","version":1,"entries":[)" + entries + "]}";
}

std::string savedGame(int marked, const std::string& board, const std::string& offer, int score) {
  return settingsFile(R"({"key":"LAST_GRID_STATE","string":")" + board + R"("},)" +
                      R"({"key":"LAST_SPAWNER_STATE","string":")" + offer + R"("},)" + R"({"key":"LAST_SCORE","int":)" +
                      std::to_string(score) + "}," + R"({"key":"LOAD_GAME_STATE","int":)" + std::to_string(marked) +
                      "}");
}

// A 10 x 10 board string with the first `filled` cells filled by `name`.
std::string board(int filled, const std::string& name = "Dot1") {
  std::string out;
  for (int i = 0; i < 100; ++i) out += (i ? ";" : "") + (i < filled ? "1," + name : std::string("0,null"));
  return out;
}

// A kill during a save leaves a temporary file; a start that goes no further than its
// first frame removes it unread, the leaderboard's as well as the settings'.
TEST(Executable, AStartRemovesTheTemporaryFilesOfASaveCutShort) {
  test::TempDir dir;
  for (const char* name : {"settings.json.tmp", "settings.json.bak.tmp", "leaderboards.json.tmp"})
    std::ofstream(dir.path() + "/" + name) << "{\"ver";
  const RunResult r = run(dir.path(), "--headless --no-draw --frames 1");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A FIFO (or a folder) where a data file belongs is set aside unread: the start never waits on it.
TEST(Executable, ADataFileThatIsNotARegularOneNeverHoldsUpTheStart) {
  for (const char* name : {"settings.json", "leaderboards.json"}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fifo ? " as a FIFO" : " as a folder"));
      test::TempDir dir;
      const std::string path = dir.path() + "/" + name;
      if (fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      } else {
        std::filesystem::create_directories(path + "/inside");
      }
      const RunResult r = run(dir.path(), "--headless --no-draw --frames 5", "tamrix", "timeout 60");
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_NE(r.err.find(path + " is not a regular file, set aside as " + name + ".corrupt-"), std::string::npos)
          << r.err;
    }
  }
}

// Past `ulimit -f` a write fails and says so; the program is not killed by SIGXFSZ.
TEST(Executable, AWritePastTheFileSizeLimitIsAnErrorNotADeath) {
  test::TempDir dir;
  const std::string shot = dir.path() + "/shot.png";
  const RunResult r = run(dir.path(), "--headless --frames 3 --size 200x300 --screenshot '" + shot + "'", "tamrix",
                          "sh -c 'ulimit -f 1; exec \"$0\" \"$@\"'");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("png: cannot write " + shot + " (File too large)"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// Without a sound card the sound system's own complaints stay off stderr: the one line about
// sound is the game's.
TEST(Executable, NoSoundDeviceIsOneLine) {
  test::TempDir dir;
  const RunResult r = run(dir.path(), "--headless --frames 30 --size 72x128", "tamrix", "SDL_AUDIODRIVER=alsa");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.err);
  int soundLines = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("ALSA", 0), std::string::npos) << line;
    soundLines += line.find("audio") != std::string::npos || line.find("ALSA") != std::string::npos;
  }
  EXPECT_LE(soundLines, 1) << r.err;  // none where a card is there
}

TEST(Executable, CheckStoreReportsWithoutChangingAnything) {
  struct Case {
    const char* name;
    std::string file;  // "" : none
    std::string backup;
    bool ok;
    const char* says;
  };
  const Case cases[] = {
      {"nothing stored", "", "", true, "settings.json: missing\nsettings.json.bak: missing\n"},
      {"marked game", savedGame(1, board(3), "Bar2H,null,Square9", 7), "", true,
       "settings.json: whole; marked; score 7; 3 filled; moves left\n"},
      {"finished game", savedGame(0, board(99), "Bar2H,Square4,null", 400), savedGame(1, board(3), "Dot1", 2), true,
       "settings.json: whole; not marked; score 400; 99 filled; no move left\n"
       "settings.json.bak: whole; marked; score 2; 3 filled; moves left\n"},
      {"corrupt file", "{\"format\":", "", false, "settings.json: corrupt (not valid JSON)\n"},
      {"unknown template", savedGame(1, board(2, "Nope"), "Dot1", 1), "", false,
       "settings.json: whole; marked; score 1; 0 filled; no move left; inconsistent: a stored cell names \"Nope\", "
       "which is no piece template\n"},
      {"no piece on offer", savedGame(1, board(0), "null,null,null", 0), "", true,
       "settings.json: whole; marked; score 0; 0 filled; offer empty, dealt anew on resume\n"},
      {"board of another shape", savedGame(1, "1,Dot1;0,null", "Dot1", 0), "", false,
       "settings.json: whole; marked; score 0; 0 filled; no move left; inconsistent: the stored board is not a "
       "square board string\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    if (!c.file.empty()) std::ofstream(dir.path() + "/settings.json") << c.file;
    if (!c.backup.empty()) std::ofstream(dir.path() + "/settings.json.bak") << c.backup;
    const RunResult r = run(dir.path(), "--check-store");
    EXPECT_EQ(r.exitCode, c.ok ? 0 : 1);
    EXPECT_EQ(r.out.substr(0, std::string(c.says).size()), c.says);
    // Read only: the folder holds just what it held.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, !c.file.empty() + !c.backup.empty());
    if (!c.file.empty()) {
      EXPECT_EQ(settingsText(dir.path()), c.file);
    }
  }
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
      {"--headless --quit-in-scene Nope", false, ""},
      {"--headless --quit-in-scene Splash --size 72x128", true, "headless"},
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

// Without --seed every launch deals other pieces; the seed it logs plays the same game again.
TEST(Executable, ALaunchLogsItsSeedAndThatSeedReplaysTheGame) {
  test::TempDir dir;
  const std::string first = dir.path() + "/first.png", again = dir.path() + "/again.png";
  const std::string args = "--headless --demo --frames 240 --size 72x128 --screenshot ";
  const RunResult a = run(dir.path(), args + "'" + first + "'");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  const std::string seed = loggedSeed(a.err);
  ASSERT_FALSE(seed.empty()) << a.err;
  const RunResult b = run(dir.path(), args + "'" + dir.path() + "/other.png'");
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_NE(loggedSeed(b.err), seed) << "two launches, one seed";
  std::filesystem::remove_all(dir.path() + "/demo");  // the replay starts from the same (empty) data
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("settings", 0) == 0) std::filesystem::remove(e.path());
  const RunResult c = run(dir.path(), args + "'" + again + "' --seed " + seed);
  ASSERT_EQ(c.exitCode, 0) << c.err;
  EXPECT_EQ(loggedSeed(c.err), seed);
  const std::string pictureA = fileText(first), pictureC = fileText(again);
  ASSERT_FALSE(pictureA.empty());
  EXPECT_TRUE(pictureA == pictureC) << "the replay shows another board";
}

TEST(Executable, VerbosePrintsTheLinesOfPlay) {
  test::TempDir dir;
  const RunResult r = run(dir.path(), "--headless --demo --frames 240 --size 72x128 --seed 3 --verbose");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Spawn point hit"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("//-----------------------"), std::string::npos) << r.err;
}

// Ctrl-C and SIGTERM end a run, in a window and headless, after its frame: settings on disk,
// the usual last lines, exit code 0.
TEST(Executable, InterruptAndTerminateStopCleanly) {
  struct Case {
    int signal;
    bool headless;
  };
  for (const Case c : {Case{SIGINT, true}, Case{SIGTERM, true}, Case{SIGINT, false}, Case{SIGTERM, false}}) {
    SCOPED_TRACE(std::string(c.signal == SIGINT ? "SIGINT" : "SIGTERM") + (c.headless ? " headless" : " window"));
    test::TempDir dir;
    const std::string out = dir.path() + "/stdout.txt", err = dir.path() + "/stderr.txt";
    // All made before the fork: the child only redirects and execs, which is safe whatever
    // threads this test program has.
    const std::string exe = program();
    std::vector<const char*> argv{exe.c_str(), "--demo", "--games", "50", "--size", "72x128"};
    if (c.headless) argv.push_back("--headless");
    argv.push_back(nullptr);
    const std::string dataVar = "TAMRIX_DATA_DIR=" + dir.path();
    std::vector<const char*> envp;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (!v.starts_with("TAMRIX_DATA_DIR=") && !v.starts_with("SDL_VIDEODRIVER=") &&
          !v.starts_with("SDL_AUDIODRIVER="))
        envp.push_back(*e);
    }
    for (const char* v : {dataVar.c_str(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}) envp.push_back(v);
    envp.push_back(nullptr);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_TRUE(outFd >= 0 && errFd >= 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(120);
      execve(exe.c_str(), const_cast<char* const*>(argv.data()), const_cast<char* const*>(envp.data()));
      _exit(121);
    }
    close(outFd);
    close(errFd);
    // Running: its seed line comes after the handlers are in place; then let it play a while.
    for (int i = 0; i < 600 && loggedSeed(fileText(err)).empty(); ++i) usleep(10000);
    ASSERT_FALSE(loggedSeed(fileText(err)).empty()) << fileText(err);
    for (int i = 0; i < 600 && settingsText(dir.path()).find("NUMBEROFGAMES") == std::string::npos; ++i) usleep(10000);
    ASSERT_EQ(kill(child, c.signal), 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 3000 && done == 0; ++i) {
      done = waitpid(child, &status, WNOHANG);
      if (done == 0) usleep(10000);
    }
    if (done == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "still running 30 s after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << fileText(err);
    if (c.headless) {
      EXPECT_NE(fileText(out).find("tamrix: ran "), std::string::npos) << fileText(out);
    }
    const nlohmann::json stored = nlohmann::json::parse(settingsText(dir.path()), nullptr, false);
    EXPECT_TRUE(stored.is_object() && stored.contains("entries")) << "settings on disk and whole";
    EXPECT_NE(settingsText(dir.path()).find("LOAD_GAME_STATE"), std::string::npos) << "the running game is stored";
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
  const RunResult ok = run(dir.path(), "--name Hook --weight 2 --color purple --cells '1,2;0,2;0,3'" + out,
                           "tamrix-tetrimo");
  ASSERT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_NE(ok.out.find("wrote " + dir.path() + "/Hook.json"), std::string::npos) << ok.out;
  for (const char* args :
       {"--name Hook --weight 2 --color purple --cells 0,0",  // exists, no --force
        "--name 'a;b' --weight 2 --color purple --cells 0,0", "--name Gap --weight 2 --color purple --cells '0,0;2,2'",
        "--name Pink --weight 2 --color pink --cells 0,0", "--name NoWeight --color purple --cells 0,0",
        "--name Empty --weight 2 --color purple --cells ''"}) {
    SCOPED_TRACE(args);
    EXPECT_GT(run(dir.path(), std::string(args) + out, "tamrix-tetrimo").exitCode, 0);
  }
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Hook.json"});
  EXPECT_EQ(
      run(dir.path(), "--name Hook --weight 5 --color green --cells 0,0 --force" + out, "tamrix-tetrimo").exitCode, 0);
}

}  // namespace
}  // namespace tamrix
