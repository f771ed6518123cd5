#pragma once
// What the server's tests drive it with: the real tamrix-server started as a process on a
// free port (over SQLite in a temporary file, or PostgreSQL in a throwaway cluster the
// tests start themselves), an HTTP client, and games played by the rules to finish runs.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rules/replay.h"

namespace tamrix::test {

// A temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A PostgreSQL cluster of its own: initdb and pg_ctl (as the postgres user when run as
// root) in a temporary folder, reached through a Unix socket there and nowhere else.
class PostgresCluster {
 public:
  // The cluster of this test process, started on first use; throws when it cannot start.
  static PostgresCluster& shared();
  ~PostgresCluster();
  // A new, empty database's URL.
  std::string createDatabase();

 private:
  PostgresCluster();
  std::string dir_;
  int databases_ = 0;
  pid_t watcher_ = -1;
  int lifeline_ = -1;
};

// Where the test's server keeps its data: "sqlite" or "postgresql" (TAMRIX_TEST_BACKEND).
std::string backend();
// A fresh database for one server of one test: a file in `dir` or a new PostgreSQL database.
std::string freshDatabase(const TempDir& dir);

struct Exit {
  int code = -1;       // the exit status, or 128 + signal
  std::string output;  // stdout and stderr
};
// Runs tamrix-server with `args` to its end; one that runs on for 2 minutes is killed and
// its exit code is -1.
Exit runServer(const std::vector<std::string>& args);

class ServerProcess {
 public:
  // Starts tamrix-server with `args` plus --listen 127.0.0.1:0 and the source tree's
  // templates; waits until it listens. Throws with its output when it does not.
  explicit ServerProcess(std::vector<std::string> args);
  ~ServerProcess();
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Sends `signal` and waits: the exit status, or 128 + the signal that ended it. A server
  // still running 30 s later is killed and the wait throws, with its last lines.
  int stop(int signal);
  void signal(int signal);
  // Waits for the end that `after` (what was done to end it) should bring, as stop() does.
  int wait(const std::string& after = "it was asked to stop");
  std::vector<std::string> log() const;

 private:
  void readOutput(int fd);
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  bool closed_ = false;
};

struct Response {
  int status = 0;  // 0: no answer, and the body says why
  std::string body;
  std::string header(const std::string& name) const;
  std::vector<std::pair<std::string, std::string>> headers;
};

// One keep-alive HTTP connection to the server; each call gives up after 10 s without a
// connection or 30 s without an answer.
class Client {
 public:
  explicit Client(int port);
  ~Client();
  Response get(const std::string& path, const std::string& token = {}, const std::string& origin = {});
  Response post(const std::string& path, const std::string& body, const std::string& token = {});
  Response patch(const std::string& path, const std::string& body, const std::string& token = {});
  Response options(const std::string& path, const std::string& origin);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::shared_ptr<const PieceSet> sourcePieces();
// A whole game of random legal moves from `seed` (over unless `maxMoves` stops it first).
RulesGame playedGame(std::uint64_t seed, std::uint64_t picks, int maxMoves = 100000);
std::string replayText(const RulesGame& game, const GameMode& mode);
// The JSON body {"replay": text}.
std::string finishBody(const std::string& replay);

}  // namespace tamrix::test
