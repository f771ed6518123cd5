// A player's walk through the shop in the real game scene, drawn at the portrait reference
// and at two landscape sizes: the menu shows the coins and the next skin's price; open the
// shop, flick to a locked skin, unlock it with the coins the games earned, be told how many
// coins a dearer one still needs, use it and play; the choice survives a restart and the
// shop opens on it again. Every flick
// ends with the chosen item in the middle of the carousel's picture; at the smallest
// landscape size every text drawn is readable. Pictures for review when
// TAMRIX_SCREEN_SHOTS names a folder.
#include <gtest/gtest.h>

#include <string>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "shop/shop_camera.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "support/screen_walk.h"
#include "support/shop_test_scene.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

class ShopWalk : public ::testing::TestWithParam<ScreenSize> {
 protected:
  static HarnessOptions options(const std::string& dataDir) {
    HarnessOptions o = walkOptions(GetParam());
    o.dataDir = dataDir;
    return o;
  }
  static void shot(HeadlessEngine& h, const std::string& name) { walkShot(h, GetParam(), name); }
  static void start(HeadlessEngine& h) {
    useWalkTextSize(h, GetParam());
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step(2);
  }
  // A flick one item on (or back), by finger in screen pixels (the carousel reads pixel
  // changes).
  static void flickOn(HeadlessEngine& h, int direction = 1) {
    auto& in = h.engine().input();
    const float y = static_cast<float>(GetParam().height) * 0.5f;
    const float from = 450 + 50.0f * static_cast<float>(direction);
    in.push({InputEvent::Kind::FingerDown, 0, {from, y}});
    h.step();
    float x = from;
    for (int i = 0; i < 5; ++i) {
      x -= 20.0f * static_cast<float>(direction);
      in.push({InputEvent::Kind::FingerMove, 0, {x, y}});
      h.step();
    }
    in.push({InputEvent::Kind::FingerUp, 0, {x, y}});
    h.stepSeconds(1);
    // Settled where the carousel's picture has its middle.
    const Camera& cam = *ShopCamera::instance->currentCamera;
    const Vec2 size = cam.screenSize();
    const Vec3 middle = cam.screenToWorld({size.x * 0.5f, size.y * 0.5f});
    EXPECT_NEAR(ShopHandler::instance->selectedItem->transform().position().x, middle.x, 0.01f) << selected();
  }
  // The carousel's picture is shown at its own shape, in either arrangement.
  static void expectUndistortedCarousel(HeadlessEngine& h) {
    SceneObject* view = h.findObject("Carousel");
    ASSERT_TRUE(view);
    const RectF onScreen = view->getComponent<RectTransform>()->screenRect();
    const Vec2 picture = ShopCamera::instance->currentCamera->screenSize();
    EXPECT_NEAR(onScreen.w / onScreen.h, picture.x / picture.y, 0.01f);
  }
  static std::string selected() { return ShopHandler::instance->selectedItem->sceneObject().name(); }
  static std::string text(HeadlessEngine& h, const char* name) {
    const SceneObject* o = h.findObject(name);
    return o ? o->getComponent<Text>()->text : "(not shown: " + std::string(name) + ")";
  }
  static std::string useLabel(HeadlessEngine& h) {
    const SceneObject* use = h.findObject("ShopPlayButton");
    return use ? use->getComponentInChildren<Text>()->text : "(no use control)";
  }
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
    EXPECT_EQ(text(h, "MenuCoinsText"), "45");
    EXPECT_EQ(text(h, "NextSkinText"), "Next skin: 40");
    ASSERT_TRUE(click(h, "ShopButton"));
    h.stepSeconds(0.5);
    EXPECT_EQ(selected(), "Classic");
    EXPECT_EQ(useLabel(h), "In use");
    expectUndistortedCarousel(h);
    shot(h, "shop_unlocked");
    for (int i = 0; i < 6 && selected() != "Candy"; ++i) flickOn(h);
    ASSERT_EQ(selected(), "Candy");
    ASSERT_TRUE(h.findObject("ShopUnlockButton"));
    shot(h, "shop_locked");
    ASSERT_TRUE(click(h, "ShopUnlockButton"));
    h.step();
    ASSERT_TRUE(h.findObject("ShopPlayButton"));
    EXPECT_EQ(useLabel(h), "Use");
    EXPECT_EQ(ScoreHandler::instance->specialPoints, 5);
    // The next one costs more than is left: Unlock says how much more.
    flickOn(h);
    ASSERT_EQ(selected(), "Neon");
    ASSERT_TRUE(click(h, "ShopUnlockButton"));
    h.step();
    EXPECT_EQ(text(h, "ShopMessage"), "You need 85 more coins");
    EXPECT_FALSE(item(h, "Neon").unlocked);
    shot(h, "shop_missing_coins");
    flickOn(h, -1);
    ASSERT_EQ(selected(), "Candy");
    EXPECT_EQ(text(h, "ShopMessage"), "") << "the message spoke of another skin";
    ASSERT_TRUE(click(h, "ShopPlayButton"));
    h.step();
    EXPECT_EQ(text(h, "MenuCoinsText"), "5");
    EXPECT_EQ(text(h, "NextSkinText"), "Next skin: 90");
    shot(h, "main_menu_coins");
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
  EXPECT_EQ(selected(), "Candy") << "the shop opens on the skin in use";
  EXPECT_EQ(useLabel(h), "In use");
  for (int i = 0; i < 6 && selected() != "Symbols"; ++i) flickOn(h, -1);
  ASSERT_EQ(selected(), "Symbols");
  ASSERT_TRUE(click(h, "ShopPlayButton"));
  ASSERT_TRUE(click(h, "PlayButton"));
  fillSomeCells();
  h.stepSeconds(1.5);
  EXPECT_EQ(BlockSkins::current(), "symbols");
  shot(h, "game_skin_symbols");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopWalk, kWalkSizes, walkSizeName);

}  // namespace
}  // namespace tamrix::test
