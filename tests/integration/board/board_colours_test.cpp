// Colour on the board: off, placed blocks show the board's own block; on (stored, so after
// a restart too), every placed block shows its piece's colour, in every block skin, through
// a drag preview, and the board follows the switch as soon as it changes.
#include <gtest/gtest.h>

#include <string>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "platform/render/sprite_renderer.h"
#include "support/game_scene.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"

namespace tamrix {
namespace {

// Row 0 holds a purple dot at column 0 and a sky-blue bar of two at columns 1 and 2.
test::SavedGame threeBlocks() {
  test::SavedGame g;
  g.board.clear();
  for (int i = 0; i < 100; ++i)
    g.board += std::string(i ? ";" : "") + (i == 0 ? "1,Dot1" : i <= 2 ? "1,Bar2H" : "0,null");
  g.offer = "Dot1,Square9,Bar5H";
  g.score = 3;
  return g;
}

class BoardColours : public ::testing::Test, protected test::RestartedApplication {
 protected:
  void start(bool colours) {
    startApplication(2, [colours](test::HeadlessEngine& e) {
      e.settings().set("BOARD_COLOURS", colours ? 1 : 0);
      test::storeSavedGame(e.settings(), threeBlocks());
    });
  }
  SpritePtr shown(int column) {
    return Grid::instance->gridPieces[static_cast<std::size_t>(column)]->graphicWhenFilled->sprite;
  }
};

TEST_F(BoardColours, OffTheBoardKeepsItsOwnBlock) {
  start(false);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(shown(c), loadBoardSprite(kBlockSpriteName)) << c;
}

TEST_F(BoardColours, OnEveryPlacedBlockShowsItsPiecesColourInEverySkin) {
  start(true);
  for (const char* skin : {BlockSkins::kDefault, "candy", "neon", "stone", "contrast", "symbols"}) {
    SCOPED_TRACE(skin);
    BlockSkins::use(skin);
    h->step();
    EXPECT_EQ(shown(0), loadBoardSprite("block_purple"));
    EXPECT_EQ(shown(1), loadBoardSprite("block_skyblue"));
    EXPECT_EQ(shown(2), loadBoardSprite("block_skyblue"));
  }
  BlockSkins::use(BlockSkins::kDefault);
  // A drag's preview repaints the board: the colours stay.
  Grid::instance->refreshShaders();
  EXPECT_EQ(shown(0), loadBoardSprite("block_purple"));

  // Switched off behind the menu, and on again: the board follows at the next frame.
  h->settings().set("BOARD_COLOURS", 0);
  h->step();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(shown(c), loadBoardSprite(kBlockSpriteName)) << c;
  h->settings().set("BOARD_COLOURS", 1);
  h->step();
  EXPECT_EQ(shown(1), loadBoardSprite("block_skyblue"));
}

}  // namespace
}  // namespace tamrix
