/*
 * Plays a recorded game by handing its moves to PlayControls one at a time, the next once the last
 * has landed and its refill has come. start() has to succeed first: it deals the replay's game and
 * keeps the player's own input out. After that update() reads the controls, looks for a reason to
 * leave, and then plays. next_ ties it together, as the index of the next move, the caption's
 * count and the number of moves the game's record must hold. Pause and speed act through the time
 * scale.
 */
#include "interaction/replay_player.h"

#include "board/grid.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "interaction/play_controls.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "session/draw_order.h"
#include "session/palette.h"

namespace tamrix {

namespace {
// Under the score, over everything: what is playing and at which speed.
constexpr Vec2 kCaptionAt{0, -205};
constexpr Vec2 kCaptionSize{640, 44};
constexpr int kCaptionFontSize = 30;
}  // namespace

void ReplayPlayer::start() {
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  TamrixGameManager* gm = TamrixGameManager::instance.get();
  if (!spawner || !gm) {
    logLine("replay: no game to play it in");
    finished_ = true;
    return;
  }
  // Set before the restart, since newGame() uses the seed and mode once; set afterwards they would
  // wait for a later game.
  spawner->record.setNextGame(replay.seed, replay.mode);
  gm->OnRestart();
  if (PlayControls* c = PlayControls::instance.get()) c->keysPlay = false;
  if (InputHandler* h = sceneObject().scene()->findComponent<InputHandler>()) h->onlyFinger = kCommandFingerId;
  started_ = true;
  auto& canvas = sceneObject().createChild("ReplayCaptionCanvas").addComponent<Canvas>();
  canvas.sortingOrder = DrawOrder::kReplayCaption;
  auto& rt = canvas.sceneObject().createChild("ReplayCaption").addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.5f, 1};
  rt.anchoredPosition = kCaptionAt;
  rt.sizeDelta = kCaptionSize;
  Text& t = rt.sceneObject().addComponent<Text>();
  t.fontSize = kCaptionFontSize;
  t.color = palette::kReplayCaption;
  t.bold = true;
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  caption_ = &t;
  showState();
  logLine("replay: " + std::to_string(replay.moves.size()) + " moves, seed " + std::to_string(replay.seed));
}

void ReplayPlayer::onDestroy() {
  // The time scale is shared by the whole game, so a pause or a speed of 4 would outlive the
  // replay.
  if (started_) Time::setTimeScale(1);
}

void ReplayPlayer::showState() {
  if (!caption_) return;
  const std::string played = std::to_string(next_) + " / " + std::to_string(replay.moves.size());
  caption_->text = finished_
                       ? "REPLAY  ·  " + played + "  ·  END"
                       : (paused_ ? "PAUSED  ·  " : "REPLAY  ·  ") + played + "  ·  " + std::to_string(speed()) + "×";
}

void ReplayPlayer::setSpeed(std::size_t index) {
  speedIndex_ = index;
  // While paused just the index changes, as setting the scale would start the clock again;
  // togglePause() applies the new speed on resuming.
  if (!paused_) Time::setTimeScale(static_cast<float>(speed()));
  showState();
}

void ReplayPlayer::togglePause() {
  paused_ = !paused_;
  // The glides and the game's animations stop with the clock.
  Time::setTimeScale(paused_ ? 0.0f : static_cast<float>(speed()));
  showState();
}

void ReplayPlayer::leave() {
  // One update can ask twice, by Escape and then by the menu state; left_ lets the signal out
  // once.
  if (left_ || !onLeave.connected()) return;
  left_ = true;
  Time::setTimeScale(1);
  onLeave.emit();
}

void ReplayPlayer::readControls() {
  for (const int key : Input::keysDown()) {
    if (key == KeyEscape) leave();
    if (key == ' ') togglePause();
    // The keys name the speed, setSpeed() takes its index in kSpeeds: key 4 is index 2.
    if (key == '1') setSpeed(0);
    if (key == '2') setSpeed(1);
    if (key == '4') setSpeed(2);
  }
  for (const PadButton b : Input::padPresses()) {
    if (b == PadButton::A) togglePause();
    if (b == PadButton::B) leave();
    // The index is unsigned, so a step below 0 would wrap round; at either end the press does
    // nothing.
    if (b == PadButton::X && speedIndex_ > 0) setSpeed(speedIndex_ - 1);
    if (b == PadButton::Y && speedIndex_ + 1 < std::size(kSpeeds)) setSpeed(speedIndex_ + 1);
  }
}

void ReplayPlayer::update() {
  if (!started_ || left_) return;
  readControls();
  if (onLeave.connected()) {
    // Watched inside the game: its end shows the result a moment, then the game comes back;
    // the menu (pause, Home) leaves at once.
    const TamrixGameManager* gm = TamrixGameManager::instance.get();
    using GS = TamrixGameManager::GameState;
    if (gm && gm->gameState == GS::menu) return leave();
    // Counted in unscaled time, so the result stays up 3 real seconds at speed 4 or when paused.
    if (gm && gm->gameState == GS::gameover && (onResult_ += Time::unscaledDeltaTime()) >= kSecondsOnTheResult)
      return leave();
  }
  // Comes after the checks above, so a finished or paused replay can still be left.
  if (finished_) return;
  if (paused_) return;
  PlayControls* controls = PlayControls::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!controls || !spawner) return;
  // next_ goes up when a move is handed over, before its piece has landed, so the counts below can
  // be compared only once the drop is through.
  if (controls->busy() || spawner->spawnRoutinePending()) return;
  // A drop that was not recorded leaves, say, 4 moves against a next_ of 5; the moves after it
  // would meet a different board.
  if (spawner->record.game().moves().size() != next_) {
    logLine("replay: the game left the replay after move " + std::to_string(next_));
    finished_ = true;
    showState();
    return;
  }
  if (next_ == replay.moves.size()) {
    finished_ = true;
    showState();
    logLine("replay: finished, score " + std::to_string(spawner->record.game().score()));
    return;
  }
  // Scaled time: at speed 4 the 0.6 seconds pass in 0.15.
  wait_ -= Time::deltaTime();
  if (wait_ > 0) return;
  const Move m = replay.moves[next_];
  const Grid* grid = Grid::instance.get();
  const int columns = grid ? grid->model().columns() : RulesGame::kColumns;
  // Row-major cell: row 2, column 3 on a board 8 columns wide is 19. If the pick is refused, next_
  // stays and wait_ is already spent, so the same move is tried again next frame.
  if (controls->playMove(m.slot, m.row * columns + m.column)) {
    ++next_;
    wait_ = kSecondsBetweenMoves;
    showState();
  }
}

}  // namespace tamrix
