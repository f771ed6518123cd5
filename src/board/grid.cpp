// Grid. Sections: creation and generation · cell positions · board model · line clearing
// and the game-over test · snapshot and cell appearance.
#include "board/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/authoring_check.h"
#include "board/block_sprites.h"
#include "board/grid_piece.h"
#include "board/grid_pieces_container.h"
#include "board/template_listing.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "session/draw_order.h"
#include "session/play_options.h"

namespace tamrix {

namespace {

constexpr double kCopyInterval = 0.01;
constexpr float kFlingImpulseXMax = 5;
constexpr float kFlingImpulseYMin = 10;
constexpr float kFlingImpulseYMax = 14;
constexpr float kFlingTorque = 360;
}  // namespace

// --- creation and generation -------------------------------------------------------------

void Grid::awake() {
  SceneSingleton::awake();
  gridPiecesContainer = sceneObject().getComponentInChildren<GridPiecesContainer>();
  authoringCheck(static_cast<bool>(gridPiecesContainer),
                 "Grid '" + sceneObject().name() + "' needs a GridPiecesContainer on its object or a child");
  authoringCheck(static_cast<bool>(gridPiece),
                 "Grid '" + sceneObject().name() + "' needs its gridPiece (the cell to clone)");
  authoringCheck(rowsCount >= 1 && columnsCount >= 1,
                 "Grid '" + sceneObject().name() + "' needs rowsCount and columnsCount of at least 1 (got " +
                     std::to_string(rowsCount) + " x " + std::to_string(columnsCount) + ")");
  // Reads through gridPiece, so it must come after the check that gridPiece is set. GenerateGrid
  // and GenerateRow use the container and the template without testing them again.
  authoringCheck(gridPiece->graphicWhenFilled && gridPiece->graphicWhenIlluminated && gridPiece->blockShader,
                 "the Grid's gridPiece needs graphicWhenFilled, graphicWhenIlluminated and blockShader");
  authoringCheck(gridPiece->sceneObject().getComponentInChildren<BoxCollider2D>(true) != nullptr,
                 "the Grid's gridPiece needs a BoxCollider2D (its bounds give the cell size)");
  GenerateGrid();
}

GridPiecesContainer* Grid::container() const { return gridPiecesContainer.get(); }

// Sets, list and model get their size before the first GenerateRow, because a new cell is stored
// in rows and columns by index and reports its state to model_ as soon as it is linked. The
// container is centred last, once the cells are under it.
void Grid::GenerateGrid() {
  rows.assign(static_cast<std::size_t>(rowsCount), GridPiecesSet(columnsCount, GridPiecesSet::Type::row));
  columns.assign(static_cast<std::size_t>(columnsCount), GridPiecesSet(rowsCount, GridPiecesSet::Type::column));
  gridPieces.clear();
  gridPieces.reserve(static_cast<std::size_t>(rowsCount) * static_cast<std::size_t>(columnsCount));
  model_ = BoardModel(rowsCount, columnsCount);
  for (int r = 0; r < rowsCount; ++r) GenerateRow(r);
  gridPiecesContainer->MoveToCenter();
}

void Grid::GenerateRow(int rowsIndex) {
  Scene& scene = *sceneObject().scene();
  for (int i = 0; i < columnsCount; ++i) {
    SceneObject& clone = instantiate(gridPiece->sceneObject(), scene);
    clone.setParent(&gridPiecesContainer->sceneObject(), true);
    if (!clone.activeSelf()) clone.setActive(true);
    GridPiece* cell = clone.getComponent<GridPiece>();
    const float w = cell->GetWidth();
    const float h = cell->GetHeight();
    const float d = distanceBetweenGroundPieces;
    const float z = clone.transform().position().z;
    // Cells step right and down by half the scaled collider size plus the gap: with w = 2 and d =
    // 0.1, column 3 stands at x = 3 * 1.1 = 3.3.
    clone.transform().setPosition(
        {static_cast<float>(i) * (w * 0.5f + d), -static_cast<float>(rowsIndex) * (h * 0.5f + d), z});
    clone.setName(" piece_row_" + std::to_string(rowsIndex) + " piece_col_" + std::to_string(i));
    const auto r = static_cast<std::size_t>(rowsIndex);
    const auto c = static_cast<std::size_t>(i);
    rows[r].gridPieces[c] = cell;
    columns[c].gridPieces[r] = cell;
    // The list size before the append is this cell's index, rowsIndex * columnsCount + i: with 8
    // columns, row 2 and column 3 give 19. Appending first would shift it by one.
    cell->linkToBoard(*this, gridPieces.size());
    gridPieces.emplace_back(cell);
  }
}

// --- cell positions ----------------------------------------------------------------------

std::vector<Vec3> Grid::cellWorldPositions() const {
  std::vector<Vec3> out;
  out.reserve(gridPieces.size());
  for (const auto& ref : gridPieces)
    // A destroyed cell is never nearest: park it at infinity.
    out.push_back(ref ? ref->transform().position() : Vec3{INFINITY, INFINITY, INFINITY});
  return out;
}

std::size_t Grid::nearestCellIndex(Vec3 p) const { return nearestCellIndex(cellWorldPositions(), p); }

// The strict comparison keeps the earlier cell on a tie. An empty list also gives 0, so the result
// is an index only if there are cells. A destroyed first cell starts d at infinity, which a finite
// distance beats.
std::size_t Grid::nearestCellIndex(const std::vector<Vec3>& cells, Vec3 p) {
  std::size_t best = 0;
  if (cells.empty()) return best;
  float d = distance(cells[0], p);
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (const float di = distance(cells[i], p); di < d) best = i, d = di;
  return best;
}

// --- board model -------------------------------------------------------------------------

void Grid::cellChanged(std::size_t index, bool filled, const std::string& name, bool tutorialFillable) {
  if (index >= model_.cellCount()) return;
  model_.setFilled(index, filled);
  model_.setTutorialFillable(index, tutorialFillable);
  if (model_.name(index) != name) model_.setName(index, name);
}

// --- line clearing and the game-over test ------------------------------------------------

int Grid::lineClearScore(int setsCleared) {
  // (n + n) * 10 - 10, wrapping like the score rather than overflowing.
  const auto n = static_cast<unsigned>(setsCleared);
  // One set gives 10, two give 30, three give 50. Zero wraps round to -10, but
  // CleanCompletedRowsAndColumns never scores that: ClearLines returns before scoring when no set
  // is full.
  return static_cast<int>((n + n) * 10u - 10u);
}

// Boxes in the centres of the remaining cells and widens the box by half a cell pitch on each
// side. With a pitch of 1 and columns at x = 0 to 7, x from -0.5 to 7.5 is on the board, edges
// included, and gaps between cells count too.
bool Grid::covers(Vec2 world) const {
  const std::vector<Vec3> cells = cellWorldPositions();
  if (cells.empty() || !std::isfinite(cells.front().x)) return false;
  Vec2 lo{cells.front().x, cells.front().y}, hi = lo;
  for (const Vec3& c : cells) {
    if (!std::isfinite(c.x)) continue;
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Half the pitch between neighbouring cells; a board of one cell takes its collider's size.
  const float half = cells.size() > 1 && std::isfinite(cells[1].x) ? 0.5f * distance(cells[0], cells[1])
                                                                   : 0.5f * (gridPiece ? gridPiece->GetWidth() : 0.0f);
  return world.x >= lo.x - half && world.x <= hi.x + half && world.y >= lo.y - half && world.y <= hi.y + half;
}

// Marks cells first and averages afterwards, so a cell where a row and a column cross weighs once:
// row 0 and column 0 of a 3 x 3 board give 5 cells, not 6. Lines outside the board and destroyed
// cells are left out.
Vec3 Grid::centreOf(const FullLines& lines) const {
  std::vector<bool> in(gridPieces.size(), false);
  const auto mark = [&](int r, int c) {
    if (r < 0 || c < 0 || r >= rowsCount || c >= columnsCount) return;
    in[static_cast<std::size_t>(r) * static_cast<std::size_t>(columnsCount) + static_cast<std::size_t>(c)] = true;
  };
  for (const int r : lines.rows)
    for (int c = 0; c < columnsCount; ++c) mark(r, c);
  for (const int c : lines.columns)
    for (int r = 0; r < rowsCount; ++r) mark(r, c);
  Vec3 sum{};
  int n = 0;
  for (std::size_t i = 0; i < gridPieces.size(); ++i) {
    if (!in[i] || !gridPieces[i]) continue;
    const Vec3 p = gridPieces[i]->transform().position();
    sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    ++n;
  }
  if (n == 0) return transform().position();
  return {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n), sum.z / static_cast<float>(n)};
}

int Grid::CleanCompletedRowsAndColumns() {
  // All sets are found before any is emptied, so a cell in a full row and a full column
  // empties both.
  const FullLines lines = model_.fullLines();
  return ClearLines(lines, lineClearScore(static_cast<int>(lines.count())));
}

// Cells are emptied before the signals go out, so listeners find the board already cleared. The
// points are passed on unchanged, while the returned count covers only lines that exist on this
// board. A call signals either clearedNothing, or scoreLines and then linesCleared.
int Grid::ClearLines(const FullLines& lines, int points) {
  std::vector<GridPiecesSet> full;
  for (const int r : lines.rows)
    if (r >= 0 && static_cast<std::size_t>(r) < rows.size()) full.push_back(rows[static_cast<std::size_t>(r)]);
  for (const int c : lines.columns)
    if (c >= 0 && static_cast<std::size_t>(c) < columns.size()) full.push_back(columns[static_cast<std::size_t>(c)]);
  if (full.empty()) {
    clearedNothing.emit();
    return 0;
  }
  ClearAllCompletedRowsAndColumns(full);
  const int n = static_cast<int>(full.size());
  scoreLines.emit(points);
  linesCleared.emit(n);
  return n;
}

void Grid::ClearAllCompletedRowsAndColumns(const std::vector<GridPiecesSet>& rowsAndColumnsToClean) {
  for (const auto& set : rowsAndColumnsToClean) {
    set.Clean();
    startTask(DOCleanAnimation(set));
  }
}

// The set is taken by value because the task goes on after the caller's list is gone. A cell
// shared by a full row and a full column gets one copy from each set's task.
FrameTask Grid::DOCleanAnimation(GridPiecesSet piecesSet) {
  Scene* scene = sceneObject().scene();
  const SpritePtr lit = loadBoardSprite(kLitBlockSpriteName);
  std::vector<Ref<GridPiece>> copies;
  for (const auto& cellRef : piecesSet.gridPieces) {
    GridPiece* cell = cellRef.get();
    if (!cell || !scene) continue;
    SceneObject& copyObject = instantiate(cell->sceneObject(), *scene);
    copyObject.transform().setPosition(cell->transform().position());
    GridPiece* copy = copyObject.getComponent<GridPiece>();
    if (copy->graphicWhenFilled) copy->graphicWhenFilled->sortingOrder += DrawOrder::kClearedBlockRaise;
    // The source cell has been emptied by now, so the copy has to be switched to filled. It is
    // linked to no board, so this leaves the model alone.
    copy->SetFilled(true);
    if (copy->graphicWhenFilled) copy->graphicWhenFilled->sprite = lit;
    copies.emplace_back(copy);
  }
  // Copies start one after another along the set: 8 copies have seven waits between the first and
  // the last, at least 0.07 s in all. A copy may be gone by its turn, hence the test.
  for (const auto& copy : copies) {
    if (copy) startTask(DisappearAnim(copy, piecesSet));
    co_await waitSeconds(kCopyInterval);
  }
  co_await endOfFrame();
}

FrameTask Grid::DisappearAnim(Ref<GridPiece> piece, GridPiecesSet /*piecesSet*/) {
  if (!piece) co_return;
  // The fling's draws are made with reduced motion too: the engine's stream, which the demo
  // bot reads as well, then goes on the same, and so does a seeded game.
  const float x = Random::range(-kFlingImpulseXMax, kFlingImpulseXMax);
  const float y = Random::range(kFlingImpulseYMin, kFlingImpulseYMax);
  if (PlayOptions::reduceMotion()) {
    co_await nested(FadeOut(piece, kFlingLifetime));
  } else {
    if (Rigidbody2D* rb = piece->rb.get()) {
      if (piece->boxColl) piece->boxColl->isTrigger = true;
      // A kinematic body ignores gravity and impulses, so it must become dynamic before the
      // impulse and the torque are added.
      if (rb->isKinematic) {
        rb->isKinematic = false;
        rb->constraints = FreezeNone;
        rb->gravityScale = kFlingGravityScale;
        rb->addImpulse({x, y});
        rb->addTorqueImpulse(kFlingTorque);
      }
    }
    co_await waitSeconds(kFlingLifetime);
  }
  if (piece) piece->DestroySelf();
}

// The copy stays where the line was and fades out over the fling's lifetime.
FrameTask Grid::FadeOut(Ref<GridPiece> piece, float seconds) {
  // Alpha falls evenly with time: at t = 0.4 of 0.8 seconds it is 0.5. The piece is tested before
  // each step because it may go during the wait, and a length of 0 skips the loop and its
  // division.
  for (float t = 0; piece && t < seconds;) {
    if (SpriteRenderer* sr = piece->graphicWhenFilled.get()) sr->color.a = 1 - t / seconds;
    co_await nextFrame();
    t += Time::deltaTime();
  }
}

// SetFilled(false) also resets each cell's piece name and updates the model. Glow and tutorial
// marks stay as they are, and no signal or animation starts.
void Grid::ClearGrid() {
  for (const auto& p : gridPieces)
    if (p) p->SetFilled(false);
}

// Asking has a side effect, since the connected function also dims pieces. The first test keeps an
// unconnected function from being called, which would throw.
bool Grid::IsGameOver() { return anyOfferedPieceFits && !anyOfferedPieceFits(); }

// --- snapshot and cell appearance --------------------------------------------------------

void Grid::refreshShaders() {
  for (const auto& p : gridPieces) {
    if (!p) continue;
    p->SetShader(false);
    if (p->graphicWhenFilled) p->graphicWhenFilled->sprite = p->filledSprite();
  }
}

// Colour on the board is switched in the settings window while the board stands behind
// the menu: the placed blocks take their new look as soon as it changes.
void Grid::update() {
  // Polled each frame, but the cells are walked only after a change. boardColoursShown_ starts
  // false, so with colours already on, the first update repaints the filled cells. Empty cells can
  // wait: SetTetrimoThatFillsMe picks their sprite.
  const bool colours = PlayOptions::boardColours();
  if (colours == boardColoursShown_) return;
  boardColoursShown_ = colours;
  for (const auto& p : gridPieces)
    if (p && p->isFilled && p->graphicWhenFilled) p->graphicWhenFilled->sprite = p->filledSprite();
}

std::vector<GridPieceConfiguration> Grid::GetCurrentGridConfiguration() const {
  std::vector<GridPieceConfiguration> out;
  out.reserve(model_.cellCount());
  for (std::size_t i = 0; i < model_.cellCount(); ++i) {
    // A lone comma makes a well-formed empty record. Text without one would be marked malformed,
    // and SetGridByConfiguration would refuse the snapshot.
    GridPieceConfiguration record(",");
    record.ActivationState(model_.filled(i));
    record.TetrimoThatFillsName(model_.name(i));
    out.push_back(std::move(record));
  }
  return out;
}

void Grid::TurnOffAllTutorialFillablePieces() {
  for (const auto& p : gridPieces) {
    if (!p) continue;
    p->SetIlluminated(false);
    p->SetTutorialFillable(false);
  }
}

// Fewer records than cells are accepted: 10 records set cells 0 to 9 and leave the rest as they
// were.
GridRestoreResult Grid::SetGridByConfiguration(const std::vector<GridPieceConfiguration>& configs) {
  // Check everything first: a refused restore must leave the board as it was.
  if (configs.size() > gridPieces.size()) return GridRestoreResult::tooManyRecords;
  bool anyFilled = false;
  for (const auto& c : configs) {
    if (!c.IsWellFormed()) return GridRestoreResult::malformedRecord;
    anyFilled = anyFilled || c.ActivationState();
  }
  // The listing is fetched only when a filled record needs it, so records of empty cells restore
  // without it.
  if (anyFilled) {
    const auto listing = TemplateListing::list();
    for (const auto& c : configs)
      if (c.ActivationState() && !TemplateListing::isListed(c.TetrimoThatFillsName(), listing))
        return GridRestoreResult::unknownTemplate;
  }
  for (std::size_t i = 0; i < configs.size(); ++i) {
    GridPiece* cell = gridPieces[i].get();
    if (!cell) continue;
    if (configs[i].ActivationState()) {
      // Filled must be set before the name: SetTetrimoThatFillsMe chooses the sprite through
      // filledSprite, which gives the normal block while isFilled is false.
      cell->SetFilled(true);
      // The listed name is the template's name: it is what the cell records.
      cell->SetTetrimoThatFillsMe(configs[i].TetrimoThatFillsName());
    } else {
      cell->SetFilled(false);
    }
    cell->SetIlluminated(false);
    cell->SetTutorialFillable(true);
  }
  return GridRestoreResult::restored;
}

}  // namespace tamrix
