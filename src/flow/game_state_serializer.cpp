/*
 * Turns a running game into settings values and puts it back. Saving picks the key set from the
 * mode in the spawner's record, while loading and the resume mark use the key set the caller
 * passes. A restore reads the stored texts, checks the board against the grid and the listed
 * templates, and only then changes the grid, the spawner, the score handler and the game record,
 * in that order. Board and offer texts are positional: an entry belongs to the cell or spawn point
 * with the same index.
 */
#include "flow/game_state_serializer.h"

#include "board/board_string.h"
#include "board/grid.h"
#include "board/template_listing.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/settings/settings.h"

namespace tamrix {

namespace {
// Also the default for a missing offer string, which then reads as one empty entry.
constexpr const char* kNoPieceName = "null";
}  // namespace

const char* toString(SavedGameRestoreResult result) {
  switch (result) {
    case SavedGameRestoreResult::restored:
      return "restored";
    case SavedGameRestoreResult::malformedBoard:
      return "malformed board string";
    case SavedGameRestoreResult::boardTooLong:
      return "board string longer than the board";
    case SavedGameRestoreResult::unknownBoardTemplate:
      return "board names an unknown piece template";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when an enumerator is added without a text.
  return "?";
}

const SavedGameKeys& GameStateSerializer::keysFor(const GameMode& mode) {
  return mode.isDaily() ? dailyKeys : classicKeys;
}

// A mark that was never stored reads as 0, so no game waits.
bool GameStateSerializer::HasToResumeGameState(const SavedGameKeys& keys) { return Settings::get(keys.mark, 0) != 0; }

void GameStateSerializer::HasToResumeGameState(bool value, const SavedGameKeys& keys) {
  Settings::set(keys.mark, value ? 1 : 0);
}

void GameStateSerializer::SaveCurrentState(const Grid& grid, const TetrimoSpawner& spawner,
                                           const ScoreHandler& scoreHandler) {
  // The record must already be in the mode of the game being saved, or the save lands under the
  // other game's keys.
  const SavedGameKeys& keys = keysFor(spawner.record.mode());
  Settings::set(keys.grid, SerializeGridState(grid));
  Settings::set(keys.spawner, SerializeSpawnerState(spawner));
  Settings::set(keys.score, SerializeCurrentScore(scoreHandler));
  Settings::set(keys.coins, scoreHandler.specialPointsThisGame);
  Settings::set(keys.replay, spawner.record.replayText());
}

// Three cells with only the middle one filled by template T give "0,null;1,T;0,null".
std::string GameStateSerializer::SerializeGridState(const Grid& grid) {
  std::string out;
  const BoardModel& board = grid.model();
  const std::size_t n = board.cellCount();
  // Only a starting size; longer template names make the string grow.
  out.reserve(n * 10);
  for (std::size_t i = 0; i < n; ++i) {
    if (board.filled(i)) {
      out += "1,";
      out += board.name(i);
    } else {
      out += "0,null";
    }
    // No separator after the last cell: LoadGridConfiguration would read an extra, empty record
    // behind it.
    if (i + 1 < n) out += ';';
  }
  return out;
}

std::string GameStateSerializer::SerializeSpawnerState(const TetrimoSpawner& spawner) {
  std::string out;
  const std::size_t n = spawner.tetrimoSpawnPoints.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TetrimoSpawnPoint* point = spawner.tetrimoSpawnPoints[i].get();
    // A missing spawn point and one without a piece are written alike, so later entries keep their
    // index.
    const Tetrimo* piece = point ? point->assignedTetrimo.get() : nullptr;
    // The restore looks the template up by this text, so the piece's scene object must carry its
    // template's name.
    out += piece ? piece->sceneObject().name() : kNoPieceName;
    if (i + 1 < n) out += ',';
  }
  return out;
}

int GameStateSerializer::SerializeCurrentScore(const ScoreHandler& scoreHandler) { return scoreHandler.score; }

// Text without ";" gives one record, so the result is never empty. The number of records is not
// limited here; RestoreSavedGame uses parseBoardString with the cell count instead.
std::vector<GridPieceConfiguration> GameStateSerializer::LoadGridConfiguration(const SavedGameKeys& keys) {
  const std::string s = Settings::get(keys.grid, "0");
  std::vector<GridPieceConfiguration> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t sep = s.find(';', from);
    out.emplace_back(std::string_view(s).substr(from, sep == std::string::npos ? std::string::npos : sep - from));
    if (sep == std::string::npos) break;
    from = sep + 1;
  }
  return out;
}

std::vector<std::string> GameStateSerializer::LoadSpawnerConfiguration(const SavedGameKeys& keys) {
  return SplitOfferString(Settings::get(keys.spawner, kNoPieceName));
}

int GameStateSerializer::LoadLastScore(const SavedGameKeys& keys) { return Settings::get(keys.score, 0); }

int GameStateSerializer::LoadGameCoins(const SavedGameKeys& keys) {
  const int coins = Settings::get(keys.coins, 0);
  return coins > 0 ? coins : 0;
}

// Empty pieces are kept: "A,,B" gives "A", "" and "B", and empty text gives one empty entry. With
// maxEntries 2, "A,B,C" gives "A" and "B" and the rest is not searched; with 0 the result is
// empty.
std::vector<std::string> GameStateSerializer::SplitOfferString(std::string_view text, std::size_t maxEntries) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (out.size() < maxEntries) {
    const std::size_t sep = text.find(',', from);
    out.emplace_back(text.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from));
    if (sep == std::string_view::npos) break;
    from = sep + 1;
  }
  return out;
}

SavedGameRestoreResult GameStateSerializer::RestoreSavedGame(Grid& grid, TetrimoSpawner& spawner,
                                                             ScoreHandler* scoreHandler, const SavedGameKeys& keys) {
  // Check everything first: a refused restore leaves board, offer and score as they were.
  const std::string boardText = Settings::get(keys.grid, "0");
  ParsedBoardString board = parseBoardString(boardText, grid.gridPieces.size());
  switch (board.status) {
    case BoardStringStatus::ok:
      break;
    case BoardStringStatus::tokenWithoutComma:
      return SavedGameRestoreResult::malformedBoard;
    case BoardStringStatus::tooManyTokens:
      return SavedGameRestoreResult::boardTooLong;
  }
  const auto listing = TemplateListing::list();
  // Only filled cells need a listed name; the name stored with an empty cell is ignored.
  for (const auto& c : board.configs)
    if (c.ActivationState() && !TemplateListing::isListed(c.TetrimoThatFillsName(), listing))
      return SavedGameRestoreResult::unknownBoardTemplate;

  const std::string offerText = Settings::get(keys.spawner, kNoPieceName);
  // Looked up before the board changes, but put in place only after the grid has accepted its
  // records.
  const auto offerTemplates = spawner.TemplatesForConfiguration(
      SplitOfferString(offerText, spawner.tetrimoSpawnPoints.size()));
  // An entry naming no piece is an empty spawn point, all of them too: the game manager
  // refills them, so a damaged offer never costs the board and the score.

  // The board checks the same again and changes nothing when it refuses.
  switch (grid.SetGridByConfiguration(board.configs)) {
    case GridRestoreResult::restored:
      break;
    case GridRestoreResult::malformedRecord:
      return SavedGameRestoreResult::malformedBoard;
    case GridRestoreResult::tooManyRecords:
      return SavedGameRestoreResult::boardTooLong;
    case GridRestoreResult::unknownTemplate:
      return SavedGameRestoreResult::unknownBoardTemplate;
  }
  spawner.ReplaceOffer(offerTemplates);
  if (scoreHandler) {
    // Assigned directly: increaseScore would count the same points into the lifetime score again,
    // and earnLineCoins would pay the coins twice.
    scoreHandler->score = LoadLastScore(keys);
    scoreHandler->specialPointsThisGame = LoadGameCoins(keys);
  }
  // Runs last because it is given the board and offer as they now stand, after both were replaced.
  // The score is read from the settings again since scoreHandler may be null.
  spawner.record.resume(Settings::get(keys.replay, std::string()), grid.model(), spawner.shownOffer(),
                        LoadLastScore(keys));
  return SavedGameRestoreResult::restored;
}

}  // namespace tamrix
