#include "interaction/placement.h"

#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "session/session.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

void releaseTetrimo(InputHandler& owner, Tetrimo& tetrimo) {
  // Tested where the piece is drawn, not where the finger leads it: a tap lifts the piece
  // while it is still small by its spawn point, and that must not drop it onto the board.
  if (!tetrimo.CanBeReleasedOverGrid()) {
    if (SoundsManager* s = SoundsManager::instance.get()) s->PlayMoveFailed();
    tetrimo.StopDrag();
    tetrimo.ReturnToSpawnPoint(0.1f);
    return;
  }
  const bool inTutorial = Session::isShowingTutorial;
  // The tutorial moves on before the piece lands (its first step runs at once).
  if (inTutorial)
    if (TutorialManager* tutorial = TutorialManager::instance.get()) owner.startTask(tutorial->OnTetrimoReleasedOverGrid());
  // Every placed square scores a point, outside the tutorial.
  if (!inTutorial)
    if (ScoreHandler* score = ScoreHandler::instance.get())
      score->increaseScore(static_cast<int>(tetrimo.tetrimoPieces.size()));
  tetrimo.PlaceOverGrid();  // the piece is gone from here on
  Grid* grid = Grid::instance.get();
  if (grid) {
    grid->CleanCompletedRowsAndColumns();
    (void)grid->IsGameOver();  // dims what no longer fits; the decision comes after the refill
  }
  if (inTutorial) return;
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (grid && spawner)
    if (ScoreHandler* score = ScoreHandler::instance.get())
      GameStateSerializer::SaveCurrentState(*grid, *spawner, *score);
  if (spawner && spawner->HasToSpawnNewTetrimos())
    owner.startTask(spawner->TetrimoSpawnOnePieceRoutine(true, false));
}

}  // namespace tamrix
