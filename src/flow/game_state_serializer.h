#pragma once
// GameStateSerializer: the saved game in the stored settings — board string, offer
// string, score, the coins the game has earned and the resume mark. All members are
// class-wide. A game is saved under the key set of its mode: the classic game's, or the
// daily's own, so that a daily never touches the classic game waiting behind it.
//
//   board string  "1,<template>" or "0,null" per cell, in cell-list order, joined by ";"
//   offer string  one template name or "null" per spawn point, joined by ","
//   game replay   the game's replay so far (docs/replays.md): its seed and moves, so a
//                 resumed game can still be checked
//
// Stored text is never trusted: RestoreSavedGame checks all of it before it changes
// anything, and reports a refusal as a result the game manager turns into its
// failed-restore path.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid_piece_configuration.h"
#include "session/stored_keys.h"

namespace tamrix {

class Grid;
class ScoreHandler;
class TetrimoSpawner;

enum class SavedGameRestoreResult {
  restored,
  malformedBoard,        // a token without ",", e.g. the default "0", or an empty string
  boardTooLong,          // more tokens than the board has cells
  unknownBoardTemplate,  // a filled cell names no listed piece template
};

const char* toString(SavedGameRestoreResult result);

struct GameMode;

// The settings keys one saved game lives under.
struct SavedGameKeys {
  std::string mark;  // 1 while the game waits to be resumed
  std::string grid;
  std::string spawner;
  std::string score;
  std::string replay;
  std::string coins;  // the coins the game has earned so far
};

class GameStateSerializer {
 public:
  GameStateSerializer() = delete;

  static inline const std::string hasToResumeGameStatePrefString = StoredKeys::kLoadGameState;
  static inline const std::string serializedGridStatePrefString = StoredKeys::kLastGridState;
  static inline const std::string serializedSpawnerStatePrefString = StoredKeys::kLastSpawnerState;
  static inline const std::string serializedCurrentScoreStatePrefString = StoredKeys::kLastScore;
  static inline const std::string serializedGameReplayPrefString = StoredKeys::kLastGameReplay;
  // Absent in a game saved by an older version: that game counts its coins from the resume.
  static inline const std::string serializedGameCoinsStatePrefString = StoredKeys::kLastGameCoins;

  static inline const SavedGameKeys classicKeys{hasToResumeGameStatePrefString,   serializedGridStatePrefString,
                                                serializedSpawnerStatePrefString, serializedCurrentScoreStatePrefString,
                                                serializedGameReplayPrefString,   serializedGameCoinsStatePrefString};
  static inline const SavedGameKeys dailyKeys{StoredKeys::kDailyLoadGameState, StoredKeys::kDailyGridState,
                                              StoredKeys::kDailySpawnerState,  StoredKeys::kDailyScore,
                                              StoredKeys::kDailyGameReplay,    StoredKeys::kDailyGameCoins};
  static const SavedGameKeys& keysFor(const GameMode& mode);

  static bool HasToResumeGameState(const SavedGameKeys& keys = classicKeys);
  static void HasToResumeGameState(bool value, const SavedGameKeys& keys = classicKeys);

  // Board string, then offer string, then score, then the game's coins and replay, under
  // the keys of the game's mode; the mark is left alone.
  static void SaveCurrentState(const Grid& grid, const TetrimoSpawner& spawner, const ScoreHandler& scoreHandler);
  static std::string SerializeGridState(const Grid& grid);
  static std::string SerializeSpawnerState(const TetrimoSpawner& spawner);
  static int SerializeCurrentScore(const ScoreHandler& scoreHandler);

  // One record per ";"-separated piece of the stored board string (default "0").
  static std::vector<GridPieceConfiguration> LoadGridConfiguration(const SavedGameKeys& keys = classicKeys);
  // The stored offer string (default "null") split at every ",".
  static std::vector<std::string> LoadSpawnerConfiguration(const SavedGameKeys& keys = classicKeys);
  static int LoadLastScore(const SavedGameKeys& keys = classicKeys);
  // The stored coins of the saved game; 0 when absent or negative.
  static int LoadGameCoins(const SavedGameKeys& keys = classicKeys);

  // Splits at "," and keeps at most maxEntries pieces, so a huge stored string costs
  // only what is used.
  static std::vector<std::string> SplitOfferString(std::string_view text,
                                                   std::size_t maxEntries = std::numeric_limits<std::size_t>::max());

  // Puts the saved board, offer, score and game's coins back. Checks the board string
  // (shape and names), then the offer (at least one piece), and changes nothing unless both
  // pass.
  // scoreHandler may be absent; then neither score nor coins are restored. The game's rules
  // pick it up from its replay when that leads to the same board and offer, else unranked.
  [[nodiscard]] static SavedGameRestoreResult RestoreSavedGame(Grid& grid, TetrimoSpawner& spawner,
                                                               ScoreHandler* scoreHandler,
                                                               const SavedGameKeys& keys = classicKeys);
};

}  // namespace tamrix
