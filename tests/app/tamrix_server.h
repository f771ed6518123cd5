#pragma once
// The real tamrix-server (SQLite) as the game's tests start it: a child process on a fixed
// port and database, so that a restart is the same server, and a few calls to read it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/killed_child.h"

namespace tamrix::test {

inline std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

#ifdef TAMRIX_SERVER_BIN

// A client that gives up in seconds, so a hung server fails the test instead of stalling it.
inline httplib::Client serverClient(int port) {
  using namespace std::chrono_literals;
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(2s);
  c.set_read_timeout(10s);
  return c;
}

class Server {
 public:
  // `extra`: more tamrix-server options.
  Server(int port, std::string database, std::string log, std::vector<std::string> extra = {})
      : port_(port), db_(std::move(database)), log_(std::move(log)), extra_(std::move(extra)) {
    start();
  }
  ~Server() { stop(); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Starts the server unless it runs.
  void start() {
    if (pid_ > 0) return;
    using namespace std::chrono_literals;
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string templates = std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos";
    std::vector<std::string> args = {TAMRIX_SERVER_BIN, "--listen", listen, "--database", db_,
                                     "--templates",     templates};
    args.insert(args.end(), extra_.begin(), extra_.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      std::freopen(log_.c_str(), "a", stderr);
      std::freopen(log_.c_str(), "a", stdout);
      execv(TAMRIX_SERVER_BIN, argv.data());
      _exit(127);
    }
    httplib::Client c = serverClient(port_);
    for (int i = 0; i < 600; ++i, std::this_thread::sleep_for(10ms))
      if (auto r = c.Get("/v1/health"); r && r->status == 200) return;
    ADD_FAILURE() << "the server did not start: " << fileText(log_);
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    if (!waitChild(pid_, 30, status)) ADD_FAILURE() << "the server was still running 30 s after SIGTERM: " << log();
    pid_ = -1;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  nlohmann::json get(const std::string& path) const {
    auto r = serverClient(port_).Get(path.c_str());
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
  }
  // A JSON request's answer (null when there is none), with the player's token when given.
  nlohmann::json post(const std::string& path, const nlohmann::json& body, const std::string& token = {}) const {
    httplib::Client c = serverClient(port_);
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    auto r = c.Post(path.c_str(), h, body.dump(), "application/json");
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
  }
  std::string text(const std::string& path) const {
    auto r = serverClient(port_).Get(path.c_str());
    return r && r->status == 200 ? r->body : "";
  }
  std::string log() const { return fileText(log_); }

 private:
  int port_;
  std::string db_, log_;
  std::vector<std::string> extra_;
  pid_t pid_ = -1;
};

#endif

}  // namespace tamrix::test
