// A whole game played by the demo bot through the real input path, to game over: the
// offer and the board stay consistent on every frame, the game-over sequence runs its
// steps in order, and the counters are stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/demo_bot.h"
#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/grid_pieces_set.h"
#include "board/template_listing.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "screens/game_over_pop_up.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "screens/no_more_moves_pop_up.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

::testing::AssertionResult offerConsistent() {
  // Compares both directions of the link between spawn points and offer: each point must hold the
  // piece at its own index, and each piece must name that point back. The first mismatch is
  // returned with its index.
  const TetrimoSpawner* s = TetrimoSpawner::instance.get();
  if (!s) return ::testing::AssertionFailure() << "no spawner";
  // Equal lengths are settled first, because the loop below uses one index for both lists.
  if (s->tetrimoSpawnPoints.size() != s->spawnedTetrimos.size())
    return ::testing::AssertionFailure() << "spawn points and offer differ in length";
  for (std::size_t i = 0; i < s->spawnedTetrimos.size(); ++i) {
    const TetrimoSpawnPoint* point = s->tetrimoSpawnPoints[i].get();
    const Tetrimo* piece = s->spawnedTetrimos[i].get();
    if (!point) return ::testing::AssertionFailure() << "spawn point " << i << " is gone";
    // An empty entry is legal, but then the point must be empty too, since null has to match null.
    if (point->assignedTetrimo.get() != piece)
      return ::testing::AssertionFailure() << "spawn point " << i << " holds another piece than entry " << i;
    if (piece && piece->assignedSpawnPoint.get() != point)
      return ::testing::AssertionFailure() << "piece " << i << " names another spawn point";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult boardConsistent(const std::vector<std::string>& listing) {
  const Grid* g = Grid::instance.get();
  if (!g) return ::testing::AssertionFailure() << "no board";
  const int rows = g->rowsCount, cols = g->columnsCount;
  // These sizes keep the unchecked indexing below in bounds. The lists inside each row and column
  // are not measured here, so they are read with at(), which throws if one is short.
  if (g->gridPieces.size() != static_cast<std::size_t>(rows * cols) ||
      g->rows.size() != static_cast<std::size_t>(rows) || g->columns.size() != static_cast<std::size_t>(cols))
    return ::testing::AssertionFailure() << "cell list, rows and columns differ in size";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // The cell list is row by row: with 10 columns, row 2, column 3 is entry 23. The row and
      // column sets must point to this very object, not to an equal one.
      const GridPiece* cell = g->gridPieces[static_cast<std::size_t>(r * cols + c)].get();
      if (!cell) return ::testing::AssertionFailure() << "cell " << r << "," << c << " is gone";
      if (g->rows[static_cast<std::size_t>(r)].gridPieces.at(static_cast<std::size_t>(c)).get() != cell ||
          g->columns[static_cast<std::size_t>(c)].gridPieces.at(static_cast<std::size_t>(r)).get() != cell)
        return ::testing::AssertionFailure() << "row or column set disagrees at " << r << "," << c;
      // The name is checked only while the cell is filled, so whatever an empty cell still carries
      // is ignored.
      if (cell->isFilled && !TemplateListing::isListed(cell->tetrimoPieceThatFillsMeName, listing))
        return ::testing::AssertionFailure()
               << "cell " << r << "," << c << " names \"" << cell->tetrimoPieceThatFillsMeName << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

// A null component counts as inactive.
bool active(const Component* c) { return c && c->sceneObject().activeInHierarchy(); }

int gameOverSoundsPlaying() {
  SceneObject* m = SoundsManager::instance ? &SoundsManager::instance->sceneObject() : nullptr;
  int n = 0;
  // A sound counts as playing while a child with its name exists under the manager; without a
  // manager the count stays 0.
  if (m)
    for (SceneObject* c : m->children()) n += c->name() == "game_over_sound_AudioSource";
  return n;
}

TEST(BotGame, PlaysToGameOverWithConsistentStateAndTheSequenceInOrder) {
  test::HarnessOptions o;
  o.seed = 15;  // a short game (52 moves)
  test::HeadlessEngine h(o);
  // A low stored best that the game must beat, so that the moment it is overwritten can be seen in
  // the loop.
  h.settings().set("scoreBest", 5);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  const auto listing = TemplateListing::list();
  using GS = TamrixGameManager::GameState;

  // The bot's seed and the engine's seed together fix the course of the game; changing either can
  // change its length.
  DemoBot bot(1);
  // 36000 frames, ten minutes at 60 frames a second, so a game that never ends fails instead of
  // hanging.
  constexpr int kMaxFrames = 60 * 60 * 10;
  // Each marker keeps the first frame on which its event was seen; -1 means not yet.
  int frame = 0, decided = -1, bannerOn = -1, bannerOff = -1, popupOn = -1, soundOn = -1, bestStored = -1;
  int lastScore = 0;
  for (; frame < kMaxFrames && !bot.finished(); ++frame) {
    bot.beforeFrame(h.engine());
    h.step();
    TamrixGameManager& gm = *TamrixGameManager::instance;
    ASSERT_TRUE(offerConsistent()) << "frame " << frame;
    ASSERT_TRUE(boardConsistent(listing)) << "frame " << frame;
    const int score = ScoreHandler::instance->score;
    // A rise of 60 in one frame passes and 61 is reported, but the run goes on, unlike the
    // consistency checks above, which stop the test.
    if (score - lastScore > 60) ADD_FAILURE() << "frame " << frame << " score jumps " << lastScore << " -> " << score;
    lastScore = score;

    if (decided < 0 && gm.gameState == GS::gameover) {
      decided = frame;
      EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 1);
      EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", -1), 0);  // unmarked at the first step
    }
    if (decided < 0) {
      EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 0);
      continue;
    }
    NoMoreMovesPopUp* banner = GUIManager::instance->inGameGUI->noMoreMovesPopup.get();
    if (bannerOn < 0 && active(banner)) bannerOn = frame;
    // Waiting for bannerOn matters: the banner is also inactive before it first shows, and that
    // would be taken for its end.
    if (bannerOn >= 0 && bannerOff < 0 && !active(banner)) bannerOff = frame;
    if (popupOn < 0 && active(GUIManager::instance->gameOverPopUp.get())) popupOn = frame;
    if (soundOn < 0 && gameOverSoundsPlaying() > 0) soundOn = frame;
    if (bestStored < 0 && h.settings().get("scoreBest", 0) != 5) bestStored = frame;
  }
  ASSERT_TRUE(bot.finished()) << "no game over within " << kMaxFrames << " frames";
  ASSERT_GE(decided, 0);
  EXPECT_GT(bot.moves(), 10);
  // A second's wait, the banner, then the best score, the sound and the popup together.
  EXPECT_EQ(bannerOn - decided, 60);
  // With bannerOn pinned above, this also proves that bannerOff was set, so the equalities below
  // cannot pass on two markers left at -1.
  EXPECT_GT(bannerOff, bannerOn);
  EXPECT_EQ(popupOn, bannerOff);
  EXPECT_EQ(soundOn, popupOn);
  EXPECT_EQ(bestStored, popupOn);
  const int score = ScoreHandler::instance->score;
  // Without a score above the seeded 5 the stored best would have no reason to change, and
  // bestStored would say nothing.
  ASSERT_GT(score, 5);
  EXPECT_EQ(h.settings().get("scoreBest", 0), score);
  EXPECT_EQ(h.settings().get("NUMBEROFGAMES", 0), 1);
  EXPECT_EQ(h.settings().get("HIGHSCORE", 0), score);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME OVER"), 1);
  EXPECT_EQ(TamrixGameManager::instance->gameState, GS::gameover);
  // The state stays at gameover after the sequence itself has finished.
  EXPECT_FALSE(TamrixGameManager::instance->gameOverRunning());
}

}  // namespace
}  // namespace tamrix
