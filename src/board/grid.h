#pragma once
// Grid: the board. Sections: generation · line clearing and game-over test · snapshot and
// cell appearance. Other objects reach it through Grid::instance.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "board/grid_piece_configuration.h"
#include "board/grid_pieces_set.h"
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/scene_graph/signal.h"
#include "platform/task/frame_task.h"
#include "rules/board_model.h"

namespace tamrix {

class GridPiece;
class GridPiecesContainer;
class Jili;
class SceneObject;

// Outcome of setting the board from records. Anything but `restored` leaves every cell as
// it was; the game manager turns it into its failed-restore path.
enum class GridRestoreResult {
  restored,
  malformedRecord,  // a record from a token without ","
  tooManyRecords,   // more records than cells
  unknownTemplate,  // a filled record names no piece template
};

class Grid : public ComponentOf<Grid, SceneSingleton<Grid>> {
 public:
  static constexpr float kFlingLifetime = 0.8f;
  static constexpr float kFlingGravityScale = 5;
  static constexpr float kDimmedAlpha = 0.6f;

  // --- authored -------------------------------------------------------------------------
  int rowsCount = 0;
  int columnsCount = 0;
  float distanceBetweenGroundPieces = 0;
  Ref<GridPiece> gridPiece;  // the cell cloned for every board cell; not on the board
  Ref<Jili> jili;
  Ref<SceneObject> jiliParent;
  // What the board tells the game above it (connected by the scene): the points for lines
  // cleared, how many rows and columns one placement cleared (the line sound, the pulse and
  // the coins), and a placement that cleared nothing (the placement sound).
  Signal<int> scoreLines;
  Signal<int> linesCleared;
  Signal<> clearedNothing;
  // The tutorial's rule, asked by the placement and fit tests: while it answers true a
  // piece lands only on cells marked tutorial-fillable. Unconnected, every open cell takes one.
  std::function<bool()> tutorialCellsOnly;
  bool onlyTutorialCells() const { return tutorialCellsOnly && tutorialCellsOnly(); }

  // --- built when created ---------------------------------------------------------------
  std::vector<GridPiecesSet> rows;         // index = row, 0 = top
  std::vector<GridPiecesSet> columns;      // index = column, 0 = left
  std::vector<Ref<GridPiece>> gridPieces;  // gridPieces[r * columnsCount + c]

  void awake() override;
  void update() override;

  // --- generation -----------------------------------------------------------------------
  void GenerateGrid();
  GridPiecesContainer* container() const;
  // World positions of gridPieces, in list order, as Transform::position() gives them.
  std::vector<Vec3> cellWorldPositions() const;
  // Index in gridPieces of the cell whose world position is nearest to p (3D distance;
  // ties go to the earlier cell).
  std::size_t nearestCellIndex(Vec3 p) const;
  // The same among positions read by cellWorldPositions(), for callers that search
  // several points at once.
  static std::size_t nearestCellIndex(const std::vector<Vec3>& cells, Vec3 p);

  // --- board model ----------------------------------------------------------------------
  // The cells' state as plain data, kept in step by the cells themselves.
  const BoardModel& model() const { return model_; }
  void cellChanged(std::size_t index, bool filled, const std::string& name, bool tutorialFillable);

  // --- line clearing and game-over test -------------------------------------------------
  // Clears full rows and columns and scores them; returns how many sets were cleared.
  int CleanCompletedRowsAndColumns();
  // Clears the lines a move cleared by the rules and scores them `points`; the same
  // sounds, animation and hooks as above. Returns how many sets were cleared.
  int ClearLines(const FullLines& lines, int points);
  void ClearAllCompletedRowsAndColumns(const std::vector<GridPiecesSet>& rowsAndColumnsToClean);
  FrameTask DOCleanAnimation(GridPiecesSet piecesSet);
  void ClearGrid();
  // True when no offered piece fits; dims (alpha 0.6) exactly the pieces that do not fit.
  bool IsGameOver();
  // Whether some offered piece fits, dimming those that do not. The pieces sit above the
  // board, so the scene connects it to the spawner; unconnected, the game is never over.
  std::function<bool()> anyOfferedPieceFits;
  // Points for n sets cleared together: 20 n - 10.
  static int lineClearScore(int setsCleared);
  // Whether a world point lies on the board: within half a cell of its outer cells.
  bool covers(Vec2 world) const;
  // World centre of the cells in these rows and columns (each cell once); the board's
  // position for none.
  Vec3 centreOf(const FullLines& lines) const;

  // --- snapshot and cell appearance -----------------------------------------------------
  void refreshShaders();
  std::vector<GridPieceConfiguration> GetCurrentGridConfiguration() const;
  void TurnOffAllTutorialFillablePieces();
  // Sets cells 0 .. n-1 from n records. Checks every record first (well formed, no more
  // than the cells, filled names found in the piece-template listing by exact match) and
  // changes nothing unless all pass.
  [[nodiscard]] GridRestoreResult SetGridByConfiguration(const std::vector<GridPieceConfiguration>& configs);

 private:
  void GenerateRow(int rowsIndex);
  // Flings a copy of a cleared cell, or with reduced motion fades it where it is.
  static FrameTask DisappearAnim(Ref<GridPiece> piece, GridPiecesSet piecesSet);
  static FrameTask FadeOut(Ref<GridPiece> piece, float seconds);

  Ref<GridPiecesContainer> gridPiecesContainer;
  BoardModel model_;
  bool boardColoursShown_ = false;
};

}  // namespace tamrix
