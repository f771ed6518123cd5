/*
 * Plays by pushing finger events into the engine's input, a little per frame. beforeFrame is a
 * small state machine: Waiting counts wait_ down and then leaves the menu, handles a finished game
 * or starts a drag; Moving slides the finger; Releasing lifts it and returns to Waiting. An
 * advert's close button takes precedence over all of this, except while a drag is in hand. Cleared
 * lines are not observed directly but worked out from the score before and after a drop.
 */
#include "app/demo_bot.h"

#include <cstdio>
#include <vector>

#include "board/grid.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace tamrix {
namespace {

// Drags and advert presses share this id, so a press must be released before the next one starts.
constexpr int kFinger = 7;
constexpr int kMoveFrames = 8;     // finger travel from the offer to the drop
constexpr int kSettleFrames = 24;  // refill glide and arrival
constexpr const char* kAdCloseButton = "AdCloseButton";

using GS = TamrixGameManager::GameState;

}  // namespace

// Tries each usable piece of the offer at every anchor where it fits. best starts at value -1, so
// the first legal drop replaces it, and among equal values the earliest found stays.
DemoBot::Move DemoBot::chooseMove() {
  Move best;
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!grid || !spawner || grid->gridPieces.size() < 2) return best;
  const BoardModel& board = grid->model();
  const int cols = board.columns(), rows = board.rows();
  const std::vector<Vec3> cells = grid->cellWorldPositions();

  for (auto& ref : spawner->spawnedTetrimos) {
    Tetrimo* piece = ref.get();
    if (!piece || !piece->sceneObject().activeInHierarchy() || piece->shape.empty()) continue;
    const Shape& shape = piece->shape;
    for (std::size_t anchor = 0; anchor < board.cellCount(); ++anchor) {
      if (!board.fits(shape, anchor)) continue;
      const int lines = static_cast<int>(board.fullLinesWith(shape, anchor).count());
      // Contacts: neighbours that are filled or off the board keep the board compact.
      const int ar = static_cast<int>(anchor) / cols, ac = static_cast<int>(anchor) % cols;
      int contacts = 0;
      // The piece's own squares are still empty on the board and add nothing. A single square in a
      // corner scores 2 for its two sides off the board, plus 1 for each filled neighbour. The
      // bounds test comes first because index needs a cell on the board.
      for (const CellOffset o : shape.offsets()) {
        const int r = ar + o.row, c = ac + o.column;
        const int nr[4] = {r - 1, r + 1, r, r};
        const int nc[4] = {c, c, c - 1, c + 1};
        for (int i = 0; i < 4; ++i) {
          if (nr[i] < 0 || nr[i] >= rows || nc[i] < 0 || nc[i] >= cols)
            ++contacts;
          else
            contacts += board.filled(board.index(nr[i], nc[i]));
        }
      }
      // Clears first; otherwise a seeded random pick, weighted a little towards compact
      // drops, so games end in a few hundred moves like a casual player's.
      const int value = lines * 1000 + contacts + Random::range(0, 12);
      // cells[anchor] is where the reference square has to land; taking off its offset gives the
      // position of the piece's origin.
      if (value > best.value) best = {piece, cells[anchor] - piece->referenceSquareOffset(), value};
    }
  }
  return best;
}

// Without a move or a camera this returns with phase_ still Waiting, which beforeFrame takes as
// the sign to try again later.
void DemoBot::startMove(Engine& engine) {
  const Move m = chooseMove();
  Camera* cam = Camera::main();
  if (!m.piece || !cam) return;
  const float lift = m.piece->liftAboveFinger();
  from_ = cam->worldToScreen(m.piece->originalSpawnPos);
  // A dragged piece floats lift above the finger, so the finger aims that much lower: for an
  // origin at y 5 and a lift of 2 it goes to y 3.
  to_ = cam->worldToScreen({m.origin.x, m.origin.y - lift, 0});
  engine.input().push({InputEvent::Kind::FingerDown, kFinger, from_});
  // Score and square count are noted before the drop, as the base for working out its lines.
  if (ScoreHandler* s = ScoreHandler::instance.get()) scoreBefore_ = s->score;
  squares_ = static_cast<int>(m.piece->tetrimoPieces.size());
  phase_ = Phase::Moving;
  step_ = 0;
}

void DemoBot::endOfGame(Engine& engine) {
  // summaryDue_ makes each game print and count once. With two games, the first end leaves
  // gamesLeft_ at 1 and restarts; the second leaves 0 and quits.
  if (summaryDue_) {
    const int score = ScoreHandler::instance ? ScoreHandler::instance->score : 0;
    std::printf("score %d lines %d moves %d\n", score, lines_, moves_);
    std::fflush(stdout);
    summaryDue_ = false;
    --gamesLeft_;
  }
  if (gamesLeft_ <= 0) {
    finished_ = true;
    engine.requestQuit();
    return;
  }
  if (TamrixGameManager* gm = TamrixGameManager::instance.get()) gm->OnRestart();
  moves_ = lines_ = 0;
  summaryDue_ = true;
  wait_ = kSettleFrames;
}

bool DemoBot::closeAd(Engine& engine) {
  // Comes before the button is looked up, so the finger is lifted at the stored position even if
  // the button has gone since the press.
  if (adPressed_) {
    engine.input().push({InputEvent::Kind::FingerUp, kFinger, adClose_});
    adPressed_ = false;
    wait_ = kSettleFrames;
    return true;
  }
  if (phase_ != Phase::Waiting) return false;  // a drag in hand ends first
  SceneObject* close = engine.scene().findObject(kAdCloseButton);
  const RectTransform* rt = close ? close->getComponent<RectTransform>() : nullptr;
  if (!rt || !rt->canvas()) return false;
  adClose_ = rt->screenCenter();
  engine.input().push({InputEvent::Kind::FingerDown, kFinger, adClose_});
  adPressed_ = true;
  return true;
}

void DemoBot::beforeFrame(Engine& engine) {
  if (finished_) return;
  TamrixGameManager* gm = TamrixGameManager::instance.get();
  if (!gm) return;
  if (closeAd(engine)) return;
  switch (phase_) {
    case Phase::Waiting:
      // Runs on the first waiting frame after the release, ahead of the countdown, so the last
      // move's lines are in the total before endOfGame prints it.
      if (scoreCheckDue_) {
        scoreCheckDue_ = false;
        const int delta = (ScoreHandler::instance ? ScoreHandler::instance->score : 0) - scoreBefore_;
        // For 4 squares and 2 lines the score rises by 4 + 40 - 10 = 34, and (34 - 4 + 10) / 20
        // gives 2. A drop without lines raises it by just the squares and is skipped.
        if (delta > squares_) lines_ += (delta - squares_ + 10) / 20;
      }
      if (--wait_ > 0) return;
      if (gm->gameState == GS::menu) {
        gm->OnPlayFromMenu();
        wait_ = kSettleFrames;
      } else if (gm->gameState == GS::gameover) {
        if (!gm->gameOverRunning())
          endOfGame(engine);
        else
          wait_ = 10;
      } else {
        startMove(engine);
        if (phase_ == Phase::Waiting) wait_ = 10;  // nothing to do yet (refill under way)
      }
      return;
    case Phase::Moving: {
      ++step_;
      const float t = static_cast<float>(step_) / kMoveFrames;
      const Vec2 p = from_ + (to_ - from_) * (t > 1 ? 1 : t);
      engine.input().push({InputEvent::Kind::FingerMove, kFinger, p});
      // The finger reaches to_ at step 8, where t is 1; steps 9 and 10 repeat that position, so it
      // rests on the target before the release.
      if (step_ >= kMoveFrames + 2) phase_ = Phase::Releasing;
      return;
    }
    case Phase::Releasing: {
      engine.input().push({InputEvent::Kind::FingerUp, kFinger, to_});
      ++moves_;
      phase_ = Phase::Waiting;
      wait_ = kSettleFrames;
      // This move's points (squares + 20 n - 10 for n lines) tell the lines it cleared.
      scoreCheckDue_ = true;
      return;
    }
  }
}

}  // namespace tamrix
