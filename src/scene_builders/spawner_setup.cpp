/*
 * Builds the row of spawn points with the spawner above them, and later moves that offer between
 * the stacked and the side-by-side layout. The points are children of the spawner's object, so
 * moving it carries them along, while pieces are shifted separately by the distance their point
 * has moved. Saving and the game-over sequence are connected as callbacks that find the other
 * objects only when they run.
 */
#include "scene_builders/spawner_setup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/authoring_check.h"
#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "session/draw_order.h"

namespace tamrix {

namespace {
// Pieces shrink to 0.6 at their points: the longest authored piece (five squares,
// 4 x 0.57 + 0.54 = 2.82 units) then covers 1.69 units, so points 2 units apart never
// let neighbours touch, and the outer pieces stay within the board's width (+-2.85).
constexpr const char* kSpawnerName = "TetrimoSpawner";
constexpr const char* kPadSpriteName = "spawn_point";
constexpr Color kPadColor{1, 1, 1, 1};
}  // namespace

TetrimoSpawner& buildSpawner(Scene& scene) {
  authoringCheck(scene.building(), "buildSpawner must run while the scene is being built");
  SceneObject& root = scene.createObject(kSpawnerName);
  root.transform().setLocalPosition({0, SpawnerLayout::kSpawnPointY, 0});

  for (int i = 0; i < TetrimoSpawner::kSpawnPointCount; ++i) {
    SceneObject& p = root.createChild("TetrimoSpawnPoint_" + std::to_string(i));
    // Index minus one centres three points: x is -spacing, 0 and +spacing.
    p.transform().setLocalPosition({(static_cast<float>(i) - 1.0f) * SpawnerLayout::kSpawnPointSpacing, 0, 0});
    auto& sr = p.addComponent<SpriteRenderer>();
    sr.sprite = Resources::loadSprite(kPadSpriteName);
    sr.sortingOrder = DrawOrder::kSpawnPad;
    sr.color = kPadColor;
    // A touch anywhere on the pad finds the point whose piece is taken.
    auto& touchArea = p.addComponent<BoxCollider2D>();
    touchArea.size = {SpawnerLayout::kPadSize, SpawnerLayout::kPadSize};
    // A trigger only detects; it does not push other bodies.
    touchArea.isTrigger = true;
    p.addComponent<TetrimoSpawnPoint>();
  }

  auto& spawner = root.addComponent<TetrimoSpawner>();
  spawner.scaleFactorOnSpawnPoint = SpawnerLayout::kScaleFactorOnSpawnPoint;
  // Nothing is saved unless the grid, the spawner and the score handler all exist, so a partial
  // state is never written from here.
  spawner.saveGame.connect([] {
    const Grid* grid = Grid::instance.get();
    const TetrimoSpawner* offer = TetrimoSpawner::instance.get();
    const ScoreHandler* score = ScoreHandler::instance.get();
    if (grid && offer && score) GameStateSerializer::SaveCurrentState(*grid, *offer, *score);
  });
  // Without a game manager the caller gets an empty task.
  spawner.gameOverSequence = []() -> FrameTask {
    TamrixGameManager* manager = TamrixGameManager::instance.get();
    return manager ? manager->GameOver(0) : FrameTask();
  };
  return spawner;
}

// Works in a fixed order: note where the points are, move the spawner, move the points within it,
// then shift the pieces. `mirrored` puts the tray on the other side and has no effect when
// stacked.
void arrangeOffer(TetrimoSpawner& spawner, Arrangement arrangement, bool mirrored) {
  const bool side = arrangement == Arrangement::sideBySide;
  const float trayX = mirrored ? -SpawnerLayout::kTrayX : SpawnerLayout::kTrayX;
  // Taken before anything moves: the points' world positions change as soon as their parent does,
  // and the old ones are needed for the offsets below.
  std::vector<std::pair<TetrimoSpawnPoint*, Vec3>> before;
  for (const auto& point : spawner.tetrimoSpawnPoints)
    if (point) before.emplace_back(point.get(), point->transform().position());
  spawner.transform().setLocalPosition(side ? Vec3{trayX, SpawnerLayout::kTrayY, 0}
                                            : Vec3{0, SpawnerLayout::kSpawnPointY, 0});
  for (std::size_t i = 0; i < spawner.tetrimoSpawnPoints.size(); ++i) {
    TetrimoSpawnPoint* point = spawner.tetrimoSpawnPoints[i].get();
    if (!point) continue;
    const float step = (static_cast<float>(i) - 1.0f) * SpawnerLayout::kSpawnPointSpacing;
    // Side by side the row becomes a column, and the minus sign puts the first point on top: with
    // a spacing of 2 the heights are 2, 0 and -2.
    point->transform().setLocalPosition(side ? Vec3{0, -step, 0} : Vec3{step, 0, 0});
  }
  Scene* scene = spawner.sceneObject().scene();
  if (!scene) return;
  for (Tetrimo* piece : scene->findComponents<Tetrimo>(true)) {
    const TetrimoSpawnPoint* point = piece->assignedSpawnPoint.get();
    // Only non-null points were noted, so a piece without a point, or with a point of another
    // spawner, finds no match and stays where it is.
    const auto was = std::find_if(before.begin(), before.end(), [point](const auto& b) { return b.first == point; });
    if (was == before.end()) continue;
    // Offsets from the point, so that a piece on its point lands exactly on the new one.
    const Vec3 now = point->transform().position();
    // If a point goes from x 2 to x 5, a home position of 2.3 becomes 5.3. This is updated even
    // during a drag, so the piece's home is already the new one.
    piece->originalSpawnPos = now + (piece->originalSpawnPos - was->second);
    // A piece being dragged keeps its place instead of jumping with the layout.
    if (!piece->isBeingDragged) piece->transform().setPosition(now + (piece->transform().position() - was->second));
  }
}

}  // namespace tamrix
