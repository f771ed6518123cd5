/*
 * Replays each authored tutorial on a scratch board and returns the first problem as text, or an
 * empty string when there is none. checkTutorials confirms that the real board is complete,
 * checkTutorial tests one tutorial's lists and fills the scratch board from its mask, and
 * checkStep plays the steps in order. The steps of one tutorial share the scratch board and the
 * set of used spawn points, so each is judged on what the earlier ones left.
 */
#include "tutorial/tutorial_check.h"

#include <cmath>
#include <set>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/scene_graph/scene_object.h"
#include "tutorial/tutorial_settings.h"

namespace tamrix {
namespace {

constexpr float kHandTolerance = 0.01f;  // world units

// Null for a missing template, an object without a Tetrimo and an empty shape alike. The result
// points into the template's own component, so it must not outlive the template.
const Shape* shapeOf(const TetrimoTemplate& t) {
  const Tetrimo* piece = t ? t->getComponent<Tetrimo>() : nullptr;
  return piece && !piece->shape.empty() ? &piece->shape : nullptr;
}

std::set<std::size_t> cellsOf(const Shape& shape, const BoardModel& board, std::size_t anchor) {
  std::set<std::size_t> out;
  // Cells are numbered row by row: with 8 columns, anchor 19 is row 2, column 3. The offsets are
  // added with no bounds test here, so the caller must know that the shape fits at this anchor.
  const int r = static_cast<int>(anchor / static_cast<std::size_t>(board.columns()));
  const int c = static_cast<int>(anchor % static_cast<std::size_t>(board.columns()));
  for (const CellOffset o : shape.offsets()) out.insert(board.index(r + o.row, c + o.column));
  return out;
}

// The cell for the reference square of the one drop that covers exactly `lit`, or npos.
std::size_t dropOnto(const Shape& shape, const BoardModel& board, const std::set<std::size_t>& lit) {
  // The fits test comes first because cellsOf relies on it. Comparing whole sets refuses a lit
  // cell too many as well as one too few, and an empty lit set matches no drop.
  for (std::size_t a = 0; a < board.cellCount(); ++a)
    if (board.fits(shape, a) && cellsOf(shape, board, a) == lit) return a;
  return BoardModel::npos;
}

std::string checkStep(const TutorialSettings& tutorial, std::size_t k, const Grid& grid, const TetrimoSpawner& spawner,
                      BoardModel& board, std::set<int>& usedPoints) {
  const TutorialStep& step = tutorial.tutorialSteps[k];
  const std::string where = "step " + std::to_string(k);
  int point = -1;
  for (std::size_t i = 0; i < spawner.tetrimoSpawnPoints.size(); ++i)
    if (step.clickableSpawnPoint && spawner.tetrimoSpawnPoints[i].get() == step.clickableSpawnPoint.get())
      point = static_cast<int>(i);
  if (point < 0) return where + ": its clickableSpawnPoint is none of the spawner's points";
  if (!usedPoints.insert(point).second)
    return where + ": spawn point " + std::to_string(point) + " has no piece left (an earlier step used it)";
  const std::vector<bool>& mask = step.fillableGridPieces.GetEnabledBools();
  if (mask.size() != board.cellCount()) return where + ": fillableGridPieces needs one flag per board cell";
  std::set<std::size_t> lit;
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) lit.insert(i);
  for (const std::size_t i : lit)
    if (board.filled(i)) return where + ": lit cell " + std::to_string(i) + " is filled by then";
  // checkTutorial has already made sure that every spawn point has an entry with a usable shape,
  // so the index is in range and shapeOf is not null.
  const TetrimoTemplate& piece = tutorial.tetrimoToSpawn[static_cast<std::size_t>(point)];
  const Shape& shape = *shapeOf(piece);
  const std::size_t anchor = dropOnto(shape, board, lit);
  if (anchor == BoardModel::npos) return where + ": the lit cells are not the cells of one drop of " + piece->name();
  const Vec2 finger = fingerToLand(shape, grid.gridPieces[anchor]->transform().position());
  if (distance(Vec3(finger), Vec3(step.handEndPosition)) > kHandTolerance)
    return where + ": handEndPosition is not where the finger must be to drop " + piece->name() + " on the lit cells";
  // Played only after every test has passed: the next step must meet the board with this piece
  // down and its full lines gone.
  board.place(shape, anchor, piece->name());
  board.clear(board.fullLines());
  return {};
}

std::string checkTutorial(const TutorialSettings& tutorial, const Grid& grid, const TetrimoSpawner& spawner) {
  const std::size_t points = spawner.tetrimoSpawnPoints.size();
  if (tutorial.tetrimoToSpawn.size() < points) return "tetrimoToSpawn needs one piece per spawn point";
  for (std::size_t i = 0; i < points; ++i)
    if (!shapeOf(tutorial.tetrimoToSpawn[i])) return "tetrimoToSpawn entry " + std::to_string(i) + " is no piece";
  if (!tutorial.onCompletedGraphic) return "it has no onCompletedGraphic";
  if (tutorial.tutorialSteps.empty()) return "it has no steps";
  const std::vector<bool>& start = tutorial.tutorialGridPiecesConfiguration.GetEnabledBools();
  BoardModel board(grid.rowsCount, grid.columnsCount);
  if (start.size() != board.cellCount()) return "tutorialGridPiecesConfiguration needs one flag per board cell";
  for (std::size_t i = 0; i < start.size(); ++i) board.setFilled(i, start[i]);
  std::set<int> usedPoints;
  for (std::size_t k = 0; k < tutorial.tutorialSteps.size(); ++k)
    if (std::string problem = checkStep(tutorial, k, grid, spawner, board, usedPoints); !problem.empty())
      return problem;
  return {};
}

}  // namespace

std::string checkTutorials(const std::vector<TutorialSettings>& tutorials, const Grid& grid,
                           const TetrimoSpawner& spawner) {
  if (tutorials.empty()) return "tutorialsSettings needs at least one tutorial";
  if (grid.gridPieces.size() != static_cast<std::size_t>(grid.rowsCount) * static_cast<std::size_t>(grid.columnsCount))
    return "the board has not been generated";
  for (std::size_t t = 0; t < tutorials.size(); ++t)
    if (std::string problem = checkTutorial(tutorials[t], grid, spawner); !problem.empty())
      return "tutorial " + std::to_string(t) + ": " + problem;
  return {};
}

Vec2 fingerToLand(const Shape& shape, Vec3 cell) {
  // The loader centres a piece's squares on its origin; the reference square sits this far
  // from the centre (x right, y up; rows count down).
  const float pitch = TetrimoTemplates::kPitch;
  // Example: rows 0 to 1 and columns 0 to 2 put the reference square one pitch left of the centre
  // and half a pitch above it. halfHeight, from the centre down to the lowest row, is half a pitch
  // too, so the finger belongs one pitch right of the cell and one pitch plus kHeightAboveFinger
  // below it.
  const float refX = -0.5f * static_cast<float>(shape.minColumn() + shape.maxColumn()) * pitch;
  const float refY = 0.5f * static_cast<float>(shape.minRow() + shape.maxRow()) * pitch;
  const float halfHeight = 0.5f * static_cast<float>(shape.maxRow() - shape.minRow()) * pitch;
  return {cell.x - refX, cell.y - refY - halfHeight - Tetrimo::kHeightAboveFinger};
}

}  // namespace tamrix
