// The settings window's first opening, from the menu, finds its texts rasterized at the size
// they are drawn and the textures of its panel and icons (both states of each switch) made
// while the menu stood still, however long the player waited before the tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_scene.h"
#include "screens/settings_window.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix::test {
namespace {

struct ScreenSize {
  int width, height;
};

class SettingsFirstShow : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(SettingsFirstShow, IsPreparedBeforeTheTap) {
  HarnessOptions o;
  o.video = true;
  o.width = GetParam().width;
  o.height = GetParam().height;
  HeadlessEngine h(o);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  // Longer on the menu than the renderer keeps the texture of art that is not drawn.
  h.step(400);

  auto* renderer = dynamic_cast<SdlRenderer*>(activeRenderBackend());
  ASSERT_NE(renderer, nullptr);
  SettingsWindow* window = h.find<SettingsWindow>(true);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->isOpen());
  const std::vector<Text*> texts = window->sceneObject().getComponentsInChildren<Text>(true);
  const std::vector<Image*> images = window->sceneObject().getComponentsInChildren<Image>(true);
  ASSERT_FALSE(texts.empty());
  ASSERT_FALSE(images.empty());
  for (Text* t : texts) {
    EXPECT_EQ(t->rasterizeCount(), 1) << t->text;
    for (const auto& line : t->lines(t->drawnPixelSize())) EXPECT_TRUE(line && renderer->holdsTexture(*line)) << t->text;
  }
  for (Image* i : images)
    if (i->sprite) {
      EXPECT_TRUE(renderer->holdsTexture(*i->sprite->image)) << i->sprite->name;
    }
  for (const SpritePtr& icon : {window->musicON, window->musicOFF, window->vibrationON, window->vibrationOFF})
    EXPECT_TRUE(icon && renderer->holdsTexture(*icon->image)) << (icon ? icon->name : "no icon");

  ASSERT_TRUE(click(h, "SettingsButton"));
  h.step(30);
  ASSERT_TRUE(window->isOpen());
  for (Text* t : texts) EXPECT_EQ(t->rasterizeCount(), 1) << t->text << " drawn at " << t->drawnPixelSize();
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsFirstShow, ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tamrix::test
