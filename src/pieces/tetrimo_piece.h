#pragma once
// TetrimoPiece: one square of a piece, and its nearest board cell.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class BoxCollider2D;
class GridPiece;
class SpriteRenderer;

class TetrimoPiece : public ComponentOf<TetrimoPiece> {
 public:
  Ref<BoxCollider2D> coll;  // found when created
  // Result of the last SetNearestGridPiece; valid right after a placement test.
  Ref<GridPiece> lastNearestGridPiece;

  void awake() override;
  void remap(const CloneMap& map) override;

  // Sorting order of the square's sprite (0 without one).
  int SortingOrder() const;
  void SortingOrder(int order);
  // Looks the sprite up again and colours it white with this alpha.
  void setAlpha(float alpha);
  // The blocked mark over the square (stripes in a dashed ring): where the piece cannot go,
  // it says so by a pattern, not by a shade alone. Made when first shown.
  static constexpr const char* kBlockedMarkName = "BlockedMark";
  static constexpr const char* kBlockedMarkSprite = "blocked_mark";
  void setMarked(bool marked);
  bool marked() const;
  Vec2 GetColliderSize() const;
  // Nearest cell of Grid::instance by world distance; ties go to the earlier cell.
  void SetNearestGridPiece();
  // The same among the board's cell positions as Grid::cellWorldPositions() read them.
  void SetNearestGridPiece(const std::vector<Vec3>& cellPositions);

 private:
  SpriteRenderer* spriteRenderer() const;
  SpriteRenderer* markRenderer() const;
  mutable Ref<SpriteRenderer> _spriteRenderer;
};

}  // namespace tamrix
