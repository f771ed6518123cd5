#pragma once
// Tetrimo: a rigid piece made of squares on the board's pitch. Sections: shape set-up ·
// sorting order · authoring helpers · placement test and fit test.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"
#include "rules/board_model.h"

namespace tamrix {

class GridPiecesSet;
class TetrimoPiece;
class TetrimoSpawnPoint;
class Transform;

class Tetrimo : public ComponentOf<Tetrimo> {
 public:
  // The fixed placement area in world units (5.7 x 5.7 around (0, 0.4799995)).
  static constexpr double kAreaMinX = -2.85;
  static constexpr double kAreaMaxX = 2.85;
  static constexpr double kAreaMinY = -2.3700005;
  static constexpr double kAreaMaxY = 3.3299995;
  // A dragged piece is held this far above the finger, on top of half its height.
  static constexpr float kHeightAboveFinger = 1.45f;

  std::vector<Ref<TetrimoPiece>> tetrimoPieces;  // [0] is the reference square
  Vec3 originalScale{1, 1, 1};                   // full size: squares on the board's pitch
  Vec3 bigScale{1, 1, 1};
  Vec3 originalPos{};
  Vec3 originalSpawnPos{};
  int weight = 0;  // authored draw weight
  bool isBeingDragged = false;
  Ref<TetrimoSpawnPoint> assignedSpawnPoint;
  int originalSortingOrder = 0;
  Color color{};
  // A clone starts with both empty: it runs none of the original's routines.
  TaskSlot OnReturnToSpawnPointRoutine;
  TaskSlot OnDragRoutine;
  // The squares as cell offsets from the reference square, in tetrimoPieces order; set
  // when the template is built (or at creation for a piece built by hand).
  Shape shape;

  void awake() override;
  void remap(const CloneMap& map) override;

  // Sorting order of the reference square's sprite (0 without squares); set: every square.
  int SortingOrder() const;
  void SortingOrder(int order);

  std::vector<Ref<TetrimoPiece>> GetChildTetrimoPieces() const;
  // Needs at least one target.
  static std::array<Vec3, 2> GetMinAndMaxPoints(const std::vector<const Transform*>& targets);
  static Vec3 FindCentroid(const std::vector<const Transform*>& targets);
  void GenerateCollider();
  void MoveTetrimoPiecesToCenter();
  // Cell offsets of square centres that sit on a grid of this pitch (x right, y up);
  // centres[0] is the reference square.
  static Shape ShapeOnPitch(const std::vector<Vec3>& centres, float pitch);

  bool TetrimoPiecesShareSameNearestPiece() const;
  // Placement test: with the piece where it is, every square lands on its own empty cell.
  bool CanBeReleasedOverGrid();
  // The placement test with the piece at this world position and local scale; the piece
  // is back where it was afterwards (the squares keep the nearest cells found there).
  bool CanBeReleasedAt(Vec3 worldPosition, Vec3 localScale);
  // Fit test: some board position exists where the placement test passes.
  bool CanFitInGrid();

  // --- handling: drag, preview, placement, return (tetrimo_drag.cpp) -----------------
  void onDisable() override;
  void OnDrag();
  FrameTask DOOnDragRoutine();
  // Where the finger holding the piece is, in world units. Whoever moves the piece (the
  // input handler, before each drag step) hands it in; the piece reads no input itself.
  void setFingerPosition(Vec2 world) { finger_ = world; }
  // Held above the finger; where the piece is while no finger position was handed in.
  Vec3 GetFollowMousePos() const;
  void showShaders();
  std::vector<const GridPiecesSet*> GetDragHighLightPieces() const;
  void StopDrag();
  void PlaceOverGrid();
  void FillNearestGridPieces();
  void ReturnToSpawnPoint(float timeToReachOriginalPos);
  FrameTask DOOnReturnToSpawnPointRoutine(float timeToReachOriginalPos, bool animated);
  void MoveToSpawnPosition();
  // originalScale x the spawner's scaleFactorOnSpawnPoint (the current scale without one).
  Vec3 spawnScale() const;

  // Shape at creation, in world units (the drag offset is |centroid.y - min.y|).
  const std::array<Vec3, 2>& minAndMaxPoints() const { return _minAndMaxPoints; }
  Vec3 centroid() const { return _centroid; }
  // How far above the finger a dragged piece's origin is held.
  float liftAboveFinger() const;
  // Where the reference square sits from the piece's origin at full size (z = 0).
  Vec3 referenceSquareOffset() const;

  // The blocked mark on every square while the piece fits nowhere on the board (set with
  // the offer's dimming) or is held over the board where it cannot be dropped (set by the
  // preview, cleared when the drag ends).
  void markFitsNowhere(bool on);
  void markBlockedHere(bool on);

 private:
  std::vector<const Transform*> squareTransforms() const;

  Vec3 tmpPos{};
  std::optional<Vec2> finger_;
  bool fitsNowhere_ = false;
  bool blockedHere_ = false;
  void showMark();
  std::array<Vec3, 2> _minAndMaxPoints{};
  Vec3 _centroid{};
};

}  // namespace tamrix
