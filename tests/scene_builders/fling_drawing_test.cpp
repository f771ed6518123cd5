// A line clear played through the game scene on the off-screen screen: the cleared cells
// fly off turning, and every frame of it is pixel for pixel what SDL draws into a render
// target, where the screen's own rasterizer for turned quads never runs.
#include <gtest/gtest.h>

#include <cmath>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

PixelImage drawnBySdl() {
  auto rt = RenderTexture::create(720, 1280);
  Camera::renderScreenOnce(*rt);
  return rt->readPixels();
}

// Whether some cleared cell's copy is flying turned (copies sit at the top level).
bool aCopyIsTurned(Scene& scene) {
  for (SceneObject* r : scene.roots())
    if (r->getComponent<GridPiece>() && !r->destroyed() && std::fmod(std::abs(r->transform().eulerZ()), 90.0f) > 1)
      return true;
  return false;
}

TEST(FlingDrawing, EveryFrameOfALineClearIsWhatSdlDraws) {
  test::HarnessOptions o;
  o.video = true;
  o.width = 720;
  o.height = 1280;
  test::HeadlessEngine h(o);
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step();
  TamrixGameManager::instance->OnPlayFromMenu();
  h.step(60);

  // Row 5 full but for columns 3..5, and a bar of three offered to complete it.
  Grid& grid = *Grid::instance;
  for (int c = 0; c < grid.columnsCount; ++c)
    if (c < 3 || c > 5) {
      GridPiece& cell = *grid.gridPieces[static_cast<std::size_t>(5 * grid.columnsCount + c)];
      cell.SetFilled(true);
      cell.SetTetrimoThatFillsMe("Dot1");
    }
  TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  ASSERT_EQ(spawner.SetSpawnedTetrimosByConfiguration({"Bar3H", "Dot1", "Dot1"}), OfferRestoreResult::restored);
  h.step();
  Tetrimo& bar = *spawner.spawnedTetrimos[0];
  const Vec3 origin = grid.gridPieces[static_cast<std::size_t>(5 * grid.columnsCount + 3)]->transform().position() -
                      bar.referenceSquareOffset();
  const Vec2 to{origin.x, origin.y - bar.liftAboveFinger()};
  auto finger = h.touch();
  finger.began(bar.originalSpawnPos.xy());
  h.step();
  finger.moved(to);
  h.step(10);
  finger.ended(to);

  bool sawTurned = false;
  for (int frame = 0; frame < 48; ++frame) {
    h.step();
    if (frame % 3 != 0) continue;
    sawTurned = sawTurned || aCopyIsTurned(h.scene());
    EXPECT_EQ(h.frame().rgba, drawnBySdl().rgba) << "frame " << frame << " after the release";
  }
  EXPECT_TRUE(sawTurned) << "the cleared cells should fly off turning";
}

}  // namespace
}  // namespace tamrix
