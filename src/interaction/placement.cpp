#include "interaction/placement.h"

#include "audio/sounds_manager.h"
#include "board/clear_feedback.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/log/log.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

namespace {

void sendBack(Tetrimo& tetrimo) {
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlayMoveFailed();
  tetrimo.StopDrag();
  tetrimo.ReturnToSpawnPoint(0.1f);
}

// The move the drop asks for: the piece's spawn point and the cell under its reference square.
Move moveOf(const Tetrimo& tetrimo, const TetrimoSpawner& spawner, const Grid& grid) {
  const TetrimoPiece* square = tetrimo.tetrimoPieces.empty() ? nullptr : tetrimo.tetrimoPieces[0].get();
  const GridPiece* cell = square ? square->lastNearestGridPiece.get() : nullptr;
  const int columns = grid.model().columns();
  const int k = cell ? static_cast<int>(cell->boardIndex()) : -1;
  return {spawner.slotOf(tetrimo), k < 0 ? -1 : k / columns, k < 0 ? -1 : k % columns};
}

}  // namespace

void releaseTetrimo(InputHandler& owner, Tetrimo& tetrimo) {
  // Tested where the piece is drawn, not where the finger leads it: a tap lifts the piece
  // while it is still small by its spawn point, and that must not drop it onto the board.
  if (!tetrimo.CanBeReleasedOverGrid()) return sendBack(tetrimo);
  const bool inTutorial = TutorialManager::isShowingTutorial;
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  ScoreHandler* score = ScoreHandler::instance.get();
  // Outside the tutorial the rules decide the move; the scene shows what they decided.
  const bool byRules = !inTutorial && grid && spawner;
  PlaceOutcome decided;
  if (byRules) {
    decided = spawner->record.place(grid->model(), spawner->shownOffer(), score ? score->score : 0,
                                    moveOf(tetrimo, *spawner, *grid));
    if (!decided) {
      logLine(std::string("move refused: ") + toString(decided.error));
      return sendBack(tetrimo);
    }
  }
  // The tutorial moves on before the piece lands (its first step runs at once).
  if (inTutorial)
    if (TutorialManager* tutorial = TutorialManager::instance.get())
      owner.startTask(tutorial->OnTetrimoReleasedOverGrid());
  // Every placed square scores a point, outside the tutorial.
  const int squares = byRules ? static_cast<int>(decided.squares.size())
                              : static_cast<int>(tetrimo.tetrimoPieces.size());
  if (!inTutorial && score) score->increaseScore(squares);
  const Color colour = tetrimo.color;
  tetrimo.PlaceOverGrid();  // the piece is gone from here on
  if (grid) {
    if (byRules)
      grid->ClearLines(decided.cleared, decided.points - squares);
    else
      grid->CleanCompletedRowsAndColumns();
    (void)grid->IsGameOver();  // dims what no longer fits; the decision comes after the refill
  }
  if (inTutorial) return;
  // Shown and said before the refill, whose new offer is said after it.
  if (ClearFeedback* feedback = ClearFeedback::instance.get(); feedback && byRules)
    feedback->OnMove({static_cast<int>(decided.cleared.count()), decided.points - squares, score ? score->score : 0,
                      grid->centreOf(decided.cleared), colour});
  if (byRules && !spawner->record.shows(grid->model(), spawner->shownOffer()))
    logLine("the board shown and the rules disagree after a move");
  if (grid && spawner && score) GameStateSerializer::SaveCurrentState(*grid, *spawner, *score);
  if (spawner && spawner->HasToSpawnNewTetrimos()) owner.startTask(spawner->TetrimoSpawnOnePieceRoutine(true, false));
}

}  // namespace tamrix
