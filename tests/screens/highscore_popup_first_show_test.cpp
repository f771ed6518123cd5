// The best-score popup's first show, on the frame of the drop that scores, finds its text
// rasterized at the size it is drawn and its textures made while the game was quiet, and
// still there however long the first score takes.
#include <gtest/gtest.h>

#include <vector>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/render/render_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_scene.h"
#include "screens/highscore_popup.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

struct ScreenSize {
  int width, height;
};

class PopupFirstShow : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(PopupFirstShow, IsPreparedBeforeTheScoringFrame) {
  HarnessOptions o;
  o.video = true;
  o.width = GetParam().width;
  o.height = GetParam().height;
  HeadlessEngine h(o);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step();
  TamrixGameManager::instance->OnPlayFromMenu();
  // A player who thinks for a while before the first score: longer than the renderer keeps
  // the texture of art that is not drawn.
  h.step(400);

  auto* renderer = dynamic_cast<SdlRenderer*>(activeRenderBackend());
  ASSERT_NE(renderer, nullptr);
  HighscorePopup* popup = h.find<HighscorePopup>(true);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->sceneObject().activeInHierarchy());
  const std::vector<Text*> texts = popup->sceneObject().getComponentsInChildren<Text>(true);
  const std::vector<Image*> images = popup->sceneObject().getComponentsInChildren<Image>(true);
  ASSERT_FALSE(texts.empty());
  ASSERT_FALSE(images.empty());
  for (Text* t : texts) {
    EXPECT_EQ(t->rasterizeCount(), 1) << t->text;
    for (const auto& line : t->lines(t->drawnPixelSize())) EXPECT_TRUE(line && renderer->holdsTexture(*line)) << t->text;
  }
  for (Image* i : images) EXPECT_TRUE(i->sprite && renderer->holdsTexture(*i->sprite->image)) << i->sprite->name;

  // A first score beats the empty best: the popup shows and is drawn.
  ScoreHandler::instance->increaseScore(20);
  h.step(30);
  ASSERT_TRUE(popup->sceneObject().activeInHierarchy());
  for (Text* t : texts) EXPECT_EQ(t->rasterizeCount(), 1) << t->text << " drawn at " << t->drawnPixelSize();
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupFirstShow, ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tamrix::test
