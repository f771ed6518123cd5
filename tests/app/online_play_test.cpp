// The game against the real tamrix-server (SQLite): a bot's result queued while the server is
// down, the game killed, both restarted and the result sent exactly once, ranked, verified,
// with its score; a queued replay changed on disk refused and said so once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/headless_engine.h"
#include "support/local_port.h"
#include "tamrix_server.h"

namespace tamrix {
namespace {

#ifdef TAMRIX_SERVER_BIN

using nlohmann::json;
using namespace std::chrono_literals;

std::string program() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tamrix").string(); }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using test::fileText;
using test::Server;

class OnlinePlay : public ::testing::Test {
 protected:
  OnlinePlay()
      : port_(test::unusedLocalPort()), server_(port_, dir_.path() + "/board.sqlite", dir_.path() + "/server.log") {}

  std::string dataDir() const { return dir_.path() + "/data"; }
  std::string queue() const { return fileText(dataDir() + "/leaderboard-queue.json"); }

  pid_t launch(const std::string& args) {
    const std::string cmd = "exec env TAMRIX_DATA_DIR='" + dataDir() +
                            "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program() + "' --headless --server " +
                            server_.url() + " " + args + " >>'" + gameLog() + "' 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  // Runs the game to its end; its output since the last call.
  std::string play(const std::string& args) {
    const std::size_t seen = fileText(gameLog()).size();
    int status = 0;
    // A run of a few hundred frames or a verify: minutes only on a machine far too busy.
    EXPECT_TRUE(test::waitChild(launch(args), 300, status))
        << "the game did not end within 300 s: " << fileText(gameLog());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileText(gameLog());
    return fileText(gameLog()).substr(seen);
  }
  std::string gameLog() const { return dir_.path() + "/game.log"; }

  // The game signs in and takes a run ahead; then the server goes down
  // and a bot game is played on that run. The game is killed once its result is queued.
  // A start with the server up: signed in, a run the server issued at hand.
  void signInAhead() {
    for (int i = 0; i < 5 && queue().find("\"spare\":[{") == std::string::npos; ++i) play("--frames 400");
    ASSERT_NE(queue().find("\"spare\":[{"), std::string::npos) << queue();
  }

  void queueAResultWhileTheServerIsDown() {
    signInAhead();
    server_.stop();
    const pid_t game = launch("--demo --no-draw --seed 15");
    // The server deals the game, so its length varies: a long one on a busy machine takes minutes.
    const auto deadline = std::chrono::steady_clock::now() + 400s;
    while (queue().find("tamrix-replay") == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(test::killChild(game)) << "the game ended before it was killed";
    ASSERT_EQ(count(queue(), "tamrix-replay"), 1) << queue();
    server_.start();
  }

  test::TempDir dir_;
  int port_;
  Server server_;
};

TEST_F(OnlinePlay, AResultQueuedOfflineOutlivesAKillIsSentOnceAndRankedWithItsScore) {
  queueAResultWhileTheServerIsDown();
  std::smatch m;
  const std::string queued = queue();
  ASSERT_TRUE(std::regex_search(queued, m, std::regex(R"(claim score ([0-9]+) lines ([0-9]+) moves ([0-9]+))")));
  const std::string claim = m[0].str(), score = m[1].str();
  for (int i = 0; i < 3 && server_.get("/v1/boards/classic")["players"] != 1; ++i) play("--frames 400");
  const json board = server_.get("/v1/boards/classic");
  ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
  const json& e = board["entries"][0];
  EXPECT_EQ(std::to_string(e["score"].get<std::int64_t>()), score);
  const std::string settings = fileText(dataDir() + "/settings.json");
  EXPECT_NE(settings.find(R"({"key":"LEADERBOARD_PLAYER","string":")" +
                          std::to_string(e["player"].get<std::int64_t>()) + "\""),
            std::string::npos);
  // Sent once, whatever the starts after.
  play("--frames 400");
  EXPECT_EQ(count(server_.log(), "/finish 200"), 1) << server_.log();
  EXPECT_EQ(queue().find("tamrix-replay"), std::string::npos);
  // The server played it again: the replay it keeps is the game's and verifies here too.
  const std::string replay = server_.text("/v1/runs/" + std::to_string(e["run"].get<std::int64_t>()) + "/replay");
  EXPECT_NE(replay.find(claim), std::string::npos) << replay;
  const std::string file = dir_.path() + "/ranked.replay";
  std::ofstream(file) << replay;
  EXPECT_NE(play("--verify " + file).find("verified score " + score), std::string::npos);
}

TEST_F(OnlinePlay, AQueuedReplayChangedOnDiskIsRefusedAndSaidOnce) {
  queueAResultWhileTheServerIsDown();
  std::string q = queue();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(q, m, std::regex("claim score ([0-9]+)")));
  q.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
            "claim score " + std::to_string(std::stoll(m[1].str()) + 100));
  std::ofstream(dataDir() + "/leaderboard-queue.json", std::ios::trunc) << q;
  std::string out;
  for (int i = 0; i < 3 && queue().find("tamrix-replay") != std::string::npos; ++i) out += play("--frames 400");
  EXPECT_EQ(count(out, "leaderboard: the server refused a result: "), 1) << out;
  out = play("--frames 400");
  EXPECT_EQ(count(out, "refused"), 0) << out;
  EXPECT_EQ(server_.get("/v1/boards/classic")["players"], 0);
  EXPECT_EQ(count(server_.log(), "/finish 422"), 1) << server_.log();
}

#else
TEST(OnlinePlay, NeedsTheServer) { GTEST_SKIP() << "built without tamrix-server"; }
#endif

}  // namespace
}  // namespace tamrix
