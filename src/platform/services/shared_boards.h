#pragma once
// SharedBoards: the shared leaderboard's boards as the game shows them, the player on that
// server, and the finished runs still waiting to be sent. Services::boards() always gives a
// provider: without a server it is an offline one, `configured()` is false and every fetch
// answers Offline. Every answer is delivered on the frame loop in a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tamrix {

enum class SharedBoardKind { AllTime, Daily };  // classic of all time; the daily of a date

struct SharedEntry {
  int rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::uint64_t player = 0;
  std::uint64_t run = 0;  // the run whose replay can be fetched; 0 when none
  bool verified = true;   // the server replayed it before ranking it
  bool isPlayer = false;  // the signed-in player's own entry
};

struct SharedBoard {
  enum class State { Loading, Ready, Offline, Failed };
  State state = State::Loading;
  std::vector<SharedEntry> top;     // best first
  std::vector<SharedEntry> around;  // the player's entry with its neighbours; empty when not on it
  int players = 0;                  // players on the board
  std::string message;              // the one line shown for Offline and Failed
};

// A finished game handed to the provider to be ranked.
struct FinishedRun {
  bool daily = false;
  std::string date;  // the daily's (YYYY-MM-DD); empty for a classic game
  std::uint64_t seed = 0;
  std::string replay;  // the game's replay text
};

class SharedBoards {
 public:
  virtual ~SharedBoards() = default;

  // True when a server is configured (it may still be unreachable).
  virtual bool configured() const = 0;
  // Asks for a board; `date` (YYYY-MM-DD, UTC) names the daily and is ignored for AllTime.
  virtual void fetch(SharedBoardKind kind, const std::string& date, std::function<void(const SharedBoard&)> done) = 0;
  // Finished runs kept in the queue, not yet accepted or refused by the server.
  virtual int pendingResults() const = 0;
  // The player's rank on that date's daily board, once the server has said it.
  virtual std::optional<int> dailyRank(const std::string& date) const = 0;
  virtual void fetchReplay(std::uint64_t run, std::function<void(std::optional<std::string>)> done) = 0;
  virtual std::uint64_t playerId() const = 0;  // 0 before sign-in
  virtual std::string playerName() const = 0;
  virtual void setPlayerName(const std::string& name, std::function<void(bool ok, const std::string& reason)> done) = 0;
  // The reason the server refused a queued run, given once and then forgotten.
  virtual std::optional<std::string> takeRefusal() = 0;

  // The seed of a classic run the server issued, for the next new game (taken once); none
  // without one, and that game is local only.
  virtual std::optional<std::uint64_t> takeClassicSeed() { return std::nullopt; }
  // A game is over: queued to be sent when it was played on a run the server issued (a
  // daily on its date's run); anything else stays local.
  virtual void runFinished(const FinishedRun&) {}
};

// The provider without a server.
class OfflineBoards final : public SharedBoards {
 public:
  bool configured() const override { return false; }
  void fetch(SharedBoardKind kind, const std::string& date, std::function<void(const SharedBoard&)> done) override;
  int pendingResults() const override { return 0; }
  std::optional<int> dailyRank(const std::string&) const override { return std::nullopt; }
  void fetchReplay(std::uint64_t run, std::function<void(std::optional<std::string>)> done) override;
  std::uint64_t playerId() const override { return 0; }
  std::string playerName() const override { return {}; }
  void setPlayerName(const std::string& name, std::function<void(bool, const std::string&)> done) override;
  std::optional<std::string> takeRefusal() override { return std::nullopt; }
};

// Installs the provider Services::boards() gives; an OfflineBoards until then.
void setSharedBoards(std::unique_ptr<SharedBoards> boards);

}  // namespace tamrix
