// Input to screen: a dragged piece is drawn where the finger is in the very frame the touch
// was read, with the real renderer (software, off-screen).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/image_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Channels within `tolerance` of each other.
bool sameColour(std::uint32_t a, std::uint32_t b, int tolerance = 24) {
  // Compares all four 8-bit channels, alpha included. A difference equal to `tolerance` still
  // matches: with 24, the channel values 100 and 124 agree while 100 and 125 do not.
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
      return false;
  return true;
}

// Samples the sprite's own image, not the screen, so the result does not depend on where the piece
// stands. The sprite must exist, which the test asserts before calling this.
std::uint32_t centreOf(const SpriteRenderer& r) {
  const PixelImage img = pixelsOf(*r.sprite->image);
  return img.pixel(img.width / 2, img.height / 2);
}

TEST(DragFrame, PieceIsDrawnAtTheNewFingerPositionInTheFrameTheMoveWasRead) {
  test::HarnessOptions o;
  o.video = true;
  test::HeadlessEngine h(o);
  h.buildScene(kGameSceneName, buildGameScene);
  h.step();
  TamrixGameManager::instance->OnPlayFromMenu();
  h.stepSeconds(0.5);
  TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  // A fixed offer puts a two-square piece in slot 0, which is why the counts below are 2.
  ASSERT_EQ(spawner.SetSpawnedTetrimosByConfiguration({"Bar2H", "Dot1", "Dot1"}), OfferRestoreResult::restored);
  h.step();
  Tetrimo& piece = *spawner.spawnedTetrimos[0];
  const SpriteRenderer& square = *piece.tetrimoPieces[0]->sceneObject().getComponentInChildren<SpriteRenderer>(true);
  ASSERT_TRUE(square.sprite && square.sprite->isValid());
  const std::uint32_t colour = centreOf(square);  // the piece's own block, as offered

  // Reads the transforms at each call, so the same lambda gives the old places before a move and
  // the new ones after it.
  auto squareCentresOnScreen = [&] {
    std::vector<Vec2> out;
    for (const auto& sq : piece.tetrimoPieces) out.push_back(h.worldToScreen(sq->transform().position().xy()));
    return out;
  };
  // Takes a new frame at each call, so points remembered from earlier can be checked against what
  // is drawn now.
  auto drawnAt = [&](const std::vector<Vec2>& points) {
    const PixelImage f = h.frame();
    int hits = 0;
    for (Vec2 p : points) hits += sameColour(f.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), colour);
    return hits;
  };

  h.touch(0).began(piece.originalSpawnPos.xy());
  h.step();
  h.touch(0).moved({-1.5f, -1.5f});
  h.stepSeconds(0.2);  // caught up and following
  const std::vector<Vec2> before = squareCentresOnScreen();
  if (const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS"); dir && *dir)
    h.saveFrame(std::string(dir) + "/drag_held.png");
  ASSERT_EQ(drawnAt(before), 2) << "the piece keeps its colour while dragged";

  // A jump of 2.9 across and 1.9 up; the zero count below needs the old and new squares not to
  // overlap.
  h.touch(0).moved({1.4f, 0.4f});
  h.step();  // exactly one frame
  const std::vector<Vec2> after = squareCentresOnScreen();
  EXPECT_EQ(drawnAt(after), 2) << "drawn at the new finger position in the same frame";
  // `after` comes from the piece's transforms, so a piece that had not moved would still pass the
  // check above. This one fails in that case.
  EXPECT_EQ(drawnAt(before), 0) << "nothing of it left at the old place";
  if (const char* dir = std::getenv("TAMRIX_SCREEN_SHOTS"); dir && *dir)
    h.saveFrame(std::string(dir) + "/drag_frame.png");

  h.touch(0).moved({0, -5.5f});  // off the board, so the release sends it back
  // Gives the piece time to follow the finger off the board before the lift.
  h.stepSeconds(0.15);
  h.touch(0).ended();
  h.stepSeconds(0.2);
  EXPECT_EQ(drawnAt(squareCentresOnScreen()), 2) << "back on its spawn point in its own colour";
}

}  // namespace
}  // namespace tamrix
