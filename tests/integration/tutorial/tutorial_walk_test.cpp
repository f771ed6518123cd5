// The tutorial drawn, at the portrait reference and in landscape: the shadow dims the
// in-game display and the pieces the step does not use, the step's piece stays bright,
// and everything is as bright again after it. Pictures for review when
// TAMRIX_SCREEN_SHOTS names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pieces/tetrimo_piece.h"
#include "platform/ui/rect_transform.h"
#include "support/screen_walk.h"
#include "tutorial_scene.h"

namespace tamrix {
namespace {

class TutorialWalk : public test::TutorialTest, public ::testing::WithParamInterface<test::ScreenSize> {
 protected:
  TutorialWalk() : TutorialTest(test::walkOptions(GetParam())) { test::useWalkTextSize(h, GetParam()); }
  void shot(const std::string& name) { test::walkShot(h, GetParam(), name); }
  // Brightness (r + g + b) of the drawn frame at a widget's centre, or at a world point.
  int brightnessAt(Vec2 screen) {
    const std::uint32_t p = h.frame().pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return static_cast<int>(((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff));
  }
  Vec2 widgetCentre(const char* name) { return h.findObject(name)->getComponent<RectTransform>()->screenCenter(); }
};

TEST_P(TutorialWalk, TheShadowDimsWhatTheStepDoesNotUse) {
  h.step();
  const Vec2 pause = widgetCentre("PauseButton");
  const int pauseBefore = brightnessAt(pause);
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  h.stepSeconds(1.0);  // the hand has faded in and is on its way
  shot("tutorial_step");
  // The hint's text stays inside the screen's safe width: nothing bright near either edge.
  const RectF hint = h.findObject("Hint")->getComponent<RectTransform>()->screenRect();
  const int width = GetParam().width, height = GetParam().height;
  const int margin = std::max(4, width / 25);
  const PixelImage frame = h.frame();
  for (int y = std::max(0, static_cast<int>(hint.y)); y < std::min(height, static_cast<int>(hint.y + hint.h)); ++y)
    for (int x = 0; x < margin; ++x)
      for (int edge : {x, width - 1 - x}) {
        const std::uint32_t p = frame.pixel(edge, y);
        ASSERT_LT(((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff), 3u * 160) << edge << "," << y;
      }
  EXPECT_LT(brightnessAt(pause), pauseBefore * 3 / 4) << "the in-game display is under the shadow";
  const int clickable = spawnPointIndex(step().clickableSpawnPoint.get());
  const int other = (clickable + 1) % TetrimoSpawner::kSpawnPointCount;
  // The centre square of each piece: the step's is drawn above the shadow, the other's below.
  auto squareAt = [&](int point) {
    const Tetrimo& piece = *spawner->spawnedTetrimos[static_cast<std::size_t>(point)];
    return h.worldToScreen(piece.tetrimoPieces[0]->transform().position().xy());
  };
  EXPECT_GT(brightnessAt(squareAt(clickable)), brightnessAt(squareAt(other)) * 4 / 3);

  followHand();
  h.stepSeconds(1.3);  // the completion graphic has zoomed in
  shot("tutorial_completed");
  ASSERT_TRUE(test::click(h, "SkipButton"));
  h.step();
  EXPECT_EQ(brightnessAt(pause), pauseBefore);
}

// Besides the walk's sizes, a small phone and a tall one of an odd width.
INSTANTIATE_TEST_SUITE_P(Sizes, TutorialWalk,
                         ::testing::Values(test::ScreenSize{720, 1280}, test::ScreenSize{1280, 720},
                                           test::kSmallestWide, test::ScreenSize{360, 640}, test::ScreenSize{607, 1080},
                                           test::ScreenSize{720, 1280, 150}, test::ScreenSize{800, 450, 150}),
                         test::walkSizeName);

}  // namespace
}  // namespace tamrix
