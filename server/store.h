#pragma once
// Store: the leaderboard's data on either database, through one schema and one set of
// statements. Players (a token kept only as its hash), runs (seed issued here, replay and
// answer kept once finished) and boards (each player's best per board, with a count of
// players per score so a rank is a short sum instead of a scan of a million rows).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/replay.h"
#include "server/sql.h"

namespace tamrix::server {

struct Player {
  std::int64_t id = 0;
  std::string name;
};

struct Run {
  std::int64_t id = 0;
  std::int64_t playerId = 0;
  GameMode mode;
  std::uint64_t seed = 0;
  bool finished = false;
  std::string replayHash;  // of the first accepted finish
  std::string answer;      // the JSON that finish answered
};

struct BoardEntry {
  std::int64_t rank = 0;
  std::int64_t playerId = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t runId = 0;
};

struct BoardPage {
  std::int64_t players = 0;  // on the board
  std::vector<BoardEntry> entries;
};

struct FinishRecord {
  std::int64_t runId = 0;
  std::int64_t playerId = 0;
  std::string replay;
  std::string replayHash;
  std::int64_t score = 0, lines = 0, moves = 0;
  std::int64_t finishedMs = 0;
  std::vector<std::string> boards;  // where the score is ranked
};

struct FinishWritten {
  bool first = false;  // false: the run had been finished before; the fields are that finish's
  std::string replayHash;
  std::string answer;
};

class Store {
 public:
  explicit Store(std::unique_ptr<Database> db);
  // Brings the schema up to the newest migration; a no-op when it is there. Safe to run
  // from several processes at once.
  void migrate();
  int schemaVersion();
  const char* kind() const { return db_->kind(); }
  void ping();

  Player createPlayer(const std::string& name, const std::string& tokenHash, std::int64_t nowMs);
  std::optional<Player> playerByTokenHash(const std::string& tokenHash);
  // The player's display name from now on, on every board too (boards read it by player).
  void renamePlayer(std::int64_t playerId, const std::string& name, std::int64_t nowMs);

  Run createRun(std::int64_t playerId, const GameMode& mode, std::uint64_t seed, std::int64_t nowMs);
  std::optional<Run> run(std::int64_t id);
  // Finishes the run and ranks it, in one transaction, unless it was finished before.
  // `answer` gets, per board of the record, whether the score became the player's best there.
  FinishWritten finish(const FinishRecord& record, const std::function<std::string(const std::vector<bool>&)>& answer);
  std::optional<std::string> replay(std::int64_t runId);

  BoardPage top(const std::string& board, int limit);
  // The player's entry with up to five above and five below; empty when not on the board.
  std::optional<BoardPage> around(const std::string& board, std::int64_t playerId);

 private:
  std::unique_ptr<Database> db_;
};

}  // namespace tamrix::server
