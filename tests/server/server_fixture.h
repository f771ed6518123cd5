#pragma once
// A server of the test's own on a fresh database, and the calls most tests make.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "server_harness.h"

namespace tamrix::test {

struct SignedIn {
  std::int64_t player = 0;
  std::string token;
};

struct Started {
  std::int64_t run = 0;
  std::uint64_t seed = 0;
  std::string date;
};

class ServerTest : public ::testing::Test {
 protected:
  // Extra options for the server (the rate limits are off unless a test sets them).
  void startServer(std::vector<std::string> extra = {}) {
    client_.reset();
    database_ = database_.empty() ? freshDatabase(dir_) : database_;
    std::vector<std::string> args = {"--database", database_};
    for (const char* limit : {"--rate-address", "--rate-token"})
      if (std::find(extra.begin(), extra.end(), limit) == extra.end()) args.insert(args.end(), {limit, "0"});
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ServerProcess>(args);
    client_ = std::make_unique<Client>(server_->port());
  }
  void SetUp() override { startServer(); }
  // Stops the server; the client's idle connection goes first so the drain need not wait for it.
  int stopServer(int signal = SIGTERM) {
    client_.reset();
    return server_->stop(signal);
  }

  static nlohmann::json parse(const Response& r) { return nlohmann::json::parse(r.body, nullptr, false); }

  SignedIn signIn(const std::string& name = "Ann") {
    const Response r = client_->post("/v1/players", nlohmann::json{{"name", name}}.dump());
    EXPECT_EQ(r.status, 201) << r.body;
    const auto j = parse(r);
    return {j.value("player", std::int64_t{0}), j.value("token", std::string())};
  }

  Started start(const SignedIn& who, const std::string& mode = "classic") {
    const Response r = client_->post("/v1/runs", nlohmann::json{{"mode", mode}}.dump(), who.token);
    EXPECT_EQ(r.status, 201) << r.body;
    const auto j = parse(r);
    return {j.value("run", std::int64_t{0}), std::stoull(j.value("seed", std::string("0"))),
            j.value("date", std::string())};
  }

  Response finish(const SignedIn& who, std::int64_t run, const std::string& replay) {
    return client_->post("/v1/runs/" + std::to_string(run) + "/finish", finishBody(replay), who.token);
  }

  // A played, finished run: its replay and the server's answer.
  std::pair<std::string, Response> playRun(const SignedIn& who, std::uint64_t picks,
                                           const std::string& mode = "classic") {
    const Started s = start(who, mode);
    const GameMode m = mode == "daily" ? GameMode{GameMode::Kind::daily, s.date} : GameMode{};
    const std::string replay = replayText(playedGame(s.seed, picks), m);
    return {replay, finish(who, s.run, replay)};
  }

  nlohmann::json board(const std::string& path) {
    const Response r = client_->get(path);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body;
    return parse(r);
  }

  TempDir dir_;
  std::string database_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<Client> client_;
};

}  // namespace tamrix::test
