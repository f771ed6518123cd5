// The leaderboard window against the real tamrix-server (SQLite), other players already on
// its boards: a game played in the headless game (by touches, to its end) while the server is
// down is on Mine at once and the shared tab says it waits; once the server is back the
// window reads the board again by itself and All time shows the game verified, with its
// score and the player's rank. The day's daily then ranks on Today and in the daily's window,
// and the player's entry is fetched from the server and watched from the shared tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "board/grid.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/replay_player.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/curl/curl_http_client.h"
#include "platform/http/http_client.h"
#include "platform/input/input.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/local_games_service.h"
#include "platform/services/remote_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rules/calendar_date.h"
#include "rules/piece_set.h"
#include "rules/random_stream.h"
#include "rules/replay.h"
#include "scene_builders/game_scene.h"
#include "services/leaderboard_screen.h"
#include "support/headless_engine.h"
#include "support/local_port.h"
#include "support/screen_walk.h"
#include "support/ui_driver.h"
#include "tamrix_server.h"

namespace tamrix {
namespace {

#ifdef TAMRIX_SERVER_BIN

using nlohmann::json;
using namespace std::chrono_literals;
using GS = TamrixGameManager::GameState;
constexpr int kFinger = 4;  // a finger, not the mouse (whose hover holds a piece)

// A whole game of random legal moves on the rules alone: another player's run, quickly.
std::string randomGameReplay(std::uint64_t seed, std::uint64_t picks, const GameMode& mode) {
  static const auto pieces = [] {
    std::string error;
    return std::make_shared<const PieceSet>(
        PieceSet::fromFolder(std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos", error));
  }();
  RulesGame g(pieces, seed);
  RandomStream pick(picks);
  while (!g.over()) {
    const std::vector<Move> legal = g.legalMoves();
    g.place(legal[static_cast<std::size_t>(pick.range(0, static_cast<int>(legal.size())))]);
  }
  return Replay::of(g, mode).encode();
}

class OnlineBoards : public ::testing::Test {
 protected:
  // One server for the file, with other players' classic and daily results on it.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    server_ = new test::Server(test::unusedLocalPort(), dir_->path() + "/board.sqlite", dir_->path() + "/server.log",
                               {"--rate-address", "0", "--rate-token", "0"});
    std::uint64_t picks = 1;
    for (const char* name :
         {"Mira", "Jonas", "Aiko", "Tomás", "Ines", "Kofi", "Lena", "Ravi", "Sofia", "Emil", "Noor"}) {
      const std::string token = server_->post("/v1/players", {{"name", name}}).value("token", "");
      for (const char* mode : {"classic", "daily"}) {
        const json run = server_->post("/v1/runs", {{"mode", mode}}, token);
        const GameMode m = std::string(mode) == "daily" ? GameMode{GameMode::Kind::daily, run.value("date", "")}
                                                        : GameMode{};
        const std::string replay = randomGameReplay(std::stoull(run.value("seed", "0")), picks++, m);
        const json done = server_->post("/v1/runs/" + std::to_string(run.value("run", std::int64_t{0})) + "/finish",
                                        {{"replay", replay}}, token);
        ASSERT_TRUE(done.contains("score")) << done.dump() << server_->log();
      }
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }

  OnlineBoards() {
    server_->start();                                        // up again after a test that stopped it
    h.clock().set(static_cast<double>(std::time(nullptr)));  // the server's today is the game's
    h.settings().set("LEADERBOARD_NAME", "Robin");
    installCurlHttpClient();
    installLocalGamesService();
  }
  ~OnlineBoards() override {
    setSharedBoards(std::make_unique<OfflineBoards>());
    setHttpClient(std::make_unique<NoHttpClient>());
  }

  // Frames until `done`, or false after `seconds` of real time.
  bool stepUntil(const std::function<bool()>& done, double seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      h.step();
      std::this_thread::sleep_for(200us);
    }
    return true;
  }
  // A careless player plays the game under way to its end through touches: each piece goes
  // where it clears nothing and touches the least, so the board fills in a few dozen moves.
  // `each` runs before every move.
  bool playToTheEnd(const std::function<void(int moves)>& each = {}) {
    const auto playing = [] { return TamrixGameManager::instance->gameState == GS::game; };
    for (int moves = 0; moves < 500; ++moves) {
      if (!stepUntil([&] { return !playing() || carelessMove().first; }, 30)) return false;
      if (!playing()) break;
      if (each) each(moves);
      const auto [piece, to] = carelessMove();
      const Vec2 from = piece->originalSpawnPos.xy();
      h.touch(kFinger).began(from);
      h.step();
      for (int i = 1; i <= 10; ++i) {  // and a frame held there: the piece trails the finger
        h.touch(kFinger).moved(from + (to - from) * (static_cast<float>(std::min(i, 8)) / 8));
        h.step();
      }
      h.touch(kFinger).ended(to);
      h.step(25);  // the refill glides in
    }
    return stepUntil([&] { return !playing() && !TamrixGameManager::instance->gameOverRunning(); }, 30);
  }
  static std::pair<Tetrimo*, Vec2> carelessMove() {
    const Grid& grid = *Grid::instance;
    const BoardModel& board = grid.model();
    const std::vector<Vec3> cells = grid.cellWorldPositions();
    std::pair<Tetrimo*, Vec2> best{nullptr, {}};
    int least = 1 << 30;
    for (const Ref<Tetrimo>& ref : TetrimoSpawner::instance->spawnedTetrimos) {
      Tetrimo* piece = ref.get();
      if (!piece || !piece->sceneObject().activeInHierarchy() || piece->shape.empty()) continue;
      for (std::size_t at = 0; at < board.cellCount(); ++at) {
        if (!board.fits(piece->shape, at)) continue;
        int cost = static_cast<int>(board.fullLinesWith(piece->shape, at).count()) * 1000;
        const int r = static_cast<int>(at) / board.columns(), c = static_cast<int>(at) % board.columns();
        for (const CellOffset o : piece->shape.offsets())
          for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nr = r + o.row + dr, nc = c + o.column + dc;
            cost += nr >= 0 && nr < board.rows() && nc >= 0 && nc < board.columns() &&
                    board.filled(board.index(nr, nc));
          }
        if (cost < least) {
          least = cost;
          const Vec3 origin = cells[at] - piece->referenceSquareOffset();
          best = {piece, {origin.x, origin.y - piece->liftAboveFinger()}};
        }
      }
    }
    return best;
  }

  std::string text(const std::string& object) {
    SceneObject* o = h.findObject(object);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : std::string("<hidden>");
  }
  // The shown row marked as the player's: its rank, score and verified texts.
  struct ShownRow {
    std::string rank, score, verified;
    int index = -1;
  };
  ShownRow playersRow() {
    for (int i = 0; SceneObject* r = h.findObject("Row" + std::to_string(i)); ++i) {
      if (!r->getComponent<Image>()->enabled()) continue;
      ShownRow row{"", "", "<hidden>", i};
      for (Text* t : r->getComponentsInChildren<Text>(false)) {
        const std::string& part = t->sceneObject().name();
        if (part == "Rank") row.rank = t->text;
        if (part == "Score") row.score = t->text;
        if (part == "Verified") row.verified = t->text;
      }
      return row;
    }
    return {"<none>", "<none>", "<none>"};
  }
  // The player's entry on a board of the server: {rank, score}, or {0, 0}.
  std::pair<int, std::int64_t> serverEntry(const std::string& board) {
    const json b = server_->get(board + "?around=" + std::to_string(Services::boards().playerId()));
    for (const json& e : b.value("entries", json::array()))
      if (e.value("player", std::uint64_t{0}) == Services::boards().playerId())
        return {e.value("rank", 0), e.value("score", std::int64_t{0})};
    return {0, 0};
  }
  std::string ownRankLine(const std::string& board, int rank) {
    return "You: rank " + std::to_string(rank) + " of " + std::to_string(server_->get(board).value("players", 0));
  }

  static inline test::TempDir* dir_ = nullptr;
  static inline test::Server* server_ = nullptr;
  // Drawn at the portrait reference: the README's pictures of the shared boards come from
  // here (scripts/screenshots).
  static constexpr test::ScreenSize kSize{720, 1280};
  void shot(const std::string& name) {
    test::walkShot(h, kSize, name);
    // The server's ids are long: the player's stays clear of the name and the close button.
    SceneObject* id = h.findObject("PlayerId");
    if (!id || id->getComponent<Text>()->text.empty()) return;
    const RectF a = id->getComponent<Text>()->drawnRect();
    for (const char* other : {"NameField", "LeaderboardCloseButton"}) {
      const RectF b = h.findObject(other)->getComponent<RectTransform>()->screenRect();
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << name << ": " << other;
    }
  }
  test::HeadlessEngine h{test::walkOptions(kSize)};
};

TEST_F(OnlineBoards, AGameEndedWhileTheServerIsDownIsOnMineAtOnceAndOnAllTimeVerifiedOnceItIsBack) {
  ASSERT_TRUE(installRemoteGamesService(server_->url()));
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  // Signed in quietly, with a run the server issued at hand; then the server goes away.
  const std::string queueFile = h.dataDir() + "/" + RemoteGamesService::kQueueFileName;
  ASSERT_TRUE(stepUntil([&] {
    dynamic_cast<RemoteGamesService&>(Services::boards()).flush();
    return test::fileText(queueFile).find("\"spare\":[{") != std::string::npos;
  }));
  ASSERT_TRUE(test::click(h, "PlayButton"));
  ASSERT_TRUE(playToTheEnd([&](int moves) {
    if (moves == 1) server_->stop();
  }));
  const int score = ScoreHandler::instance->score;
  ASSERT_GT(score, 0);
  EXPECT_EQ(Services::boards().pendingResults(), 1);

  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step();
  EXPECT_EQ(playersRow().score, std::to_string(score)) << "Mine needs no server";
  shot("leaderboard_mine");
  ASSERT_TRUE(test::click(h, "TabAllTime"));
  EXPECT_EQ(text("BoardState"), LeaderboardScreen::kLoadingLine);
  ASSERT_TRUE(stepUntil([&] { return text("BoardState") != LeaderboardScreen::kLoadingLine; }));
  EXPECT_EQ(text("BoardState"), "offline, will send 1 result later");
  shot("leaderboard_offline");

  server_->start();
  ASSERT_TRUE(stepUntil([&] { return text("BoardState").rfind("You: rank", 0) == 0; })) << text("BoardState");
  EXPECT_EQ(Services::boards().pendingResults(), 0);
  const auto [rank, serverScore] = serverEntry("/v1/boards/classic");
  EXPECT_EQ(serverScore, score);
  EXPECT_EQ(text("BoardState"), ownRankLine("/v1/boards/classic", rank));
  const ShownRow row = playersRow();
  EXPECT_EQ(row.rank, std::to_string(rank));
  EXPECT_EQ(row.score, std::to_string(score));
  EXPECT_EQ(row.verified, "\u2713");
  shot("leaderboard_all_time");
}

TEST_F(OnlineBoards, TheDailyRanksOnTodayAndInItsWindowAndTheEntryIsWatched) {
  ASSERT_TRUE(installRemoteGamesService(server_->url()));
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  ASSERT_TRUE(stepUntil([&] { return Services::boards().playerId() != 0; }));
  const std::string today = utcDateOf(Time::wallClock());
  TamrixGameManager::instance->OnDailyFromMenu();
  ASSERT_TRUE(TamrixGameManager::instance->playingDaily());
  ASSERT_TRUE(playToTheEnd());
  const int score = ScoreHandler::instance->score;
  ASSERT_TRUE(stepUntil([&] { return Services::boards().dailyRank(today).has_value(); }));
  const auto [rank, serverScore] = serverEntry("/v1/boards/daily/" + today);
  EXPECT_EQ(serverScore, score);
  EXPECT_EQ(Services::boards().dailyRank(today), rank);

  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  ASSERT_TRUE(test::click(h, "DailyButton"));
  h.stepSeconds(0.5);
  EXPECT_NE(text("RankText").find("world rank " + std::to_string(rank)), std::string::npos) << text("RankText");
  shot("daily_world_rank");
  test::pressKey(h, KeyEscape);
  h.stepSeconds(0.5);

  ASSERT_TRUE(test::click(h, "LeaderboardButton"));
  h.step();
  ASSERT_TRUE(test::click(h, "TabToday"));
  ASSERT_TRUE(stepUntil([&] { return text("BoardState").rfind("You: rank", 0) == 0; })) << text("BoardState");
  EXPECT_EQ(text("BoardState"), ownRankLine("/v1/boards/daily/" + today, rank));
  const ShownRow row = playersRow();
  EXPECT_EQ(row.rank, std::to_string(rank));
  EXPECT_EQ(row.score, std::to_string(score));
  EXPECT_EQ(row.verified, "\u2713");
  shot("leaderboard_today");

  // The entry's game comes from the server and is played again in the game.
  ASSERT_TRUE(test::click(h, "Watch" + std::to_string(row.index)));
  ASSERT_TRUE(stepUntil([&] { return h.find<ReplayPlayer>() != nullptr; }));
  EXPECT_EQ(h.find<ReplayPlayer>()->replay.score, score);
  EXPECT_EQ(h.find<ReplayPlayer>()->replay.mode, (GameMode{GameMode::Kind::daily, today}));
}

#else
TEST(OnlineBoards, NeedsTheServer) { GTEST_SKIP() << "built without tamrix-server"; }
#endif

}  // namespace
}  // namespace tamrix
