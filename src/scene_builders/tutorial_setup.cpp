// The tutorial of the game scene. Sections: content · layout · building the records ·
// building the scene objects.
#include "scene_builders/tutorial_setup.h"

#include <array>
#include <string>
#include <vector>

#include "board/authoring_check.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/board_setup.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/screen_kit.h"
#include "session/draw_order.h"
#include "tutorial/on_completed_graphic.h"
#include "tutorial/tutorial_check.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_manager_canvas.h"
#include "tutorial/tutorial_shadow.h"

namespace tamrix {
namespace {

using namespace screen_kit;

// --- content -----------------------------------------------------------------------------
// One picture of the board per tutorial: '#' starts filled, '.' starts empty, and the
// digit k marks the cells that step k lights (k from 1). Step k drags the piece of the
// spawn point listed k-th; each point's piece is used once.

constexpr int kRows = 10;

struct AuthoredTutorial {
  std::array<const char*, TetrimoSpawner::kSpawnPointCount> pieces;
  std::array<const char*, kRows> board;
  std::vector<int> stepSpawnPoints;
  const char* completedCaption;
};

const std::vector<AuthoredTutorial>& authoredTutorials() {
  static const std::vector<AuthoredTutorial> tutorials = {
      // A row: fill its gap and it clears.
      {{"Square4", "Bar4H", "Corner3BL"},
       {"..........", "..........", "..........", "..........", "..........", "..........", "#.......##", "###1111###",
        "##.##.####", "#####.##.#"},
       {1},
       "Row cleared!"},
      // A column, in two moves: nothing clears until its last gap is filled.
      {{"Bar4V", "T4Up", "Bar2V"},
       {"......#...", "......1...", "......1...", "......1...", "......1...", "......2...", "......2...", "#.#...#.##",
        "###.#.####", "####..####"},
       {0, 2},
       "Column cleared!"},
      // Two rows at once score more than one at a time.
      {{"Corner3TL", "Bar3H", "Square4"},
       {"..........", "..........", "..........", "..........", "..........", "..#.......", "#.##...#.#", "#.###..###",
        "####11####", "####11####"},
       {2},
       "Two lines at once!"},
  };
  return tutorials;
}

// --- layout ------------------------------------------------------------------------------

// World units: the view is 12.8 units tall and, letterboxed, at most about 23 wide.
constexpr float kShadowSize = 32;
constexpr float kFadeDuration = 0.4f;
constexpr float kGlideDuration = 1.5f;

// The hint wraps inside the board's width (two lines on a phone); side by side it has the
// width left of Skip, where it fits on one line.
constexpr Vec2 kHintAt{360, 1060};
constexpr Vec2 kHintSize{600, 100};
constexpr Vec2 kWideHintSize{900, 100};
constexpr Vec2 kSkipAt{360, 90};  // under the spawn points, clear of the display
// Side by side, under the board and the offer (the banner is hidden while the tutorial
// shows): the hint, and Skip right of it.
constexpr Vec2 kWideHintAt{-300, -380};
constexpr Vec2 kWideSkipAt{450, -380};
constexpr Vec2 kCompletedPanelAt{360, 700};
constexpr Vec2 kCompletedPanelSize{560, 520};
constexpr Vec2 kBadgeSize{192, 192};

// --- building the records ----------------------------------------------------------------

InspectorGrid maskOf(const AuthoredTutorial& a, char mark) {
  std::vector<bool> flags;
  for (const char* row : a.board)
    for (const char* c = row; *c; ++c) flags.push_back(*c == mark);
  const auto columns = static_cast<std::int32_t>(flags.size() / kRows);
  return InspectorGrid(kRows, columns, std::move(flags));
}

// The reference square's cell of the drop that covers the lit cells: the shape's top-left
// corner sits on the lit cells' top-left corner.
std::pair<int, int> anchorOf(const Shape& shape, const InspectorGrid& lit) {
  int top = lit.rows, left = lit.columns;
  const auto& flags = lit.GetEnabledBools();
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) {
      top = std::min(top, static_cast<int>(i) / lit.columns);
      left = std::min(left, static_cast<int>(i) % lit.columns);
    }
  return {top - shape.minRow(), left - shape.minColumn()};
}

TutorialSettings settingsOf(const AuthoredTutorial& a, const std::vector<TetrimoSpawnPoint*>& points,
                            OnCompletedGraphic& graphic) {
  TutorialSettings t;
  for (const char* name : a.pieces) {
    TetrimoTemplate piece = TetrimoTemplates::load(name);
    authoringCheck(piece != nullptr, std::string("tutorial piece '") + name + "' is not in assets/Tetrimos");
    t.tetrimoToSpawn.push_back(std::move(piece));
  }
  t.tutorialGridPiecesConfiguration = maskOf(a, '#');
  t.onCompletedGraphic = &graphic;
  for (std::size_t k = 0; k < a.stepSpawnPoints.size(); ++k) {
    const auto p = static_cast<std::size_t>(a.stepSpawnPoints[k]);
    authoringCheck(p < points.size(), "a tutorial step names a spawn point the spawner does not have");
    TutorialStep step;
    step.clickableSpawnPoint = points[p];
    step.fillableGridPieces = maskOf(a, static_cast<char>('1' + k));
    step.handStartPosition = points[p]->transform().position().xy();
    const Shape& shape = t.tetrimoToSpawn[p]->getComponent<Tetrimo>()->shape;
    const auto [row, column] = anchorOf(shape, step.fillableGridPieces);
    step.handEndPosition = fingerToLand(shape, boardCellPosition(row, column));
    t.tutorialSteps.push_back(std::move(step));
  }
  return t;
}

// --- building the scene objects ----------------------------------------------------------

OnCompletedGraphic& buildCompletedGraphic(SceneObject& parent, const char* caption) {
  RectTransform& rt = widget(parent, "OnCompletedGraphic", {0, 90}, kBadgeSize);
  image(rt.sceneObject(), "completed_badge").raycastTarget = false;
  label(rt.sceneObject(), "Caption", {0, -150}, {520, 64}, caption, kTitleSize - 8, kTextColor, true);
  OnCompletedGraphic& g = rt.sceneObject().addComponent<OnCompletedGraphic>();
  rt.sceneObject().setActive(false);
  return g;
}

TutorialManagerCanvas& buildCanvas(SceneObject& parent, std::vector<OnCompletedGraphic*>& graphics) {
  SceneObject& root = parent.createChild("TutorialCanvas");
  root.addComponent<Canvas>().sortingOrder = DrawOrder::kTutorialCanvas;
  TutorialManagerCanvas& canvas = root.addComponent<TutorialManagerCanvas>();
  Text& hint = label(root, "Hint", fromCentre(kHintAt), kHintSize, "Drag the piece onto the glowing cells", kLabelSize,
                     kTextColor, true);
  hint.wrap = true;
  canvas.tutorialStepElements = &hint.sceneObject();
  Scene& scene = *root.scene();
  sideBySide(scene, hint, kWideHintAt);
  arrangement(scene).whenArranged.connect(
      hint.sceneObject(), [rect = Ref<RectTransform>(hint.sceneObject().getComponent<RectTransform>())](Arrangement a) {
        if (rect) rect->sizeDelta = a == Arrangement::sideBySide ? kWideHintSize : kHintSize;
      });
  sideBySide(scene,
             pillButton(root, "SkipButton", fromCentre(kSkipAt), "pill_button", "icon_skip", "Skip", kWhite,
                        call(canvas, &TutorialManagerCanvas::OnSkipButtonClick)),
             kWideSkipAt);

  SceneObject& completed = stretched(root, "TutorialCompletedElements").sceneObject();
  SceneObject& body = panel(completed, "Panel", kCompletedPanelAt, kCompletedPanelSize);
  for (const AuthoredTutorial& a : authoredTutorials())
    graphics.push_back(&buildCompletedGraphic(body, a.completedCaption));
  canvas.nextStepButton = &pillButton(body, "NextButton", {0, -170}, "pill_button_green", "icon_next", "Next", kWhite,
                                      call(canvas, &TutorialManagerCanvas::OnNextStepButtonClick));
  canvas.tutorialCompletedElements = &completed;
  completed.setActive(false);
  return canvas;
}

void buildShadow(SceneObject& parent) {
  SceneObject& o = parent.createChild("TutorialShadow");
  auto& sr = o.addComponent<SpriteRenderer>();
  // The shadow's translucency is in its image: drawn unmodulated, it blends fastest.
  sr.sprite = Resources::loadSprite("ui", "tutorial_shadow");
  sr.sortingOrder = DrawOrder::kTutorialShadow;
  if (sr.sprite && sr.sprite->isValid()) {
    const Vec2 size = sr.sprite->worldSize();
    o.transform().setLocalScale({kShadowSize / size.x, kShadowSize / size.y, 1});
  }
  o.addComponent<TutorialShadow>();
}

void buildHand(SceneObject& parent) {
  SceneObject& o = parent.createChild("TutorialHand");
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Resources::loadSprite("ui", "tutorial_hand");  // its pivot is the fingertip
  sr.sortingOrder = DrawOrder::kTutorialHand;
  TutorialHand& hand = o.addComponent<TutorialHand>();
  hand.fadeDuration = kFadeDuration;
  hand.translationVelocity = kGlideDuration;
}

}  // namespace

TutorialManager& buildTutorial(Scene& scene, TetrimoSpawner& spawner) {
  authoringCheck(scene.building(), "buildTutorial must run while the scene is being built");
  SceneObject& root = scene.createObject("TutorialManager");
  SceneObject& display = root.createChild("DisplayObjects");
  buildShadow(display);
  buildHand(display);
  std::vector<OnCompletedGraphic*> graphics;
  buildCanvas(display, graphics);
  display.setActive(false);

  TutorialManager& manager = root.addComponent<TutorialManager>();
  manager.displayObjects = &display;
  const std::vector<TetrimoSpawnPoint*> points = spawner.sceneObject().getComponentsInChildren<TetrimoSpawnPoint>(
      false);
  const auto& authored = authoredTutorials();
  for (std::size_t t = 0; t < authored.size(); ++t)
    manager.tutorialsSettings.push_back(settingsOf(authored[t], points, *graphics[t]));
  return manager;
}

}  // namespace tamrix
