// The SDL backend as a host sets it up (the browser's set-up, run natively): the engine and
// the local leaderboard save as the backend says the platform can, and a hidden window is
// the background only where the host says so.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/haptics.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/local_games_service.h"
#include "platform/settings/settings_store.h"
#include "support/headless_engine.h"

namespace fs = std::filesystem;

namespace tamrix::test {
namespace {

int g_commits = 0;
void countCommit() { ++g_commits; }
std::vector<int> g_vibrations;
void recordVibration(int ms) { g_vibrations.push_back(ms); }

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Hosted {
  explicit Hosted(const std::string& dataDir, bool hiddenIsBackground = true) {
    SdlBackendOptions o;
    o.headless = true;
    o.audio = false;
    o.threads = false;
    o.dataCommit = countCommit;
    o.vibrate = recordVibration;
    o.hiddenIsBackground = hiddenIsBackground;
    auto b = SdlBackend::create(o);
    if (!b) return;
    backend = b.get();
    EngineOptions eo;
    eo.dataDir = dataDir;
    eo.backend = std::move(b);
    engine = std::make_unique<Engine>(std::move(eo));
    engine->scenes().registerScene("s", [](Scene&) {});
    engine->scenes().loadNow(engine->scene(), "s");
  }
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    backend->handleEvent(*engine, e);
  }
  SdlBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
};

// Without threads the file is whole on disk when the frame ends, and the host's commit has
// run once for it; a write that fails commits nothing.
TEST(SdlHost, DataFilesAreWrittenInTheFrameAndCommittedAfterEachWriteThatSucceeded) {
  TempDir data;
  Hosted h(data.path());
  ASSERT_TRUE(h.backend);
  g_commits = 0;
  h.engine->settings().set("counter", 7);
  h.engine->step();
  EXPECT_NE(readFile(fs::path(data.path()) / "settings.json").find("counter"), std::string::npos);
  EXPECT_EQ(g_commits, 1);

  h.engine->step();  // nothing changed: nothing written
  EXPECT_EQ(g_commits, 1);

  LocalGamesService& games = installLocalGamesService();
  games.reportScore("rank", 120, nullptr);
  EXPECT_NE(readFile(fs::path(data.path()) / "leaderboards.json").find("120"), std::string::npos);
  EXPECT_EQ(g_commits, 2);

  // A folder where the temporary file must go: the save fails and is not committed.
  fs::create_directory(fs::path(data.path()) / "settings.json.tmp");
  h.engine->settings().set("counter", 8);
  h.engine->step();
  EXPECT_EQ(g_commits, 2);
}

TEST(SdlHost, AVibrationReachesTheHostsHook) {
  TempDir data;
  Hosted h(data.path());
  ASSERT_TRUE(h.backend);
  g_vibrations.clear();
  Haptics::pulse(0.5f, 80);
  EXPECT_EQ(g_vibrations, (std::vector<int>{80}));
}

// A tab hidden and shown again is the background and back; a desktop window's hidden and
// shown (the dummy driver sends them on every poll) change nothing.
TEST(SdlHost, AHiddenWindowIsTheBackgroundOnlyWhereTheHostSaysSo) {
  for (const bool hosted : {true, false}) {
    SCOPED_TRACE(hosted ? "hosted" : "desktop");
    TempDir data;
    Hosted h(data.path(), hosted);
    ASSERT_TRUE(h.backend);
    h.window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_EQ(h.backend->paused(), hosted);
    h.window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(h.backend->paused());
    h.window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(h.backend->paused());
  }
}

}  // namespace
}  // namespace tamrix::test
