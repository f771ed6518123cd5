#pragma once
// Replay: a game as text that anyone can check — which rules and pieces, which mode and
// seed, every move, and the result it claims. The format is in docs/replays.md; `verify`
// plays it again on the rules alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_game.h"

namespace tamrix {

struct GameMode {
  enum class Kind { classic, daily };
  Kind kind = Kind::classic;
  std::string date;  // YYYY-MM-DD (UTC) for a daily
  bool isDaily() const { return kind == Kind::daily; }
  friend bool operator==(const GameMode&, const GameMode&) = default;
};

// A real calendar date written YYYY-MM-DD, years 2000 to 9999.
bool isCalendarDate(std::string_view text);
// The deal of the daily of `date`: FNV-1a 64 of "tamrix-daily-" + date.
std::uint64_t dailySeed(std::string_view date);

// Where a picked-up game started, as the replay writes it.
struct ReplayStart {
  int score = 0;
  std::string board;                 // one character a cell in cell order: '.' empty, '#' filled
  std::array<std::string, 3> offer;  // template names, "null" for an empty slot
};

struct Replay {
  static constexpr int kFormatVersion = 1;
  static constexpr std::size_t kMaxBytes = 64u << 10;
  static constexpr std::size_t kMovesPerLine = 20;

  int formatVersion = kFormatVersion;
  int rulesVersion = RulesGame::kRulesVersion;
  std::string templates;  // PieceSet::hashText() of the set it was played with
  GameMode mode;
  std::uint64_t seed = 0;
  std::optional<ReplayStart> start;
  std::vector<Move> moves;
  // The result it claims.
  int score = 0;
  int lines = 0;
  int claimedMoves = 0;

  // The replay of a game so far (its claims are the game's own result).
  static Replay of(const RulesGame& game, const GameMode& mode);
  std::string encode() const;
};

struct ReplayDecode {
  bool ok = false;
  std::string error;  // "line N: ..." when !ok
  Replay replay;
};
// Reads a replay's text; never throws, refuses anything but the exact format.
ReplayDecode decodeReplay(std::string_view text);

struct VerifyResult {
  bool ok = false;
  std::string error;    // the first fault when !ok
  int failedMove = -1;  // its index, when a move was illegal
  bool ranked = false;  // ok and played from a fresh deal (not a picked-up game)
  int score = 0;
  int lines = 0;
  int moves = 0;
  bool over = false;
  RulesGame game;  // the game as the replay left it (up to the first fault)
};

// Plays the replay on the rules alone with `set`, which must be the set it names.
VerifyResult verify(const Replay& replay, const std::shared_ptr<const PieceSet>& set);

}  // namespace tamrix
