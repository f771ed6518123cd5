// A scripted game through the board and spawner API: each move drops the first offered
// piece that fits at its first fitting cell, as the release sequence does, then refills.
#include <gtest/gtest.h>

#include "flow/game_state_serializer.h"
#include "pieces/tetrimo_piece.h"
#include "platform/settings/settings_store.h"
#include "spawner_test_scene.h"

namespace tamrix {
namespace {

// Puts the piece at full size with its reference square on the first cell where it may be
// released; false when there is none.
bool moveToFirstFit(test::SpawnerScene& s, Tetrimo& piece) {
  piece.transform().setLocalScale(piece.originalScale);
  for (const auto& cell : s.grid->gridPieces) {
    const Vec3 c = cell->transform().position();
    const Vec3 ref = piece.tetrimoPieces[0]->transform().position();
    const Vec3 p = piece.transform().position();
    piece.transform().setPosition({p.x + c.x - ref.x, p.y + c.y - ref.y, p.z});
    if (piece.CanBeReleasedOverGrid()) return true;
  }
  return false;
}

// The release sequence after a pass: fill, score the squares, destroy, clear lines, save,
// then the refill routine (owned by another object, as the input handler owns it).
void place(test::SpawnerScene& s, Tetrimo& piece) {
  for (const auto& sq : piece.tetrimoPieces) {
    sq->lastNearestGridPiece->SetFilled(true);
    sq->lastNearestGridPiece->SetTetrimoThatFillsMe(piece.sceneObject().name());
  }
  s.score->increaseScore(static_cast<int>(piece.tetrimoPieces.size()));
  destroy(piece.sceneObject());
  s.grid->CleanCompletedRowsAndColumns();
  GameStateSerializer::SaveCurrentState(*s.grid, *s.spawner, *s.score);
  ASSERT_TRUE(s.spawner->HasToSpawnNewTetrimos());
  startTask(*s.score, s.spawner->TetrimoSpawnOnePieceRoutine(true, false));
}

TEST(SpawnerPlay, ScriptedMovesKeepTheOfferFullAndTheSaveCurrent) {
  test::SpawnerScene s;
  s.spawner->Reset(true);
  s.engine.stepSeconds(0.5);
  int moves = 0;
  int lastScore = 0;
  for (; moves < 40; ++moves) {
    Tetrimo* chosen = nullptr;
    for (int i = 0; i < 3 && !chosen; ++i)
      if (Tetrimo* p = s.piece(i); p && moveToFirstFit(s, *p)) chosen = p;
    if (!chosen) break;
    place(s, *chosen);
    s.engine.stepSeconds(0.5);  // the glide and the game-over test; the clear animation ends
    ASSERT_TRUE(s.invariantHolds());
    ASSERT_FALSE(s.spawner->HasToSpawnNewTetrimos());
    EXPECT_GT(s.score->score, lastScore);
    lastScore = s.score->score;
    // The refill saved the board as it is and the offer with its new piece.
    ASSERT_EQ(s.engine.settings().get("LAST_GRID_STATE", ""), GameStateSerializer::SerializeGridState(*s.grid));
    ASSERT_EQ(s.engine.settings().get("LAST_SPAWNER_STATE", ""),
              s.offerNames()[0] + "," + s.offerNames()[1] + "," + s.offerNames()[2]);
    ASSERT_EQ(s.engine.settings().get("LAST_SCORE", -1), s.score->score);
  }
  EXPECT_GE(moves, 10);
  const int overs = test::HeadlessEngine::loggedCount("GAME OVER");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("GAME CAN CONTINUE") + overs, moves + 1);
  // Only the last test of the game may find no move left.
  if (moves < 40) {
    EXPECT_EQ(overs, 1);
  }
}

}  // namespace
}  // namespace tamrix
