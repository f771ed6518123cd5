#pragma once
// RemoteGamesService: the shared leaderboard on a tamrix-server, as Services::boards() when
// a server is configured. It signs in once, quietly (the token stays in the settings store
// and is never logged), keeps a classic run the server issued ready for the next game (so a
// game started offline can still be ranked) and the day's daily run, and sends every
// finished run in a durable queue, "leaderboard-queue.json" beside the settings (written
// like them, so it outlives a kill), when the server answers: once, with backoff while it
// does not. A run the server refuses is dropped and its reason given once (takeRefusal).
// The local board stays the local games service's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/shared_boards.h"

namespace tamrix {

class RemoteGamesService final : public SharedBoards {
 public:
  static constexpr const char* kQueueFileName = "leaderboard-queue.json";
  static constexpr std::size_t kMaxQueued = 200;  // beyond it the oldest result goes
  static constexpr double kMaxBackoffSeconds = 300;

  // `server` as serverBaseUrl gives it. Starts signing in in a later frame.
  explicit RemoteGamesService(std::string server);
  ~RemoteGamesService() override;

  bool configured() const override { return true; }
  void fetch(SharedBoardKind kind, const std::string& date, std::function<void(const SharedBoard&)> done) override;
  int pendingResults() const override;
  std::optional<int> dailyRank(const std::string& date) const override;
  void fetchReplay(std::uint64_t run, std::function<void(std::optional<std::string>)> done) override;
  std::uint64_t playerId() const override;
  std::string playerName() const override;
  void setPlayerName(const std::string& name, std::function<void(bool, const std::string&)> done) override;
  std::optional<std::string> takeRefusal() override;
  std::optional<std::uint64_t> takeClassicSeed() override;
  void runFinished(const FinishedRun& run) override;

  // Seconds a request may take (10 by default).
  void setRequestTimeout(double seconds);
  const std::string& server() const;
  // Returns once the queue file holds every change made so far.
  void flush();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// "http(s)://host[:port][/path]" without a trailing slash, or "" when `text` is not one.
std::string serverBaseUrl(const std::string& text);
// The server to use: `commandLine` (--server), else TAMRIX_SERVER, else the stored
// "LEADERBOARD_SERVER"; "" when none is set.
std::string configuredServer(const std::string& commandLine);
// Installs a RemoteGamesService as Services::boards(). An address that is not a server's
// gets one log line and changes nothing (false).
bool installRemoteGamesService(const std::string& server);

}  // namespace tamrix
