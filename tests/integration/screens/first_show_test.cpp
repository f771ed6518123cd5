// A screen's first show finds its texts rasterized at the size they are drawn and its
// textures made while the game was quiet, and still there however long it takes to come:
// the best-score popup on the frame of the drop that scores, the settings window on the
// menu's tap, the shop's texts on its tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/render/render_backend.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "screens/highscore_popup.h"
#include "screens/settings_window.h"
#include "shop/shop_gui.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

struct ScreenSize {
  int width, height;
};

class FirstShow : public ::testing::TestWithParam<ScreenSize> {
 protected:
  std::unique_ptr<HeadlessEngine> game() {
    HarnessOptions o;
    o.video = true;
    o.width = GetParam().width;
    o.height = GetParam().height;
    auto h = std::make_unique<HeadlessEngine>(o);
    registerGameScenes(h->engine().scenes());
    h->loadScene(kGameSceneName);
    h->step();
    return h;
  }
  // Every text of the screen that says something rasterized once, with its lines' textures.
  static void expectTextsPrepared(const SceneObject& screen) {
    auto* renderer = dynamic_cast<SdlRenderer*>(activeRenderBackend());
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(screen.activeInHierarchy());
    const std::vector<Text*> texts = screen.getComponentsInChildren<Text>(true);
    ASSERT_FALSE(texts.empty());
    for (Text* t : texts) {
      if (t->text.empty()) continue;
      EXPECT_EQ(t->rasterizeCount(), 1) << t->text;
      for (const auto& line : t->lines(t->drawnPixelSize()))
        EXPECT_TRUE(line && renderer->holdsTexture(*line)) << t->text;
    }
  }
  // The texts, and every image's texture too.
  static void expectPrepared(const SceneObject& screen) {
    expectTextsPrepared(screen);
    auto* renderer = dynamic_cast<SdlRenderer*>(activeRenderBackend());
    ASSERT_NE(renderer, nullptr);
    const std::vector<Image*> images = screen.getComponentsInChildren<Image>(true);
    ASSERT_FALSE(images.empty());
    for (Image* i : images)
      if (i->sprite) {
        EXPECT_TRUE(renderer->holdsTexture(*i->sprite->image)) << i->sprite->name;
      }
  }
  // Shown and drawn, with nothing rasterized again.
  static void expectNoneRasterizedAgain(const SceneObject& screen) {
    ASSERT_TRUE(screen.activeInHierarchy());
    for (Text* t : screen.getComponentsInChildren<Text>(true))
      if (!t->text.empty()) {
        EXPECT_EQ(t->rasterizeCount(), 1) << t->text << " drawn at " << t->drawnPixelSize();
      }
  }
};

TEST_P(FirstShow, TheBestScorePopupIsPreparedBeforeTheScoringFrame) {
  auto h = game();
  TamrixGameManager::instance->OnPlayFromMenu();
  // A player who thinks for a while before the first score: longer than the renderer keeps
  // the texture of art that is not drawn.
  h->step(400);
  HighscorePopup* popup = h->find<HighscorePopup>(true);
  ASSERT_NE(popup, nullptr);
  expectPrepared(popup->sceneObject());

  // A first score beats the empty best: the popup shows and is drawn.
  ScoreHandler::instance->increaseScore(20);
  h->step(30);
  expectNoneRasterizedAgain(popup->sceneObject());
}

TEST_P(FirstShow, TheSettingsWindowIsPreparedBeforeTheTap) {
  auto h = game();
  h->step(400);  // as long on the menu
  SettingsWindow* window = h->find<SettingsWindow>(true);
  ASSERT_NE(window, nullptr);
  expectPrepared(window->sceneObject());
  auto* renderer = dynamic_cast<SdlRenderer*>(activeRenderBackend());
  for (const SpritePtr& icon : {window->musicON, window->musicOFF, window->vibrationON, window->vibrationOFF})
    EXPECT_TRUE(icon && renderer->holdsTexture(*icon->image)) << "both states of each switch";

  ASSERT_TRUE(click(*h, "SettingsButton"));
  h->step(30);
  expectNoneRasterizedAgain(window->sceneObject());
}

TEST_P(FirstShow, TheShopsTextsArePreparedBeforeTheTap) {
  auto h = game();
  h->step(400);
  ShopGUI* shop = h->find<ShopGUI>(true);
  ASSERT_NE(shop, nullptr);
  expectTextsPrepared(shop->sceneObject());
  EXPECT_EQ(shop->selectedItemText->text, "Classic") << "as the opening shows it";

  ASSERT_TRUE(click(*h, "ShopButton"));
  h->step(30);
  expectNoneRasterizedAgain(shop->sceneObject());
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstShow, ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace tamrix::test
