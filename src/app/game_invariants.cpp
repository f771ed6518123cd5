/*
 * Compares the running game's objects with each other, with the text in the settings store and
 * with the rules' own game held by the spawner's record. brokenGameRule fetches the live grid,
 * spawner and score, then runs four checks in a fixed order and returns the first complaint. An
 * empty string means that nothing disagreed or that there was nothing to compare at this moment.
 * The order matters, because the later checks read objects whose structure the earlier ones have
 * already confirmed.
 */
#include "app/game_invariants.h"

#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/template_listing.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings_store.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

// Row and column count from 0, so the third row's sixth cell reads "2,5".
std::string at(std::size_t r, std::size_t c) { return std::to_string(r) + "," + std::to_string(c); }

std::string brokenBoardRule(const Grid& g, const std::vector<std::string>& listing) {
  const auto rows = static_cast<std::size_t>(g.rowsCount), cols = static_cast<std::size_t>(g.columnsCount);
  // Has to come first: the loops below index all three lists by these counts. gridPieces is stored
  // row by row, so with 10 columns the cell at row 2, column 5 is entry 25.
  if (g.gridPieces.size() != rows * cols || g.rows.size() != rows || g.columns.size() != cols)
    return "board: cell list, rows and columns differ in size";
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      const GridPiece* cell = g.gridPieces[r * cols + c].get();
      // Checked before the sets are compared, since a missing cell would match an equally missing
      // entry there, and isFilled is read through this pointer below.
      if (!cell) return "board: cell " + at(r, c) + " is gone";
      // The two size tests stand before the lookups they protect; the || stops at the first that
      // is true. Pointers are compared, so the sets must hold the very same cell object, not just
      // an equal one.
      if (g.rows[r].gridPieces.size() != cols || g.columns[c].gridPieces.size() != rows ||
          g.rows[r].gridPieces[c].get() != cell || g.columns[c].gridPieces[r].get() != cell)
        return "board: row or column set disagrees at " + at(r, c);
      // Only filled cells need a listed name; whatever an empty cell still carries is ignored.
      if (cell->isFilled && !TemplateListing::isListed(cell->tetrimoPieceThatFillsMeName, listing))
        return "board: cell " + at(r, c) + " names \"" + cell->tetrimoPieceThatFillsMeName + "\"";
    }
  }
  return {};
}

// Checks the link between spawn point and piece in both directions. An entry without a piece is
// allowed, provided its spawn point holds none either. The lengths are compared first because one
// index serves both lists.
std::string brokenOfferRule(const TetrimoSpawner& s) {
  if (s.tetrimoSpawnPoints.size() != s.spawnedTetrimos.size()) return "offer: spawn points and offer differ in length";
  for (std::size_t i = 0; i < s.spawnedTetrimos.size(); ++i) {
    const TetrimoSpawnPoint* point = s.tetrimoSpawnPoints[i].get();
    const Tetrimo* piece = s.spawnedTetrimos[i].get();
    if (!point) return "offer: spawn point " + std::to_string(i) + " is gone";
    if (point->assignedTetrimo.get() != piece)
      return "offer: spawn point " + std::to_string(i) + " holds another piece than entry " + std::to_string(i);
    if (piece && piece->assignedSpawnPoint.get() != point)
      return "offer: piece " + std::to_string(i) + " names another spawn point";
  }
  return {};
}

// Every move is saved as it happens, so a marked game on disk is the game on screen (under
// the keys of its mode: the classic game's or the daily's).
std::string brokenSavedGameRule(const Grid& g, const TetrimoSpawner& s, const ScoreHandler& score) {
  using GS = TamrixGameManager::GameState;
  const TamrixGameManager* gm = TamrixGameManager::instance.get();
  // The mode comes from the live record, so a daily game is compared with the daily keys and not
  // with a classic game stored beside it.
  const SavedGameKeys& keys = GameStateSerializer::keysFor(s.record.mode());
  if (!gm || gm->gameState != GS::game || !GameStateSerializer::HasToResumeGameState(keys)) return {};
  const SettingsStore& store = Engine::current().settings();
  // The live state is serialized again and compared as text, so a change to a serializer's output
  // counts as a difference from a game stored in the older form.
  if (store.get(keys.grid, "") != GameStateSerializer::SerializeGridState(g))
    return "saved game: the stored board is not the live board";
  if (store.get(keys.spawner, "") != GameStateSerializer::SerializeSpawnerState(s))
    return "saved game: the stored offer is not the live offer";
  if (store.get(keys.replay, "") != s.record.replayText())
    return "saved game: the stored replay is not the live game's";
  // The fallback of -1 keeps a missing score from passing as 0: with a live score of 0 it is
  // reported as a stored score of -1.
  if (store.get(keys.score, -1) != score.score)
    return "saved game: the stored score " + std::to_string(store.get(keys.score, -1)) + " is not the live score " +
           std::to_string(score.score);
  return {};
}

// The game on screen is the rules' game: the same board and offer, and, in the bot's games
// (no tutorial), the same score; a game that started fresh or resumed with its log is ranked.
std::string brokenRulesRule(const Grid& g, const TetrimoSpawner& s, const ScoreHandler& score) {
  using GS = TamrixGameManager::GameState;
  const TamrixGameManager* gm = TamrixGameManager::instance.get();
  // Nothing is compared outside play, during the tutorial or while a spawn routine is pending,
  // when the offer on screen can lag behind the rules' offer.
  if (!gm || gm->gameState != GS::game || TutorialManager::isShowingTutorial || s.spawnRoutinePending()) return {};
  if (!s.record.shows(g.model(), s.shownOffer())) return "rules: the board or offer shown is not the rules' own";
  if (!s.record.ranked()) return "rules: the game lost its log and is no longer ranked";
  // The rules' game and the ScoreHandler each hold a score, so this catches points that reached
  // only one of them.
  if (s.record.game().score() != score.score)
    return "rules: the rules' score " + std::to_string(s.record.game().score()) + " is not the shown score " +
           std::to_string(score.score);
  return {};
}

}  // namespace

// Meant to be called after each engine step. The caller passes the template listing in, so it can
// be read once and reused for every frame.
std::string brokenGameRule(const std::vector<std::string>& templateListing) {
  const Grid* grid = Grid::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  const ScoreHandler* score = ScoreHandler::instance.get();
  if (!grid || !spawner || !score) return {};  // not in the game scene (splash, a reload)
  std::string why = brokenBoardRule(*grid, templateListing);
  if (why.empty()) why = brokenOfferRule(*spawner);
  // Serializes the grid and the offer, so it waits until the two checks above have found no
  // missing cell or broken link.
  if (why.empty()) why = brokenSavedGameRule(*grid, *spawner, *score);
  if (why.empty()) why = brokenRulesRule(*grid, *spawner, *score);
  return why;
}

}  // namespace tamrix
