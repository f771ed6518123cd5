// The shop in the game scene: opened from the main menu and the game-over screen, its
// texts and controls, unlocking and choosing a skin, and the chosen skin in the drawn
// board and pieces.
#include <gtest/gtest.h>

#include <string>

#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/skin_preview.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/shop_setup.h"
#include "screens/gui_manager.h"
#include "shop/shop_camera.h"
#include "shop/shop_gui.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "support/shop_test_scene.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

// Each test gets its own engine, and nothing is loaded until start() runs. A test therefore picks
// the stored coins, purchases and skin first, and then drives the loaded scene through clicks and
// finger events.
class ShopScreen : public ::testing::Test {
 protected:
  // Settings go in before the scene loads, so the shop and score objects come up with them already
  // stored. Empty strings leave their keys unset rather than storing an empty value, which the
  // checks that SHOPITEMTOUSE is absent depend on.
  void start(int points, const std::string& bought = "", const std::string& inUse = "") {
    h.settings().set("SPECIALPOINTS", points);
    if (!bought.empty()) h.settings().set("BOUGHTITEMS", bought);
    if (!inUse.empty()) h.settings().set("SHOPITEMTOUSE", inUse);
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step(2);
  }
  // A lookup that finds nothing counts as not shown. text() below has no such check, so it may
  // only be asked for objects that are on the screen.
  bool active(const std::string& name) { return h.findObject(name) != nullptr; }
  std::string text(const std::string& name) { return h.findObject(name)->getComponent<Text>()->text; }
  // Flicks the carousel one item along (towards +x items).
  void nextItem() {
    // The finger travels left from 500 through 480, 460, 440 and 420 to 400, with one engine step
    // per event so that the carousel sees a drag and not a jump. The 60 steps after the release
    // give it time to settle on the next item.
    auto& in = h.engine().input();
    in.push({InputEvent::Kind::FingerDown, 0, {500, 640}});
    h.step();
    for (float x = 480; x >= 400; x -= 20) {
      in.push({InputEvent::Kind::FingerMove, 0, {x, 640}});
      h.step();
    }
    in.push({InputEvent::Kind::FingerUp, 0, {400, 640}});
    h.step(60);
  }
  // Whether any of the item's width lies in the shop camera's view.
  static bool inCarouselView(const ShopItem& item) {
    // Two spans on the x axis are compared: the item's centre plus and minus half its scaled
    // sprite width, and the camera's viewport in world units. An item that only touches an edge
    // still counts as in view.
    const RectF view = ShopCamera::instance->currentCamera->worldViewport();
    const float x = item.transform().position().x;
    const float half = item.sprite->sprite->worldSize().x * item.transform().lossyScale().x * 0.5f;
    return x + half >= view.x && x - half <= view.x + view.w;
  }
  // Flicks in one direction only and gives up after 8 tries, so a wrong name ends in a failure
  // instead of an endless loop. A failed ASSERT here leaves only this helper; the calling test
  // runs on.
  void selectItem(const std::string& name) {
    for (int i = 0; i < 8 && ShopHandler::instance->selectedItem->sceneObject().name() != name; ++i) nextItem();
    ASSERT_EQ(ShopHandler::instance->selectedItem->sceneObject().name(), name);
  }

  HeadlessEngine h;
};

TEST_F(ShopScreen, TheMenuShopButtonOpensTheShopAndBackReturnsToTheMenu) {
  start(7);
  ASSERT_TRUE(click(h, "ShopButton"));
  EXPECT_TRUE(active("ShopGUI"));
  EXPECT_FALSE(active("MainMenuGUI"));
  EXPECT_TRUE(ShopHandler::instance->isOpen());
  EXPECT_TRUE(ShopCamera::instance->currentCamera->enabled());
  EXPECT_EQ(text("SelectedItemText"), "Classic");
  EXPECT_EQ(text("SpecialPointsText"), "7");
  EXPECT_TRUE(active("ShopPlayButton"));
  EXPECT_FALSE(active("ShopUnlockButton"));
  ASSERT_TRUE(click(h, "ShopBackButton"));
  EXPECT_FALSE(active("ShopGUI"));
  EXPECT_TRUE(active("MainMenuGUI"));
  EXPECT_EQ(TamrixGameManager::instance->gameState, TamrixGameManager::GameState::menu);
  EXPECT_FALSE(ShopCamera::instance->currentCamera->enabled());
  // Opening the shop and going back must not store a choice; only the use control does that.
  EXPECT_FALSE(h.settings().has("SHOPITEMTOUSE"));
}

TEST_F(ShopScreen, ThePreviewsAreMadeWhenTheShopFirstOpensTheShownOnesInItsFirstFrame) {
  start(0, "", "High contrast");  // opens on the third item, between two others
  const std::vector<ShopItem*> items = ShopHandler::instance->GetShopItems();
  ASSERT_EQ(items.size(), shopCatalogue().size());
  // Before the shop opens, the sprites have images without pixels, so loading the scene has not
  // paid for composing the previews.
  for (const ShopItem* item : items) EXPECT_FALSE(item->sprite->sprite->image->hasPixels()) << item->skin;
  // Having pixels is not enough: they must equal a freshly composed preview of the same skin,
  // which catches a picture given to the wrong item.
  auto made = [](const ShopItem& item) {
    const PixelImage& shown = *item.sprite->sprite->image;
    return shown.hasPixels() && shown.rgba == composeSkinPreview(item.skin).rgba;
  };
  // No step is added between this click and the checks below, because later frames would fill in
  // the remaining previews and hide a shown item that came late.
  ASSERT_TRUE(click(h, "ShopButton"));
  // The opening frame makes what the carousel shows, and only that: the rest follow.
  int inView = 0;
  for (const ShopItem* item : items) {
    SCOPED_TRACE(item->skin);
    const bool shown = inCarouselView(*item);
    inView += shown;
    if (shown) {
      EXPECT_TRUE(made(*item));
    } else {
      EXPECT_FALSE(item->sprite->sprite->image->hasPixels());
    }
  }
  EXPECT_EQ(inView, 3) << "the chosen item and its two neighbours";
  // One step per item is allowed, which is enough if each frame makes at least one of the
  // outstanding previews.
  h.step(static_cast<int>(items.size()));
  for (const ShopItem* item : items) EXPECT_TRUE(made(*item)) << item->skin;
}

TEST_F(ShopScreen, AnItemFlungIntoViewRightAfterOpeningIsShownWithItsPicture) {
  start(0);
  ASSERT_TRUE(click(h, "ShopButton"));
  // A long fast swipe in the frames right after opening, each item checked whenever in view.
  auto& in = h.engine().input();
  // The finger goes from 700 to 600 and then in strides of 150 down to 0, far quicker than
  // nextItem(). Items can so come into view before the frame-by-frame making of previews would
  // have reached them.
  in.push({InputEvent::Kind::FingerDown, 0, {700, 640}});
  h.step();
  for (float x = 600; x >= 0; x -= 150) {
    in.push({InputEvent::Kind::FingerMove, 0, {x, 640}});
    h.step();
    for (const ShopItem* item : ShopHandler::instance->GetShopItems()) {
      if (inCarouselView(*item)) {
        EXPECT_TRUE(item->sprite->sprite->image->hasPixels()) << item->skin << " at finger x " << x;
      }
    }
  }
  in.push({InputEvent::Kind::FingerUp, 0, {0, 640}});
  h.step();
}

TEST_F(ShopScreen, TheGameOverScreenShopButtonOpensTheShop) {
  start(0);
  // The menu is hidden first so that the ShopButton found by name is the one on the game-over
  // screen.
  GUIManager::instance->HideMainMenuGUI();
  GUIManager::instance->ShowGameOverGUI();
  h.step();
  ASSERT_TRUE(click(h, "ShopButton"));
  EXPECT_TRUE(active("ShopGUI"));
  EXPECT_FALSE(active("GameOverGUI"));
}

TEST_F(ShopScreen, UnlockingWithExactlyThePriceThenUsingTheSkin) {
  const auto& catalogue = shopCatalogue();
  const ShopCatalogueEntry& first = catalogue[3];  // the cheapest skin to buy
  ASSERT_FALSE(first.unlockedByDefault);
  // One coin below the price tests the refusal; the single coin added later brings the balance to
  // exactly the price, so the unlock must accept equality and leave 0.
  start(first.price - 1);
  ASSERT_TRUE(click(h, "ShopButton"));
  selectItem(first.name);
  EXPECT_TRUE(active("ShopUnlockButton"));
  EXPECT_FALSE(active("ShopPlayButton"));
  EXPECT_EQ(text("SelectedItemPriceText"), std::to_string(first.price));
  ASSERT_TRUE(click(h, "ShopUnlockButton"));  // one point short: nothing happens
  EXPECT_FALSE(item(h, first.name).unlocked);
  EXPECT_EQ(ScoreHandler::instance->specialPoints, first.price - 1);

  ScoreHandler::instance->increaseSpecialPoints(1);
  ASSERT_TRUE(click(h, "ShopUnlockButton"));
  EXPECT_TRUE(item(h, first.name).unlocked);
  EXPECT_EQ(ScoreHandler::instance->specialPoints, 0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(h.settings().get("SPECIALPOINTS", -1), 0);
  h.step();
  EXPECT_TRUE(active("ShopPlayButton"));
  EXPECT_FALSE(active("ShopUnlockButton"));

  ASSERT_TRUE(click(h, "ShopPlayButton"));
  EXPECT_TRUE(active("MainMenuGUI"));
  EXPECT_FALSE(active("ShopGUI"));
  // The setting keeps the item's name, while BlockSkins works with the skin's own identifier, so
  // both are checked.
  EXPECT_EQ(h.settings().get("SHOPITEMTOUSE", std::string()), first.name);
  EXPECT_EQ(BlockSkins::current(), first.skin);
  // The menu's logo blocks are drawn in the skin too.
  const Image* logoBlock = h.findObject("LogoBlock")->getComponent<Image>();
  // The logo block keeps its sprite name across skins, so the same name is looked up in both the
  // chosen and the default skin: the image must match the first and differ from the second.
  EXPECT_EQ(logoBlock->sprite->image, BlockSkins::skinSprite(first.skin, logoBlock->sprite->name)->image);
  EXPECT_NE(logoBlock->sprite->image, BlockSkins::skinSprite(BlockSkins::kDefault, logoBlock->sprite->name)->image);
}

// Every case needs a new engine, since the stored state has to be in place before the scene loads.
// A stored name counts only if it is in the catalogue and unlocked, by default or by purchase;
// otherwise the carousel falls back to Classic.
TEST(ShopOpening, TheCarouselOpensOnTheSkinInUse) {
  struct Case {
    const char* bought;
    const char* inUse;
    const char* opensOn;
  };
  const Case cases[] = {
      {"", "", "Classic"},       {"", "High contrast", "High contrast"},
      {"Neon,", "Neon", "Neon"}, {"", "Neon", "Classic"},  // stored but never bought: not in use
      {"", "Gone", "Classic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inUse);
    HeadlessEngine h;
    if (*c.bought) h.settings().set("BOUGHTITEMS", std::string(c.bought));
    if (*c.inUse) h.settings().set("SHOPITEMTOUSE", std::string(c.inUse));
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step(2);
    ASSERT_TRUE(click(h, "ShopButton"));
    h.step();
    const ShopHandler& shop = *ShopHandler::instance;
    EXPECT_EQ(shop.selectedItem->sceneObject().name(), c.opensOn);
    // The selection and the item nearest the centre are found separately, and they have to agree
    // after a single step, with no time for a slide into place.
    EXPECT_EQ(shop.getNearestItem(), shop.selectedItem.get());
    EXPECT_NEAR(shop.selectedItem->transform().position().x, shop.centerScreen().x, 0.01f) << "already in the middle";
    EXPECT_EQ(h.findObject("SelectedItemText")->getComponent<Text>()->text, c.opensOn);
  }
}

TEST_F(ShopScreen, ReopenedTheShopShowsTheSkinInUseAgain) {
  start(0, "", "Symbols");
  ASSERT_TRUE(click(h, "ShopButton"));
  h.step();
  ASSERT_EQ(ShopHandler::instance->selectedItem->sceneObject().name(), "Symbols");
  // Moves the carousel away from the skin in use, so reopening has to bring it back and cannot
  // pass by simply staying put.
  selectItem("Candy");  // looked at, not chosen
  ASSERT_TRUE(click(h, "ShopBackButton"));
  ASSERT_TRUE(click(h, "ShopButton"));
  h.step();
  const ShopHandler& shop = *ShopHandler::instance;
  EXPECT_EQ(shop.selectedItem->sceneObject().name(), "Symbols");
  EXPECT_NEAR(shop.selectedItem->transform().position().x, shop.centerScreen().x, 0.01f);
  EXPECT_EQ(text("SelectedItemText"), "Symbols");
  EXPECT_EQ(h.findObject("ShopPlayButton")->getComponentInChildren<Text>()->text, "In use");
}

TEST_F(ShopScreen, TwoUnlockClicksInOneFrameChargeOnce) {
  const ShopCatalogueEntry& first = shopCatalogue()[3];
  // Three times the price leaves enough for a second charge, so only the handler's own check can
  // stop it. At a price of 40, 120 coins must become 80, not 40, and the name must be listed once.
  start(first.price * 3);
  ASSERT_TRUE(click(h, "ShopButton"));
  selectItem(first.name);
  ShopGUI::instance->onUnlockButtonClick();
  ShopGUI::instance->onUnlockButtonClick();  // before the screen swaps the controls
  EXPECT_EQ(ScoreHandler::instance->specialPoints, first.price * 2);
  EXPECT_EQ(h.settings().get("BOUGHTITEMS", std::string()), std::string(first.name) + ",");
}

TEST_F(ShopScreen, ThePlayControlRefusesALockedItem) {
  const ShopCatalogueEntry& first = shopCatalogue()[3];
  start(0);
  ASSERT_TRUE(click(h, "ShopButton"));
  selectItem(first.name);
  // The handler is called directly because the use control is not shown for a locked item and
  // could not be clicked.
  ShopGUI::instance->onPlayButtonClick();  // a click that raced the controls' refresh
  EXPECT_FALSE(h.settings().has("SHOPITEMTOUSE"));
  EXPECT_EQ(BlockSkins::current(), BlockSkins::kDefault);
}

// --- the skin in the drawn frame -------------------------------------------------------

struct DrawnBlocks {
  std::uint32_t cell = 0;   // the centre of a filled board cell
  std::uint32_t piece = 0;  // the centre of the first offered piece's first square
};

// A started game with the given stored shop state, read back from the drawn frame.
DrawnBlocks drawnBlocks(const std::string& bought, const std::string& inUse) {
  HarnessOptions options;
  options.video = true;
  HeadlessEngine h(options);
  if (!bought.empty()) h.settings().set("BOUGHTITEMS", bought);
  if (!inUse.empty()) h.settings().set("SHOPITEMTOUSE", inUse);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step(2);
  // ASSERT macros return without a value and cannot be used in a function that returns one, hence
  // EXPECT here and ADD_FAILURE with an early return below.
  EXPECT_TRUE(click(h, "PlayButton"));
  // The cell is filled by hand rather than by dropping a piece, so every run samples the same
  // board position.
  GridPiece& cell = *Grid::instance->gridPieces[0];
  cell.SetFilled(true);
  cell.SetTetrimoThatFillsMe(std::string("Dot1"));
  h.step(60);  // the offer has slid in
  const Tetrimo* piece = TetrimoSpawner::instance->spawnedTetrimos[0].get();
  if (!piece) {
    ADD_FAILURE() << "no piece on offer";
    return {};
  }
  const PixelImage f = h.frame();
  const Vec2 c = h.worldToScreen(cell.transform().position().xy());
  const Vec2 p = h.worldToScreen(piece->tetrimoPieces[0]->transform().position().xy());
  return {f.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), f.pixel(static_cast<int>(p.x), static_cast<int>(p.y))};
}

// Neon is stored as the skin in use in two of the runs but bought in only one. The bought run must
// differ from Classic in both samples, and the other must match it exactly.
TEST(ShopSkinPixels, TheChosenSkinDrawsTheBoardAndThePiecesAndALockedOneDrawsTheDefault) {
  const DrawnBlocks classic = drawnBlocks("", "");
  const DrawnBlocks neon = drawnBlocks("Neon,", "Neon");
  const DrawnBlocks locked = drawnBlocks("", "Neon");
  EXPECT_NE(neon.cell, classic.cell);
  EXPECT_NE(neon.piece, classic.piece);
  EXPECT_EQ(locked.cell, classic.cell);
  EXPECT_EQ(locked.piece, classic.piece);
  // Zero is also what a failed read returns, so this keeps two empty results from passing as
  // equal.
  EXPECT_NE(classic.cell, 0u);
}

}  // namespace
}  // namespace tamrix::test
