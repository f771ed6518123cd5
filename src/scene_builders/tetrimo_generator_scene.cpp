/*
 * Sets up a scene in which cells marked on the board are turned into a piece. The scene builder
 * puts up the camera and board, then gives one generator component its seed square and the spot to
 * generate at. A canvas button calls back into that generator, and each result it signals is
 * logged as text ready for the command line.
 */
#include "scene_builders/tetrimo_generator_scene.h"

#include <string>

#include "pieces/tetrimo_generator.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_templates.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/board_setup.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/screen_kit.h"
#include "session/draw_order.h"

namespace tamrix {
namespace {

using namespace screen_kit;

constexpr Vec3 kGenerationSpot{0, -4.0f, 0};
constexpr const char* kSeedSprite = "block_grey";
constexpr float kSeedDrawSize = 0.54f;

// Canvas units (720 x 1280, y up, origin bottom-left).
constexpr Vec2 kButtonCentre{360, 90};
constexpr Vec2 kButtonSize{320, 96};
constexpr Vec2 kHintCentre{360, 1180};
constexpr Vec2 kHintSize{680, 60};
constexpr const char* kButtonArt = "pill_button_green";
constexpr const char* kHint = "Click cells to mark a piece, then Generate";

// The square every marked cell becomes: kept under an inactive holder, never drawn itself.
SceneObject& buildSeed(Scene& scene) {
  SceneObject& holder = scene.createObject("GeneratorPrefabs");
  // The switch is on the holder and comes before the seed exists, so the seed is at no point
  // active in the scene; its own active flag is left alone.
  holder.setActive(false);
  SceneObject& seed = holder.createChild("SeedTetrimoPiece");
  seed.addComponent<TetrimoPiece>();
  auto& r = seed.addComponent<SpriteRenderer>();
  r.sprite = Resources::loadSprite(kSeedSprite);
  r.sortingOrder = DrawOrder::kPieceSquare;
  // Scales the art to kSeedDrawSize whatever its own size: a sprite 1.08 units wide gets scale
  // 0.54 / 1.08 = 0.5. Without a valid sprite there is no size to divide by, and the scale stays
  // as it was.
  if (r.sprite && r.sprite->isValid()) {
    const Vec2 size = r.sprite->worldSize();
    seed.transform().setLocalScale({kSeedDrawSize / size.x, kSeedDrawSize / size.y, 1});
  }
  seed.addComponent<BoxCollider2D>().size = {TetrimoTemplates::kPitch, TetrimoTemplates::kPitch};
  return seed;
}

// Takes a finished generator, because the click listener refers to it.
void buildButton(Scene& scene, TetrimoGenerator& generator) {
  SceneObject& ui = scene.createObject("GeneratorUI");
  ui.addComponent<Canvas>();
  centredText(widget(ui, "Hint", kHintCentre, kHintSize, kFromCorner).sceneObject(), kHint, 28, kTextColor);
  SceneObject& button = widget(ui, "GenerateButton", kButtonCentre, kButtonSize, kFromCorner).sceneObject();
  image(button, kButtonArt);
  // The reference is tested at each click, so a click after the generator is gone does nothing.
  button.addComponent<Button>().onClick.addListener([ref = Ref<TetrimoGenerator>(&generator)] {
    if (ref) ref->OnGenerateButtonClick();
  });
  // Placed relative to the button, unlike the two widgets above, which count from the canvas
  // corner.
  label(button, "Label", {0, 0}, kButtonSize, "Generate", 36, kTextColor, true);
}

}  // namespace

void buildTetrimoGeneratorScene(Scene& scene) {
  buildGameCamera(scene);  // the board where the game shows it
  buildBoard(scene);
  SceneObject& spot = scene.createObject("GenerationSpot");
  spot.transform().setLocalPosition(kGenerationSpot);

  auto& generator = scene.createObject("TetrimoGenerator").addComponent<TetrimoGenerator>();
  generator.seedTetrimoPiece = &buildSeed(scene);
  generator.generationSpot = &spot;
  // In the scene alone, the cells are named for the command-line tool that writes them.
  generator.onGenerated.connect([](const std::vector<BoardCell>& cells) {
    // The escaped quotes keep the cell list a single argument when the command is pasted into a
    // shell.
    logLine("generated cells " + formatBoardCells(cells) + " (tamrix-tetrimo --cells \"" + formatBoardCells(cells) +
            "\" writes them as a template)");
  });
  buildButton(scene, generator);
}

// Passes the builder on without calling it, so nothing is built here.
void registerTetrimoGeneratorScene(SceneManager& scenes) {
  scenes.registerScene(kTetrimoGeneratorSceneName, buildTetrimoGeneratorScene);
}

}  // namespace tamrix
