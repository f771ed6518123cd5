// The server as operations see it: its options, its schema, SIGTERM that lets requests in
// flight finish, and kill -9 in a burst of finishes that loses no acknowledged score.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <optional>
#include <thread>

#include "server_fixture.h"

namespace tamrix::test {
namespace {

using nlohmann::json;

// These tests run the real server as a separate process and judge it from outside, by its exit
// code, its output and what it answers over HTTP or a raw socket. The plain tests start processes
// of their own, while the ServerTest ones work on the fixture's server_ and client_. Where a
// request has to arrive in pieces, a test opens a socket with connectTo, sends the parts itself,
// collects the reply with readToEnd and then closes the descriptor. The restart tests end one
// process before they look for its data through the next.
TEST(ServerOptions, HelpAndRefusedStarts) {
  if (backend() != "sqlite") GTEST_SKIP() << "the same on every database";
  const Exit help = runServer({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--listen", "--database", "--templates", "--cors-origin", "--rate-address"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;

  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  };
  // Each case leaves one thing wrong, so the message can be tied to it: the templates case has a
  // usable database path and a free port, and only its folder is absent. A malformed option ends
  // with 2, a start that fails later with 1.
  const std::vector<Case> cases = {
      {{"--listen", "nowhere"}, 2, "HOST:PORT"},
      {{"--listen", "127.0.0.1:99999"}, 2, "HOST:PORT"},
      {{"--database", dir.path() + "/no/such/folder/x.sqlite"}, 1, "cannot open"},
      {{"--database", "postgresql://nobody@/none?host=" + dir.path()}, 1, "cannot connect to PostgreSQL"},
      {{"--database", dir.path() + "/t.sqlite", "--templates", dir.path() + "/none", "--listen", "127.0.0.1:0"},
       1,
       "cannot load the piece templates"},
      {{"--threads", "0"}, 105, ""},
  };
  for (const Case& c : cases) {
    const Exit e = runServer(c.args);
    // Here 105 only marks the case: any non-zero exit passes, and the message is not compared.
    if (c.code == 105) {  // CLI11's refusal of a value out of range
      EXPECT_NE(e.code, 0) << e.output;
      continue;
    }
    EXPECT_EQ(e.code, c.code) << c.args[0] << ": " << e.output;
    EXPECT_NE(e.output.find(c.says), std::string::npos) << e.output;
  }
}

TEST(ServerSchema, MigrationsAreIdempotentAndKeepTheData) {
  TempDir dir;
  const std::string database = freshDatabase(dir);
  // The second round meets a schema that is already current and must still succeed and report the
  // same version.
  for (int i = 0; i < 2; ++i) {
    const Exit e = runServer({"--database", database, "--migrate"});
    EXPECT_EQ(e.code, 0) << e.output;
    EXPECT_NE(e.output.find("schema at version 1"), std::string::npos) << e.output;
  }
  // Several servers starting on one database at once apply each migration once.
  const std::string shared = freshDatabase(dir);
  // Sized before the threads start, so the references they hold stay valid. Each thread writes
  // only its own element, which needs no lock because the results are read after the joins.
  std::vector<Exit> starts(4);
  std::vector<std::thread> starting;
  for (auto& e : starts) starting.emplace_back([&e, &shared] { e = runServer({"--database", shared, "--migrate"}); });
  for (auto& t : starting) t.join();
  for (const Exit& e : starts) EXPECT_EQ(e.code, 0) << e.output;

  // Declared outside the block because they outlive the first server: the second one is asked
  // about the same player with the same token.
  std::int64_t player = 0;
  std::string token;
  {
    ServerProcess server({"--database", database});
    const Response r = Client(server.port()).post("/v1/players", R"({"name":"Kept"})");
    ASSERT_EQ(r.status, 201);
    player = json::parse(r.body)["player"];
    token = json::parse(r.body)["token"];
    EXPECT_EQ(server.stop(SIGTERM), 0);
  }
  // This time the migration runs over a database that holds a player, with no server of this test
  // running on it.
  EXPECT_EQ(runServer({"--database", database, "--migrate"}).code, 0);
  ServerProcess again({"--database", database});
  const Response me = Client(again.port()).get("/v1/players/me", token);
  ASSERT_EQ(me.status, 200) << me.body;
  EXPECT_EQ(json::parse(me.body)["player"], player);
}

// A raw connection whose reads and writes give up after 10 s.
int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The limit applies to each call, not to the whole exchange. On Linux the send limit also bounds
  // connect().
  const timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  close(fd);
  return -1;
}

// All the server sends until it closes the connection; none when 10 s pass without a word.
std::optional<std::string> readToEnd(int fd) {
  std::string answer;
  char buf[4096];
  for (;;) {
    // Zero means the peer closed in order. Errors other than a timeout or an interruption, such as
    // a reset, also count as the end, and what had arrived is returned. A timeout drops the
    // partial text, so callers can tell an empty answer from no close at all.
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n > 0)
      answer.append(buf, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return std::nullopt;
    else
      return answer;
  }
}

// Clients that send too slowly are let go after --timeout, and meanwhile the others are served.
TEST_F(ServerTest, SlowClientsTimeOut) {
  stopServer();
  startServer({"--timeout", "1", "--threads", "2"});
  std::vector<int> slow;
  for (int i = 0; i < 2; ++i) {  // as many as there are threads, each stuck in its headers
    slow.push_back(connectTo(server_->port()));
    ASSERT_GE(slow.back(), 0);
    // The text stops inside the Host value, without the blank line that ends the headers, so the
    // request stays incomplete.
    const std::string part = "POST /v1/players HTTP/1.1\r\nHost: te";
    ASSERT_EQ(send(slow.back(), part.data(), part.size(), 0), static_cast<ssize_t>(part.size()));
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (const int fd : slow) {  // closed, with no answer or a refusal
    const auto answer = readToEnd(fd);
    close(fd);
    ASSERT_TRUE(answer) << "the server kept a client that sent nothing for 10 s";
    // A search with rfind from position 0 tests for a prefix, so any 4xx status is accepted.
    EXPECT_TRUE(answer->empty() || answer->rfind("HTTP/1.1 4", 0) == 0) << *answer;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(client_->get("/v1/health").status, 200);
}

// A request whose body is still arriving when SIGTERM comes is answered; then exit 0.
TEST_F(ServerTest, SigtermFinishesTheRequestInFlightAndExitsZero) {
  const int fd = connectTo(server_->port());
  ASSERT_GE(fd, 0);
  const std::string body = R"({"name":"Late"})";
  const std::string head =
      "POST /v1/players HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  // The head promises 15 bytes and only the first 5, {"nam, go out now; the other 10 follow after
  // the signal.
  const std::string firstPart = head + body.substr(0, 5);
  ASSERT_EQ(send(fd, firstPart.data(), firstPart.size(), 0), static_cast<ssize_t>(firstPart.size()));
  // The pauses on both sides of the signal give the server time to read the first part, and then
  // to notice SIGTERM, before the body is complete. Without them the request could be over before
  // the shutdown begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server_->signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string rest = body.substr(5);
  ASSERT_EQ(send(fd, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
  const auto answer = readToEnd(fd);
  close(fd);
  ASSERT_TRUE(answer) << "no answer nor close within 10 s of the request's end";
  EXPECT_EQ(answer->rfind("HTTP/1.1 201", 0), 0u) << *answer;
  EXPECT_NE(answer->find("\"Late\""), std::string::npos) << *answer;
  // The signal has already been sent, so this only waits. The log is searched after the exit, when
  // the last lines have been written.
  EXPECT_EQ(server_->wait(), 0);
  bool said = false;
  for (const auto& l : server_->log()) said = said || l.find("stopped") != std::string::npos;
  EXPECT_TRUE(said);
}

// Clients finish runs as fast as they can; the server is killed outright in the middle.
// Every finish it acknowledged is there after a restart, with its first answer.
TEST_F(ServerTest, KillNineInABurstOfFinishesLosesNoAcknowledgedScore) {
  constexpr int kClients = 6;
  std::vector<SignedIn> players;
  for (int i = 0; i < kClients; ++i) players.push_back(signIn("Burst" + std::to_string(i)));

  struct Acknowledged {
    std::int64_t player, run, score;
    std::string replay, answer;
  };
  // Guards the acknowledged list while clients run; the killed flag is atomic because the loops
  // read it without the lock.
  std::mutex mutex;
  std::vector<Acknowledged> acknowledged;
  std::atomic<bool> killed{false};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&, i] {
      Client client(server_->port());
      const SignedIn& me = players[static_cast<std::size_t>(i)];
      for (std::uint64_t k = 0; k < 400 && !killed; ++k) {
        const Response s = client.post("/v1/runs", R"({"mode":"classic"})", me.token);
        // Once the server is dead a request comes back with status 0 and the thread simply ends. A
        // finish without a 200 is never recorded, so the list holds acknowledged runs only.
        if (s.status != 201) return;
        const auto j = json::parse(s.body);
        const std::int64_t run = j["run"];
        // The seed travels as a JSON string. The round number k varies the moves picked.
        const std::string replay = replayText(playedGame(std::stoull(j["seed"].get<std::string>()), k), {});
        const Response f = client.post("/v1/runs/" + std::to_string(run) + "/finish", finishBody(replay), me.token);
        if (f.status != 200) return;
        std::lock_guard lock(mutex);
        acknowledged.push_back({me.player, run, json::parse(f.body)["score"], replay, f.body});
      }
    });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard lock(mutex);
    if (acknowledged.size() >= 40 || std::chrono::steady_clock::now() > deadline) break;
  }
  // Killed before the flag is set, so that clients are still sending when the process dies.
  server_->stop(SIGKILL);
  killed = true;
  // After the joins the list is read without the lock.
  for (auto& t : clients) t.join();
  ASSERT_GE(acknowledged.size(), 40u) << "finishes acknowledged within 60 s";

  startServer();
  std::map<std::int64_t, std::int64_t> best;
  for (const Acknowledged& a : acknowledged) {
    // A player's first lookup creates a 0, so scores of 300 and then 120 leave 300.
    best[a.player] = std::max(best[a.player], a.score);
    const Response r = client_->get("/v1/runs/" + std::to_string(a.run) + "/replay");
    EXPECT_EQ(r.status, 200) << a.run;
    EXPECT_EQ(r.body, a.replay);
    const auto who = std::find_if(players.begin(), players.end(),
                                  [&](const SignedIn& p) { return p.player == a.player; });
    // Finishing the same run again must repeat the first answer byte for byte.
    const Response again = finish(*who, a.run, a.replay);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, a.answer);
  }
  const auto b = board("/v1/boards/classic?limit=100");
  EXPECT_EQ(b["players"], static_cast<int>(best.size()));
  // At least, not equal: a finish may have been stored just before the kill without its answer
  // arriving. With 500 acknowledged and 700 stored that way, the board rightly shows 700.
  for (const auto& e : b["entries"]) EXPECT_GE(e["score"].get<std::int64_t>(), best[e["player"].get<std::int64_t>()]);
}

}  // namespace
}  // namespace tamrix::test
