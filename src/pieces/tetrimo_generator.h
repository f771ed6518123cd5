#pragma once
// TetrimoGenerator: the authoring tool of the "TetrimoGenerator" scene. A click toggles the
// board cell under the mouse; the generate button builds a piece object from the marked
// cells (one clone of the seed square per cell, in board order, centred, with a collider)
// at the generation spot.
#include <functional>
#include <vector>

#include "pieces/tetrimo_authoring.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/signal.h"

namespace tamrix {

class GridPiece;
class SceneObject;
class Tetrimo;

class TetrimoGenerator : public ComponentOf<TetrimoGenerator> {
 public:
  static constexpr const char* kGeneratedName = "New Generated Tetrimo (RENAME)";
  static constexpr float kMouseDepth = 10;

  std::vector<Ref<GridPiece>> clickedGridPieces;  // in the order marked
  Ref<SceneObject> seedTetrimoPiece;              // cloned per marked cell; has a TetrimoPiece
  Ref<SceneObject> generationSpot;
  // Told the marked cells (board order) after every generation: the scene connects the
  // writer of template files, or a log line that names the cells for the command line.
  Signal<const std::vector<BoardCell>&> onGenerated;  // the cells

  void awake() override;
  void update() override;
  void remap(const CloneMap& map) override;

  GridPiece* GetClickedGridPiece() const;
  void OnGenerateButtonClick();
  // Toggles one cell as a click does.
  void toggle(GridPiece& cell);
  // The piece the last press built (empty before one).
  Ref<Tetrimo> lastGenerated;
};

}  // namespace tamrix
