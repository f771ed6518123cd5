// The authored spawner: three points below the board, in order, and every template at its
// spawn-point size clear of its neighbours and of the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "pieces/tetrimo_piece.h"
#include "platform/render/sprite_renderer.h"
#include "spawner_test_scene.h"

namespace tamrix {
namespace {

struct Box {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// What the piece's squares cover on screen, from their sprites' world size and scale.
Box drawnBox(const Tetrimo& t) {
  Box b;
  for (const auto& sq : t.tetrimoPieces) {
    const auto* r = sq->sceneObject().getComponentInChildren<SpriteRenderer>();
    EXPECT_TRUE(r->sprite && r->sprite->isValid()) << "the square's sprite must load";
    if (!r->sprite || !r->sprite->isValid()) continue;
    const Vec2 size = r->sprite->worldSize();
    const Vec3 scale = r->transform().lossyScale();
    const Vec3 p = r->transform().position();
    b.minX = std::min(b.minX, p.x - 0.5f * size.x * scale.x);
    b.maxX = std::max(b.maxX, p.x + 0.5f * size.x * scale.x);
    b.minY = std::min(b.minY, p.y - 0.5f * size.y * scale.y);
    b.maxY = std::max(b.maxY, p.y + 0.5f * size.y * scale.y);
  }
  return b;
}

TEST(SpawnerLayout, ThreePointsLeftToRightBelowTheBoard) {
  test::SpawnerScene s;
  ASSERT_EQ(s.spawner->tetrimoSpawnPoints.size(), 3u);
  EXPECT_LT(s.pointPosition(0).x, s.pointPosition(1).x);
  EXPECT_LT(s.pointPosition(1).x, s.pointPosition(2).x);
  EXPECT_FLOAT_EQ(s.spawner->scaleFactorOnSpawnPoint, SpawnerLayout::kScaleFactorOnSpawnPoint);
}

TEST(SpawnerLayout, EveryTemplateStaysClearOfItsNeighboursAndTheBoard) {
  test::SpawnerScene s;
  const float boardBottom = static_cast<float>(Tetrimo::kAreaMinY);
  for (const auto& t : s.spawner->spawnableTetrimos) {
    SCOPED_TRACE(t->name());
    s.offer({t->name(), t->name(), t->name()});
    ASSERT_FALSE(s.piece(0)->tetrimoPieces.empty());
    const Box a = drawnBox(*s.piece(0)), b = drawnBox(*s.piece(1)), c = drawnBox(*s.piece(2));
    EXPECT_LT(a.maxX, b.minX);
    EXPECT_LT(b.maxX, c.minX);
    EXPECT_GE(a.minX, static_cast<float>(Tetrimo::kAreaMinX));
    EXPECT_LE(c.maxX, static_cast<float>(Tetrimo::kAreaMaxX));
    EXPECT_LT(b.maxY, boardBottom);
  }
}

}  // namespace
}  // namespace tamrix
