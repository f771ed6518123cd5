// The game scene in windows of every shape: stacked when the window is tall or square, the
// board and the offer side by side when it is wider than tall; the whole board and every
// spawn point on screen and apart; a drag lands on the cell it is aimed at; and a window
// that changes its shape mid-drag puts the piece back and leaves the saved game alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/score_handler.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/spawner_setup.h"
#include "services/take_screenshot.h"
#include "support/headless_engine.h"
#include "support/saved_game.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

struct WindowCase {
  int width, height;
  Arrangement expected;
  bool leftHanded = false;  // stored before the start: side by side, the offer left of the board
};

// A game left with an empty board and a known offer, resumed when the scene loads.
test::SavedGame emptyBoardGame() {
  test::SavedGame g;
  g.board.clear();
  for (int i = 0; i < 100; ++i) g.board += std::string(i ? ";" : "") + "0,null";
  g.offer = "Dot1,Square9,Bar5H";
  g.score = 40;
  return g;
}

// A screen rectangle in pixels (y down).
struct Box {
  float left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  bool inside(float w, float h) const { return left >= 0 && top >= 0 && right <= w && bottom <= h; }
};

class ArrangedGame : public ::testing::Test {
 protected:
  explicit ArrangedGame(int width = 720, int height = 1280, bool leftHanded = false) : h(options(width, height)) {
    registerGameScenes(h.engine().scenes());
    if (leftHanded) h.settings().set("LEFT_HANDED", 1);
    test::storeSavedGame(h.settings(), emptyBoardGame());
    h.loadScene(kGameSceneName);
    h.step(2);
  }
  static test::HarnessOptions options(int width, int height) {
    test::HarnessOptions o;
    o.width = width;
    o.height = height;
    return o;
  }
  Box screenBox(Vec2 worldCentre, float worldSize) {
    const Vec2 a = h.worldToScreen(worldCentre + Vec2{-worldSize / 2, worldSize / 2});
    const Vec2 b = h.worldToScreen(worldCentre + Vec2{worldSize / 2, -worldSize / 2});
    return {a.x, a.y, b.x, b.y};
  }
  Box boardBox() {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& cell : Grid::instance->gridPieces) {
      const Box c = screenBox(cell->transform().position().xy(), cell->GetWidth() / GridPiece::kSizeFactor);
      box = {std::min(box.left, c.left), std::min(box.top, c.top), std::max(box.right, c.right),
             std::max(box.bottom, c.bottom)};
    }
    return box;
  }
  std::vector<Box> padBoxes() {
    std::vector<Box> out;
    for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints)
      out.push_back(screenBox(p->transform().position().xy(), SpawnerLayout::kPadSize));
    return out;
  }
  Tetrimo& offered(const char* name) {
    for (const auto& t : TetrimoSpawner::instance->spawnedTetrimos)
      if (t && t->sceneObject().name() == name) return *t;
    ADD_FAILURE() << name << " is not on offer";
    return *TetrimoSpawner::instance->spawnedTetrimos[0];
  }
  // Presses the piece on its spawn point and drags it so that its reference square (held
  // at full size, the lift above the finger) lands over cell (r, c); lifts when asked.
  void dragOnto(Tetrimo& piece, int r, int c, bool lift = true) {
    const Grid& grid = *Grid::instance;
    const Vec2 cell = grid.gridPieces[static_cast<std::size_t>(r * grid.columnsCount + c)]->transform().position().xy();
    const Vec2 spawnOffset = piece.tetrimoPieces[0]->transform().position().xy() - piece.transform().position().xy();
    const float grow = piece.originalScale.x / piece.transform().localScale().x;
    const Vec2 to = cell - spawnOffset * grow - Vec2{0, piece.liftAboveFinger()};
    const Vec2 from = piece.originalSpawnPos.xy();
    h.touch(3).began(from);
    h.step();
    for (int i = 1; i <= 8; ++i) {
      h.touch(3).moved(from + (to - from) * (static_cast<float>(i) / 8));
      h.step();
    }
    if (!lift) return;
    h.touch(3).ended(to);
    h.step();
  }
  bool filled(int r, int c) {
    const Grid& grid = *Grid::instance;
    return grid.gridPieces[static_cast<std::size_t>(r * grid.columnsCount + c)]->isFilled;
  }
  int filledCount() {
    return static_cast<int>(std::count_if(Grid::instance->gridPieces.begin(), Grid::instance->gridPieces.end(),
                                          [](const auto& cell) { return cell->isFilled; }));
  }
  Arrangement arrangement() { return h.find<ScreenArrangement>()->current(); }

  test::HeadlessEngine h;
};

class WindowShapes : public ArrangedGame, public ::testing::WithParamInterface<WindowCase> {
 protected:
  WindowShapes() : ArrangedGame(GetParam().width, GetParam().height, GetParam().leftHanded) {}
};

TEST_P(WindowShapes, BoardAndOfferAreArrangedWholeAndApart) {
  ASSERT_EQ(arrangement(), GetParam().expected);
  const auto w = static_cast<float>(GetParam().width), hgt = static_cast<float>(GetParam().height);
  const Box board = boardBox();
  EXPECT_TRUE(board.inside(w, hgt));
  const std::vector<Box> pads = padBoxes();
  ASSERT_EQ(pads.size(), 3u);
  for (std::size_t i = 0; i < pads.size(); ++i) {
    EXPECT_TRUE(pads[i].inside(w, hgt)) << "spawn point " << i;
    EXPECT_FALSE(pads[i].overlaps(board)) << "spawn point " << i;
    for (std::size_t j = i + 1; j < pads.size(); ++j) EXPECT_FALSE(pads[i].overlaps(pads[j])) << i << " and " << j;
    if (GetParam().expected == Arrangement::sideBySide && GetParam().leftHanded) {
      EXPECT_LT(pads[i].right, board.left) << "spawn point " << i << " is left of the board";
      EXPECT_LT(pads[i].top, board.bottom);
      EXPECT_GT(pads[i].bottom, board.top);
    } else if (GetParam().expected == Arrangement::sideBySide) {
      EXPECT_GT(pads[i].left, board.right) << "spawn point " << i << " is right of the board";
      EXPECT_LT(pads[i].top, board.bottom);
      EXPECT_GT(pads[i].bottom, board.top);
    } else {
      EXPECT_GT(pads[i].top, board.bottom) << "spawn point " << i << " is under the board";
    }
  }
  // The pieces wait on their points.
  for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints) {
    ASSERT_TRUE(p->assignedTetrimo);
    EXPECT_EQ(p->assignedTetrimo->transform().position(), p->transform().position());
    EXPECT_EQ(p->assignedTetrimo->originalSpawnPos, p->transform().position());
  }
}

TEST_P(WindowShapes, ATouchDragPlacesThePieceOnTheCellAimedAt) {
  h.stepSeconds(0.5);  // the offer has arrived
  dragOnto(offered("Square9"), 4, 2);
  EXPECT_TRUE(filled(4, 2));
  EXPECT_EQ(filledCount(), 9);
  EXPECT_EQ(ScoreHandler::instance->score, 49);
  h.stepSeconds(0.5);
  dragOnto(offered("Dot1"), 9, 9);
  EXPECT_TRUE(filled(9, 9));
  EXPECT_EQ(filledCount(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowShapes,
    ::testing::Values(WindowCase{720, 1280, Arrangement::stacked}, WindowCase{900, 900, Arrangement::stacked},
                      WindowCase{1280, 720, Arrangement::sideBySide}, WindowCase{800, 450, Arrangement::sideBySide},
                      WindowCase{1200, 400, Arrangement::sideBySide}, WindowCase{720, 1280, Arrangement::stacked, true},
                      WindowCase{1280, 720, Arrangement::sideBySide, true},
                      WindowCase{800, 450, Arrangement::sideBySide, true}),
    [](const auto& p) {
      return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) +
             (p.param.leftHanded ? "LeftHanded" : "");
    });

// The switch turned in the middle of a game: the offer changes sides at once, the score
// stays over the board's centre, and a drag still lands where it is aimed.
class LeftHandedSwitch : public ArrangedGame {
 protected:
  LeftHandedSwitch() : ArrangedGame(1280, 720) {}
  float scoreX() { return h.findObject("ScoreText")->getComponent<RectTransform>()->screenCenter().x; }
};

TEST_F(LeftHandedSwitch, MovesTheOfferToTheLeftOfTheBoardAtOnce) {
  h.stepSeconds(0.5);
  const Box board = boardBox();
  EXPECT_NEAR(scoreX(), (board.left + board.right) / 2, 2);
  for (const Box& pad : padBoxes()) EXPECT_GT(pad.left, board.right);
  h.settings().set("LEFT_HANDED", 1);
  h.step();
  const Box mirrored = boardBox();
  EXPECT_NEAR(scoreX(), (mirrored.left + mirrored.right) / 2, 2);
  for (const Box& pad : padBoxes()) {
    EXPECT_LT(pad.right, mirrored.left);
    EXPECT_TRUE(pad.inside(1280, 720));
  }
  dragOnto(offered("Square9"), 4, 2);
  EXPECT_TRUE(filled(4, 2));
  h.settings().set("LEFT_HANDED", 0);
  h.step();
  for (const Box& pad : padBoxes()) EXPECT_GT(pad.left, boardBox().right);
}

TEST_F(ArrangedGame, AResizeMidDragPutsThePieceBackAndKeepsTheSavedGame) {
  h.stepSeconds(0.5);
  const test::SavedGame saved = test::storedSavedGame(h.settings());
  Tetrimo& square = offered("Square9");
  dragOnto(square, 4, 2, /*lift=*/false);
  ASSERT_TRUE(square.isBeingDragged);

  h.resize(1280, 720);
  h.step();
  EXPECT_EQ(arrangement(), Arrangement::sideBySide);
  EXPECT_FALSE(square.isBeingDragged);
  EXPECT_FALSE(h.find<InputHandler>()->isDragging());
  h.stepSeconds(0.2);  // the slide back
  const TetrimoSpawnPoint& point = *square.assignedSpawnPoint;
  EXPECT_EQ(point.assignedTetrimo.get(), &square);
  EXPECT_EQ(square.transform().position(), point.transform().position());
  EXPECT_EQ(square.transform().localScale(), square.spawnScale());

  // The finger that held it lifts where the cell now is: nothing is placed.
  h.touch(3).moved({0, 0});
  h.step();
  h.touch(3).ended();
  h.step();
  EXPECT_EQ(filledCount(), 0);
  EXPECT_EQ(ScoreHandler::instance->score, 40);
  const test::SavedGame after = test::storedSavedGame(h.settings());
  EXPECT_EQ(after.board, saved.board);
  EXPECT_EQ(after.offer, saved.offer);
  EXPECT_EQ(after.score, saved.score);
  EXPECT_TRUE(after.marked);

  // A new drag in the new arrangement plays, and back in portrait the offer is below again.
  dragOnto(square, 4, 2);
  EXPECT_TRUE(filled(4, 2));
  h.resize(720, 1280);
  h.stepSeconds(0.5);
  EXPECT_EQ(arrangement(), Arrangement::stacked);
  for (const auto& p : TetrimoSpawner::instance->tetrimoSpawnPoints) {
    EXPECT_FLOAT_EQ(p->transform().position().y, SpawnerLayout::kSpawnPointY);
    ASSERT_TRUE(p->assignedTetrimo);
    EXPECT_EQ(p->assignedTetrimo->transform().position(), p->transform().position());
  }
}

TEST_F(ArrangedGame, TheTutorialHandStartsWhereItsPieceWaitsAfterAResize) {
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  h.stepSeconds(0.5);
  TutorialManager& tutorial = *TutorialManager::instance;
  ASSERT_TRUE(tutorial.tutorialhand->guiding());
  h.resize(1280, 720);
  h.step();
  const TutorialStep& step = tutorial.currentShownTutorialStep;
  const Vec2 point = step.clickableSpawnPoint->transform().position().xy();
  EXPECT_FLOAT_EQ(point.x, SpawnerLayout::kTrayX);
  EXPECT_EQ(step.handStartPosition, point);
  EXPECT_TRUE(tutorial.tutorialhand->guiding());
  // The hand's loop starts over from the piece.
  EXPECT_EQ(tutorial.tutorialhand->transform().position().xy(), point);
}

// Drawn for real: a window resized from portrait to 800 x 450 draws the game side by side
// at its new size, the pause button at the left end of the top bar.
TEST(ArrangedWindow, AResizedWindowDrawsTheNewArrangementAtItsSize) {
  test::HarnessOptions o;
  o.video = true;
  test::HeadlessEngine h(o);
  registerGameScenes(h.engine().scenes());
  test::storeSavedGame(h.settings(), emptyBoardGame());
  h.loadScene(kGameSceneName);
  h.step(2);
  h.resize(800, 450);
  h.step(2);
  const PixelImage frame = h.frame();
  ASSERT_EQ(frame.width, 800);
  ASSERT_EQ(frame.height, 450);
  const Vec2 pause = h.findObject("PauseButton")->getComponent<RectTransform>()->screenCenter();
  EXPECT_LT(pause.x, 80);
  EXPECT_LT(pause.y, 80);
  const std::uint32_t background = frame.pixel(400, 5);
  EXPECT_NE(frame.pixel(static_cast<int>(pause.x), static_cast<int>(pause.y)), background);
}

// Landscape store pictures taken from a portrait window are arranged side by side while
// they are drawn; the window's own arrangement is back on the next frame.
TEST_F(ArrangedGame, LandscapeStorePicturesAreArrangedSideBySide) {
  test::TempDir out;
  TakeScreenshot& tool = h.scene().createObject("TakeScreenshot").addComponent<TakeScreenshot>();
  tool.outputDirectory = out.path();
  tool.LandscapeScreenshots = true;
  ScreenArrangement& arrangement = *h.find<ScreenArrangement>();
  std::vector<Arrangement> drawnWith;
  tool.arrangeFor.connect([&](int width, int height) {
    EXPECT_GT(width, height);
    arrangement.arrangeFor({static_cast<float>(width), static_cast<float>(height)});
    drawnWith.push_back(arrangement.current());
    EXPECT_FLOAT_EQ(TetrimoSpawner::instance->tetrimoSpawnPoints[0]->transform().position().x, SpawnerLayout::kTrayX);
  });
  ASSERT_TRUE(tool.startCapture());
  for (int i = 0; i < 30 && tool.capturing(); ++i) h.step();
  ASSERT_FALSE(tool.capturing());
  EXPECT_EQ(drawnWith, std::vector<Arrangement>(TakeScreenshot::kTargets.size(), Arrangement::sideBySide));
  h.step();
  EXPECT_EQ(arrangement.current(), Arrangement::stacked);
  EXPECT_FLOAT_EQ(TetrimoSpawner::instance->tetrimoSpawnPoints[0]->transform().position().y,
                  SpawnerLayout::kSpawnPointY);
}

}  // namespace
}  // namespace tamrix
