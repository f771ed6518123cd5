// Frames of the game while the leaderboard server is slow and failing: the bot plays the
// headless game (720x1280, drawn) with the shared leaderboard on a local server that holds
// every answer for `delay` seconds and then fails its finishes (500) and its boards
// (garbage), against the same frames with no server at all. Wall time per frame, since a
// frame that waited on the network would show there.
// Usage: slow_server_bench [frames] [delay seconds]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/demo_bot.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/remote_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "support/local_http_server.h"

namespace {

using namespace tamrix;
using Clock = std::chrono::steady_clock;

// Holds every answer for `delay`, then gives it: sign-in and runs as the server would,
// 500 for every finish and garbage for every board.
class SlowServer {
 public:
  std::atomic<int> answered{0};
  explicit SlowServer(double delay) {
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(delay));
    auto later = [this, wait](tamrix::test::LocalHttpServer::Handler then) {
      return http_.after(wait, [this, then](const httplib::Request& req, httplib::Response& res) {
        then(req, res);
        ++answered;
      });
    };
    using Server = tamrix::test::LocalHttpServer;
    http_.post("/v1/players", later(Server::answer(201, R"({"name":"Bench","player":7,"token":"t"})")));
    http_.post("/v1/runs",
               later(Server::answer(201, R"({"run":11,"seed":"15","mode":"classic","date":"2027-01-03"})")));
    http_.post(R"(/v1/runs/(\d+)/finish)", later(Server::answer(500, R"({"error":"down"})")));
    http_.get(R"(/v1/boards/.*)", later(Server::garbage()));
    http_.start(32);
  }
  std::string url() const { return http_.url(); }

 private:
  tamrix::test::LocalHttpServer http_;  // last: it stops before the count goes
};

struct Figures {
  double median = 0, p99 = 0, max = 0;
};

Figures play(int frames, const std::string& server) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("tamrix-slow-server-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  EngineOptions eo;
  eo.dataDir = dir;
  SdlBackendOptions so;
  so.audio = false;
  so.headless = true;
  std::string why;
  eo.backend = SdlBackend::create(so, &why);
  if (!eo.backend) {
    std::fprintf(stderr, "slow_server_bench: %s\n", why.c_str());
    std::exit(1);
  }
  std::vector<double> ms;
  {
    Engine engine(std::move(eo));
    setSharedBoards(std::make_unique<OfflineBoards>());
    if (!server.empty()) installRemoteGamesService(server);
    registerGameScenes(engine.scenes());
    engine.scenes().loadNow(engine.scene(), kGameSceneName);
    DemoBot bot(1000);
    for (int i = 0; i < frames; ++i) {
      bot.beforeFrame(engine);
      // Now and then the board is asked for too, as the leaderboard screen would.
      if (i % 300 == 0) Services::boards().fetch(SharedBoardKind::AllTime, "", {});
      const auto t0 = Clock::now();
      engine.step();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    setSharedBoards(std::make_unique<OfflineBoards>());
    engine.shutdown();
  }
  std::filesystem::remove_all(dir);
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  const double delay = argc > 2 ? std::atof(argv[2]) : 3.0;
  setLogToStderr(false);
  installCurlHttpClient();
  const Figures none = play(frames, "");
  SlowServer server(delay);
  const Figures slow = play(frames, server.url());
  std::printf("no server frames: %d, median %.2f ms, p99 %.2f ms, max %.2f ms\n", frames, none.median, none.p99,
              none.max);
  std::printf(
      "slow server frames: %d, median %.2f ms, p99 %.2f ms, max %.2f ms (answers after %.1f s: %d; budget 16.7 ms)\n",
      frames, slow.median, slow.p99, slow.max, delay, server.answered.load());
  return 0;
}
