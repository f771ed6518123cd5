#include "interaction/placement.h"

#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "session/session.h"

namespace tamrix {
namespace {

bool trackedFingerPressedAgain() {
  for (const Touch& t : Input::touches())
    if (t.fingerId == InputHandler::touch_Id) return t.phase == TouchPhase::Began;
  return false;
}

}  // namespace

void releaseTetrimo(InputHandler& owner, Tetrimo& tetrimo) {
  // A release during the 0.1 s catch-up drops the piece where the preview showed it, not
  // halfway there at a smaller size. A finger that touched down again within the frame of
  // its lift already reports its new press: then the piece stays where it was drawn.
  if (!trackedFingerPressedAgain()) holdAtFollowPosition(tetrimo);
  if (!tetrimo.CanBeReleasedOverGrid()) {
    if (SoundsManager* s = SoundsManager::instance.get()) s->PlayMoveFailed();
    tetrimo.StopDrag();
    tetrimo.ReturnToSpawnPoint(0.1f);
    return;
  }
  const bool inTutorial = Session::isShowingTutorial;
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
