// Where a piece cannot go is told by a pattern as well as a shade: an offered piece that
// fits nowhere is dimmed and marked, and a piece held over the board where it cannot be
// dropped is marked until it is over a place where it fits, or is let go.
#include <gtest/gtest.h>

#include <string>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"

namespace tamrix {
namespace {

// The top-left 3 x 3 corner is empty, with column 3 and row 3 empty too; the rest is
// filled: a square of nine fits only in the corner, a bar of five nowhere.
test::SavedGame cornerGame() {
  test::SavedGame g;
  g.board.clear();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      const bool empty = r <= 3 && c <= 3;
      g.board += std::string(r || c ? ";" : "") + (empty ? "0,null" : "1,Dot1");
    }
  g.offer = "Dot1,Square9,Bar5H";
  g.score = 40;
  return g;
}

class BlockedMark : public ::testing::Test {
 protected:
  BlockedMark() {
    registerGameScenes(h.engine().scenes());
    test::storeSavedGame(h.settings(), cornerGame());
    h.loadScene(kGameSceneName);
    h.step(2);
    h.stepSeconds(0.5);
  }
  Tetrimo& offered(const char* name) {
    for (const auto& t : TetrimoSpawner::instance->spawnedTetrimos)
      if (t && t->sceneObject().name() == name) return *t;
    ADD_FAILURE() << name << " is not on offer";
    return *TetrimoSpawner::instance->spawnedTetrimos[0];
  }
  // Every square marked (true), none (false); anything else fails.
  static bool marked(const Tetrimo& piece) {
    int n = 0;
    for (const auto& s : piece.tetrimoPieces) n += s->marked();
    EXPECT_TRUE(n == 0 || n == static_cast<int>(piece.tetrimoPieces.size())) << n << " squares marked";
    return n > 0;
  }
  Vec2 cell(int r, int c) {
    return Grid::instance->gridPieces[static_cast<std::size_t>(r * 10 + c)]->transform().position().xy();
  }
  // The finger that holds `piece` with its reference square over cell (r, c).
  Vec2 fingerFor(Tetrimo& piece, int r, int c) {
    return cell(r, c) - piece.referenceSquareOffset().xy() - Vec2{0, piece.liftAboveFinger()};
  }
  void moveTo(Vec2 from, Vec2 to) {
    for (int i = 1; i <= 6; ++i) {
      h.touch(3).moved(from + (to - from) * (static_cast<float>(i) / 6));
      h.step();
    }
  }

  test::HeadlessEngine h;
};

TEST_F(BlockedMark, AnOfferedPieceThatFitsNowhereIsDimmedAndMarked) {
  Tetrimo& bar = offered("Bar5H");
  EXPECT_TRUE(marked(bar));
  for (const auto& s : bar.tetrimoPieces) {
    const SpriteRenderer* mark = s->sceneObject()
                                     .getComponentInChildren<SpriteRenderer>()
                                     ->sceneObject()
                                     .findChild(TetrimoPiece::kBlockedMarkName)
                                     ->getComponent<SpriteRenderer>();
    EXPECT_EQ(mark->sortingOrder, s->SortingOrder() + 1) << "drawn over its square";
  }
  EXPECT_FALSE(marked(offered("Square9")));
  EXPECT_FALSE(marked(offered("Dot1")));
}

TEST_F(BlockedMark, AHeldPieceIsMarkedWhereItCannotBeDroppedAndNotWhereItCan) {
  Tetrimo& square = offered("Square9");
  const Vec2 from = square.originalSpawnPos.xy();
  h.touch(3).began(from);
  h.step();
  EXPECT_FALSE(marked(square)) << "by its pad it is not over the board";
  const Vec2 blocked = fingerFor(square, 5, 5);
  moveTo(from, blocked);
  EXPECT_TRUE(marked(square)) << "over filled cells";
  // The reference square where the whole piece covers the corner's cells 0..2.
  const Vec2 fits = fingerFor(square, -square.shape.minRow(), -square.shape.minColumn());
  moveTo(blocked, fits);
  EXPECT_FALSE(marked(square)) << "over the empty corner";
  EXPECT_TRUE(Grid::instance->gridPieces[0]->blockShader->enabled()) << "the preview shows instead";
  moveTo(fits, blocked);
  EXPECT_TRUE(marked(square));
  h.touch(3).ended(blocked);
  h.step();
  EXPECT_FALSE(marked(square)) << "let go, it goes back unmarked";
  EXPECT_TRUE(marked(offered("Bar5H"))) << "the piece that fits nowhere stays marked";
}

}  // namespace
}  // namespace tamrix
