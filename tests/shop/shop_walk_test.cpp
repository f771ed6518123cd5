// A player's walk through the shop in the real game scene, drawn at the portrait reference
// and at a landscape size: open it from the menu, flick to a locked skin, unlock it with
// the coins the games earned, use it and play; the choice survives a restart. Pictures for
// review when TAMRIX_SCREEN_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "scenes/game_scene.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "shop_test_scene.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

struct Size {
  int width, height;
};

class ShopWalk : public ::testing::TestWithParam<Size> {
 protected:
  static HarnessOptions options(const std::string& dataDir) {
    HarnessOptions o;
    o.video = true;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.dataDir = dataDir;
    return o;
  }
  static void shot(HeadlessEngine& h, const std::string& name) {
    const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(h.saveFrame(std::string(dir) + "/" + name + "_" + std::to_string(GetParam().width) + "x" +
                              std::to_string(GetParam().height) + ".png"));
    }
  }
  static void start(HeadlessEngine& h) {
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step(2);
  }
  // A flick one item on, by finger in screen pixels (the carousel reads pixel changes).
  static void flickOn(HeadlessEngine& h) {
    auto& in = h.engine().input();
    const float y = static_cast<float>(GetParam().height) * 0.5f;
    in.push({InputEvent::Kind::FingerDown, 0, {500, y}});
    h.step();
    for (float x = 480; x >= 400; x -= 20) {
      in.push({InputEvent::Kind::FingerMove, 0, {x, y}});
      h.step();
    }
    in.push({InputEvent::Kind::FingerUp, 0, {400, y}});
    h.stepSeconds(1);
  }
  static std::string selected() { return ShopHandler::instance->selectedItem->sceneObject().name(); }
  // A few cells of the board filled, so the skin shows on the board as well as the offer.
  static void fillSomeCells() {
    const Grid& grid = *Grid::instance;
    for (int i : {90, 91, 92, 93, 94, 95, 96, 80, 81, 82, 70, 71, 60})
      if (GridPiece* cell = grid.gridPieces[static_cast<std::size_t>(i)].get()) {
        cell->SetFilled(true);
        cell->SetTetrimoThatFillsMe(std::string("Dot1"));
      }
  }
};

TEST_P(ShopWalk, EarnUnlockUseAndKeepASkin) {
  TempDir data;
  {
    HeadlessEngine h(options(data.path()));
    h.settings().set("SPECIALPOINTS", 45);  // two or three games' lines
    start(h);
    ASSERT_TRUE(click(h, "ShopButton"));
    h.stepSeconds(0.5);
    EXPECT_EQ(selected(), "Classic");
    shot(h, "shop_unlocked");
    for (int i = 0; i < 6 && selected() != "Candy"; ++i) flickOn(h);
    ASSERT_EQ(selected(), "Candy");
    ASSERT_TRUE(h.findObject("ShopUnlockButton"));
    shot(h, "shop_locked");
    ASSERT_TRUE(click(h, "ShopUnlockButton"));
    h.step();
    ASSERT_TRUE(h.findObject("ShopPlayButton"));
    EXPECT_EQ(ScoreHandler::instance->specialPoints, 5);
    ASSERT_TRUE(click(h, "ShopPlayButton"));
    ASSERT_TRUE(click(h, "PlayButton"));
    fillSomeCells();
    h.stepSeconds(1.5);
    shot(h, "game_skin_candy");
  }
  // A restart keeps the skin; a second one, unlocked from the start, shows another look.
  HeadlessEngine h(options(data.path()));
  start(h);
  EXPECT_EQ(BlockSkins::current(), "candy");
  ASSERT_TRUE(item(h, "Candy").unlocked);
  if (!h.findObject("MainMenuGUI")) {  // the saved game continued at once: go home first
    ASSERT_TRUE(click(h, "PauseButton"));
    ASSERT_TRUE(click(h, "HomeButton"));
    h.step(2);
  }
  ASSERT_TRUE(click(h, "ShopButton"));
  h.stepSeconds(0.5);
  for (int i = 0; i < 6 && selected() != "Symbols"; ++i) flickOn(h);
  ASSERT_EQ(selected(), "Symbols");
  ASSERT_TRUE(click(h, "ShopPlayButton"));
  ASSERT_TRUE(click(h, "PlayButton"));
  fillSomeCells();
  h.stepSeconds(1.5);
  EXPECT_EQ(BlockSkins::current(), "symbols");
  shot(h, "game_skin_symbols");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopWalk, ::testing::Values(Size{720, 1280}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tamrix::test
