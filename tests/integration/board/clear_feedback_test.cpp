// What a clear shows and says: its points rise from the cleared row in the piece's colour,
// moves in a row that clear count a combo (which never changes the score), and every move
// tells a screen reader its clear, the score and the new offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/clear_feedback.h"
#include "board/grid.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_scene.h"
#include "session/stored_keys.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/short_rows.h"

namespace tamrix {
namespace {

void launch(test::HeadlessEngine& h) {
  test::storeSavedGame(h.settings(), {test::rowsShortOfLastCell(3), "Dot1,Dot1,Dot1", 40});
  TamrixGameManager::firstStart = false;
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(0.5);
  ASSERT_EQ(TamrixGameManager::instance->gameState, TamrixGameManager::GameState::game);
}

// The clear labels now up, oldest first.
std::vector<SceneObject*> risingLabels(test::HeadlessEngine& h) {
  std::vector<SceneObject*> out;
  for (SceneObject* o : h.findObject("ClearFeedback")->children())
    if (o->activeSelf() && o->name() == "ClearPoints") out.push_back(o);
  return out;
}

Text& part(SceneObject& label, const char* name) {
  for (SceneObject* c : label.children())
    if (c->name() == name) return *c->getComponent<Text>();
  ADD_FAILURE() << "no " << name;
  static Text none;
  return none;
}

// Where a world point is on the feedback canvas, as an offset from its centre.
Vec2 onCanvas(test::HeadlessEngine& h, Vec3 world) {
  const Canvas& canvas = *h.findObject("ClearFeedback")->getComponent<Canvas>();
  return canvas.screenToCanvas(Camera::main()->worldToScreen(world)) - canvas.size() * 0.5f;
}

TEST(ClearFeedback, PointsRiseFromTheClearedRowInThePieceColourAndCombosCountWithoutChangingTheScore) {
  test::HeadlessEngine h;
  launch(h);
  const Color dotColour = TetrimoSpawner::instance->spawnedTetrimos[0]->color;

  test::dropDot(h, 0, 9);
  auto labels = risingLabels(h);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(part(*labels[0], "Points").text, "+10");
  EXPECT_EQ(part(*labels[0], "Points").color, dotColour);
  EXPECT_FALSE(part(*labels[0], "Combo").enabled()) << "one clearing move is no combo";
  const Vec2 rowCentre = onCanvas(h, Grid::instance->centreOf({{0}, {}}));
  const Vec2 start = labels[0]->getComponent<RectTransform>()->anchoredPosition;
  EXPECT_NEAR(start.x, rowCentre.x, 1);
  EXPECT_NEAR(start.y, rowCentre.y, ClearFeedback::kRiseUnits * 0.1f);
  h.stepSeconds(0.5);
  EXPECT_GT(labels[0]->getComponent<RectTransform>()->anchoredPosition.y, start.y + ClearFeedback::kRiseUnits * 0.4f);

  test::dropDot(h, 1, 9);
  labels = risingLabels(h);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(part(*labels.back(), "Combo").text, "Combo ×2");
  EXPECT_TRUE(part(*labels.back(), "Combo").enabled());
  EXPECT_EQ(ClearFeedback::instance->combo(), 2);

  test::dropDot(h, 5, 0);  // clears nothing: the combo ends
  EXPECT_EQ(ClearFeedback::instance->combo(), 0);
  EXPECT_EQ(ScoreHandler::instance->score, 40 + (1 + 10) + (1 + 10) + 1) << "a combo adds nothing";
  h.stepSeconds(ClearFeedback::kRiseSeconds + 0.1);
  EXPECT_TRUE(risingLabels(h).empty()) << "every label goes once it has risen";

  // Each move says its clear and the score, then the offer its refill made.
  const std::deque<std::string> said = Services::announcer().recent();
  ASSERT_GE(said.size(), 6u);
  const std::vector<std::string> lastSix(said.end() - 6, said.end());
  EXPECT_EQ(lastSix[0], "1 line, 10 points. Score 51");
  EXPECT_EQ(lastSix[2], "1 line, 10 points. Combo 2. Score 62");
  EXPECT_EQ(lastSix[4], "Score 63");
  for (const std::size_t offer : {1u, 3u, 5u}) EXPECT_EQ(lastSix[offer].rfind("Offer: ", 0), 0u) << lastSix[offer];
}

TEST(ClearFeedback, WithCalmerMotionThePointsFadeWhereTheyAreInsteadOfRising) {
  test::HeadlessEngine h;
  h.settings().set(StoredKeys::kReduceMotion, 1);
  launch(h);
  test::dropDot(h, 0, 9);
  auto labels = risingLabels(h);
  ASSERT_EQ(labels.size(), 1u);
  const Vec2 start = labels[0]->getComponent<RectTransform>()->anchoredPosition;
  h.stepSeconds(0.1);
  EXPECT_LT(labels[0]->getComponent<CanvasGroup>()->alpha, 1) << "it fades in";
  h.stepSeconds(0.5);
  EXPECT_EQ(labels[0]->getComponent<RectTransform>()->anchoredPosition.y, start.y);
  h.stepSeconds(ClearFeedback::kRiseSeconds);
  EXPECT_TRUE(risingLabels(h).empty());
}

}  // namespace
}  // namespace tamrix
