// The shared leaderboard's client against a small local server that can fail on purpose:
// sign-in once, the run issued ahead, the queue kept through 500s, garbage, timeouts, a
// closed connection and a busy server, sent once when the server takes it; a refusal
// dropped with its reason given once; a game the server did not deal stays local.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/curl/curl_http_client.h"
#include "platform/http/http_client.h"
#include "platform/services/remote_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/settings/settings.h"
#include "support/headless_engine.h"
#include "support/local_http_server.h"

namespace tamrix {
namespace {

using namespace std::chrono_literals;

// What the finish route answers. Ok and Unknown are handled in the route itself, and the others
// need an entry in the constructor's map, or at() throws.
enum class Finish { Ok, Broken, Garbage, Slow, Closed, Busy, Refused, Unknown };

// Answers as tamrix-server does, except where `finish` says to fail.
class FakeServer {
 public:
  // Atomic because the test polls and changes these while the server's handlers are using them.
  std::atomic<Finish> finish{Finish::Ok};
  std::atomic<int> signIns{0}, runsIssued{0}, finishTries{0}, finishesTaken{0};
  std::string lastToken;

  FakeServer() {
    using Server = test::LocalHttpServer;
    // Slow answers after 700 ms, past the 0.3 s request timeout that install() sets, so the client
    // has given up by then. The finish handler captures this map by value because the local one
    // ends with the constructor.
    const std::map<Finish, Server::Handler> failing = {
        {Finish::Broken, Server::answer(500, "")},
        {Finish::Garbage, Server::garbage()},
        {Finish::Slow, http_.after(700ms, Server::answer(200, ""))},
        {Finish::Closed, Server::closedMidAnswer()},
        {Finish::Busy, Server::answer(429, "", "application/json", {{"Retry-After", "3"}})},
        {Finish::Refused, Server::answer(422, R"({"error":"the claimed score is not what the moves give"})")},
    };
    http_.post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
      // Numbers the tokens, tok1 and then tok2, so a test can tell from the header which sign-in a
      // request relied on.
      const int n = ++signIns;
      res.status = 201;
      res.set_content(R"({"name":"Ann","player":7,"token":"tok)" + std::to_string(n) + R"("})", "application/json");
    });
    http_.post("/v1/runs", [this](const httplib::Request& req, httplib::Response& res) {
      // The first run is 101 with seed 1001, the second 102 with seed 1002. Tests recognise a
      // dealt game by these seeds.
      const int n = ++runsIssued;
      res.status = 201;
      const bool daily = req.body.find("daily") != std::string::npos;
      res.set_content(R"({"run":)" + std::to_string(100 + n) + R"(,"seed":")" + std::to_string(1000 + n) +
                          R"(","mode":")" + (daily ? "daily" : "classic") + R"(","date":"2027-01-03"})",
                      "application/json");
    });
    http_.post(R"(/v1/runs/(\d+)/finish)", [this, failing](const httplib::Request& req, httplib::Response& res) {
      ++finishTries;
      // Recorded before the outcome is chosen, so failed tries update it as well.
      lastToken = req.get_header_value("Authorization");
      // Read once, so a single request keeps one outcome even if the test changes it meanwhile.
      const Finish f = finish.load();
      if (f == Finish::Ok) {
        // Counts accepted results only, while finishTries counts every request. A result sent
        // twice would show up here as 2.
        ++finishesTaken;
        res.set_content(R"({"run":)" + req.matches[1].str() + R"(,"score":42,"boards":[]})", "application/json");
      } else if (f == Finish::Unknown) {
        res.status = 401;
        res.set_content(R"({"error":"the token is not valid"})", "application/json");
        finish = Finish::Ok;  // a new token will do
      } else {
        failing.at(f)(req, res);
      }
    });
    http_.get("/v1/boards/classic", [](const httplib::Request& req, httplib::Response& res) {
      // One path serves both halves of a board: with this parameter the neighbours of the player,
      // without it the top. Player 7 is the id that sign-in hands out, which lets the client mark
      // its own row.
      if (req.has_param("around")) {
        res.set_content(R"({"board":"classic","entries":[{"rank":3,"name":"Ann","player":7,"run":105,"score":40},)"
                        R"({"rank":4,"name":"Bo","player":8,"run":106,"score":30}],"players":4})",
                        "application/json");
        return;
      }
      res.set_content(
          R"({"board":"classic","entries":[{"rank":1,"name":"Cy","player":9,"run":101,"score":99}],"players":4})",
          "application/json");
    });
    // Started after the routes are in place, so no request can arrive before its handler exists.
    http_.start();
  }
  std::string url() const { return http_.url(); }

 private:
  test::LocalHttpServer http_;  // last: it stops before the counters go
};

class RemoteBoardsTest : public ::testing::Test {
 protected:
  void SetUp() override { installCurlHttpClient(); }
  void TearDown() override {
    // The boards and the client are installed outside the fixture and would otherwise stay in
    // place for the next test.
    setSharedBoards(std::make_unique<OfflineBoards>());
    setHttpClient(std::make_unique<NoHttpClient>());
  }

  RemoteGamesService& install(const std::string& url) {
    auto service = std::make_unique<RemoteGamesService>(url);
    // Taken before the move and still valid after it, since moving a unique_ptr leaves the object
    // where it is. Treat it as dead once another install() replaces the service; the tests use
    // that second call as a restart of the game.
    RemoteGamesService& s = *service;
    s.setRequestTimeout(0.3);
    setSharedBoards(std::move(service));
    return s;
  }

  // Frames (1/60 s of game time each, so a backoff passes quickly) until `done`, or 20 s.
  bool stepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The condition is tested first, so one that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      h_.step();
      // Real time for the server to answer. A frame advances the game by about 16.7 ms but waits
      // only 0.2 ms here, so backoffs run out far sooner than network answers arrive.
      std::this_thread::sleep_for(200us);
    }
    return true;
  }

  // Signs in, takes the issued run and finishes a game on it.
  std::uint64_t finishAGame(RemoteGamesService& s, FakeServer& server) {
    EXPECT_TRUE(stepUntil([&] { return s.playerId() != 0 && server.runsIssued >= 1; }));
    std::optional<std::uint64_t> seed;
    // Polled, because the server counts a run before its answer has reached the client.
    EXPECT_TRUE(stepUntil([&] { return (seed = s.takeClassicSeed()).has_value(); }));
    // If no seed came, 0 is used and the test goes on; the expectation above has already recorded
    // the failure.
    s.runFinished({false, "", seed.value_or(0), "tamrix-replay 1\n"});
    return seed.value_or(0);
  }

  test::HeadlessEngine h_;
};

TEST_F(RemoteBoardsTest, SignsInOnceAndKeepsTheTokenOutOfTheLog) {
  FakeServer server;
  RemoteGamesService& s = install(server.url());
  ASSERT_TRUE(stepUntil([&] { return s.playerId() == 7 && server.runsIssued >= 2; }));  // a classic and the day's daily
  EXPECT_EQ(s.playerName(), "Ann");
  EXPECT_EQ(Settings::get("LEADERBOARD_TOKEN", ""), "tok1");
  EXPECT_EQ(Settings::get("LEADERBOARD_SERVER", ""), server.url());
  // The token is a credential, so no log line may contain it, whatever the line is about.
  for (const std::string& line : test::HeadlessEngine::log()) EXPECT_EQ(line.find("tok1"), std::string::npos) << line;
  // The next start of the game keeps the player.
  RemoteGamesService& again = install(server.url());
  h_.step(30);
  EXPECT_EQ(again.playerId(), 7u);
  // Still one sign-in, so the second service took the player from the saved settings.
  EXPECT_EQ(server.signIns, 1);
}

TEST_F(RemoteBoardsTest, AResultIsKeptThroughFailuresAndSentOnce) {
  FakeServer server;
  RemoteGamesService& s = install(server.url());
  // The first run issued must be the classic one, as its seed is 1001.
  EXPECT_EQ(finishAGame(s, server), 1001u);
  EXPECT_EQ(s.pendingResults(), 1);
  for (Finish f : {Finish::Broken, Finish::Garbage, Finish::Slow, Finish::Closed, Finish::Busy}) {
    SCOPED_TRACE(static_cast<int>(f));
    server.finish = f;
    // The baseline for this round: the wait below ends only at a new try, not at one from the
    // previous failure.
    const int tries = server.finishTries;
    ASSERT_TRUE(stepUntil([&] { return server.finishTries > tries; }));
    h_.step(5);
    // Lets the failure reach the client before the frames that handle it. For Slow the wait
    // outlasts the 700 ms, so the late 200 has gone out too and must not clear the queue.
    std::this_thread::sleep_for(f == Finish::Slow ? 800ms : 50ms);
    h_.step(5);
    EXPECT_EQ(s.pendingResults(), 1);
    // None of these answers is a verdict on the game, so there is no reason to show to the player.
    EXPECT_FALSE(s.takeRefusal());
  }
  // Kept across a restart of the game too.
  s.flush();
  RemoteGamesService& next = install(server.url());
  EXPECT_EQ(next.pendingResults(), 1);
  server.finish = Finish::Ok;
  ASSERT_TRUE(stepUntil([&] { return next.pendingResults() == 0; }));
  // Game time for a second send to happen, if the client still had one planned.
  h_.stepSeconds(30);
  EXPECT_EQ(server.finishesTaken, 1);
  // Still the first token: none of the failures led to a new sign-in.
  EXPECT_EQ(server.lastToken, "Bearer tok1");
}

TEST_F(RemoteBoardsTest, ARefusedResultIsDroppedWithTheServersReasonOnce) {
  FakeServer server;
  server.finish = Finish::Refused;
  RemoteGamesService& s = install(server.url());
  finishAGame(s, server);
  ASSERT_TRUE(stepUntil([&] { return s.pendingResults() == 0; }));
  // The text is the error field of the 422 answer. Taking it clears it, so the next call returns
  // nothing.
  EXPECT_EQ(s.takeRefusal(), "the claimed score is not what the moves give");
  EXPECT_FALSE(s.takeRefusal());
  h_.stepSeconds(10);
  // A refusal is final: ten more seconds bring no second try.
  EXPECT_EQ(server.finishTries, 1);
}

TEST_F(RemoteBoardsTest, AnUnknownTokenSignsInAgainAndTheResultStillGoes) {
  FakeServer server;
  // The handler sets itself back to Ok after one 401. The expected path is a finish with tok1, a
  // 401, a sign-in that yields tok2, and the same result accepted on the second try.
  server.finish = Finish::Unknown;
  RemoteGamesService& s = install(server.url());
  finishAGame(s, server);
  ASSERT_TRUE(stepUntil([&] { return server.finishesTaken == 1; }));
  EXPECT_EQ(server.signIns, 2);
  EXPECT_EQ(server.lastToken, "Bearer tok2");
  EXPECT_FALSE(s.takeRefusal());
}

TEST_F(RemoteBoardsTest, AGameTheServerDidNotDealStaysLocal) {
  FakeServer server;
  RemoteGamesService& s = install(server.url());
  ASSERT_TRUE(stepUntil([&] { return s.playerId() != 0; }));
  // The server's seeds start at 1001, so 424242 belongs to no issued run. The next call is a daily
  // game whose date cannot be read. Neither may enter the queue.
  s.runFinished({false, "", 424242, "tamrix-replay 1\n"});
  s.runFinished({true, "not a date", 1, "tamrix-replay 1\n"});
  EXPECT_EQ(s.pendingResults(), 0);
  h_.stepSeconds(5);
  EXPECT_EQ(server.finishTries, 0);
}

TEST_F(RemoteBoardsTest, BoardsComeWithThePlayersPlaceOrSayOffline) {
  // Declared outside the block because the callbacks write to it by reference, and the second
  // fetch runs after the server is gone.
  std::optional<SharedBoard> board;
  {
    FakeServer server;
    RemoteGamesService& s = install(server.url());
    ASSERT_TRUE(stepUntil([&] { return s.playerId() == 7; }));
    s.fetch(SharedBoardKind::AllTime, "", [&](const SharedBoard& b) { board = b; });
    ASSERT_TRUE(stepUntil([&] { return board.has_value(); }));
    EXPECT_EQ(board->state, SharedBoard::State::Ready);
    ASSERT_EQ(board->top.size(), 1u);
    EXPECT_EQ(board->top[0].name, "Cy");
    // The top row is player 9 and the signed-in player is 7. The first row around the player
    // carries id 7 and is marked.
    EXPECT_FALSE(board->top[0].isPlayer);
    ASSERT_EQ(board->around.size(), 2u);
    EXPECT_EQ(board->around[0].rank, 3);
    EXPECT_TRUE(board->around[0].isPlayer);
    EXPECT_EQ(board->players, 4);
  }
  // The server is gone.
  board.reset();
  // The service from the block is still installed and still holds the address of the stopped
  // server.
  Services::boards().fetch(SharedBoardKind::AllTime, "", [&](const SharedBoard& b) { board = b; });
  ASSERT_TRUE(stepUntil([&] { return board.has_value(); }));
  EXPECT_EQ(board->state, SharedBoard::State::Offline);
  EXPECT_FALSE(board->message.empty());
  EXPECT_TRUE(board->top.empty());
}

// A proxy whose server is down, or a server without its database, is offline: the
// results wait. An answer that is not a board is a failure of the board alone.
TEST_F(RemoteBoardsTest, AGatewayWithoutItsServerIsOfflineAndAWrongAnswerFails) {
  using State = SharedBoard::State;
  const struct {
    int status;
    const char* body;
    State state;
  } cases[] = {
      {502, "the leaderboard server did not answer", State::Offline},
      {503, R"({"error":"the database does not answer"})", State::Offline},
      {504, "", State::Offline},
      {500, R"({"error":"down"})", State::Failed},
      {200, "<html>proxy says hi", State::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // A new server for each case, with the board route alone. Sign-in has nothing to answer it, so
    // the fetch must reach its outcome without a player.
    test::LocalHttpServer gateway;
    gateway.get("/v1/boards/classic", test::LocalHttpServer::answer(c.status, c.body, "text/plain"));
    gateway.start();
    install(gateway.url());
    std::optional<SharedBoard> board;
    Services::boards().fetch(SharedBoardKind::AllTime, "", [&](const SharedBoard& b) { board = b; });
    ASSERT_TRUE(stepUntil([&] { return board.has_value(); }));
    EXPECT_EQ(board->state, c.state);
    // Offline and Failed both have to bring a text to show.
    EXPECT_FALSE(board->message.empty());
  }
}

}  // namespace
}  // namespace tamrix
