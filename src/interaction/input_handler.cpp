// InputHandler. Sections: helpers · lifecycle and putting a piece back ·
// the frame's touch (update) · press, drag and release · tap to place · the raise.
#include "interaction/input_handler.h"

#include "board/grid.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/placement.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "session/play_options.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

bool isGameOver() {
  auto* gm = TamrixGameManager::instance.get();
  return gm && gm->gameState == TamrixGameManager::GameState::gameover;
}

Vec3 screenToWorld(Vec2 screen) {
  const Camera* cam = Camera::main();
  return cam ? cam->screenToWorld(screen) : Vec3(screen);
}

// A press that a widget took (a button, a screen panel) is not a press on the board.
bool pressTakenByWidget(const Touch& t) {
  EventSystem* es = EventSystem::current();
  return es && es->pressTaken(t.fingerId);
}

}  // namespace

// --- lifecycle and putting a piece back -----------------------------------------------------

void InputHandler::awake() {
  // Class-wide, so a reload mid-drag would otherwise leave it stuck on a dead finger.
  touch_Id = -1;
}

void InputHandler::onDisable() {
  // Going away (a reload, or switched off) is not a release: nothing is placed or saved
  // while the scene tears down, and the refill could not start on this inactive owner.
  PutBack();
}

void InputHandler::PutBack() {
  if (isDragging_) sendBack();
  putBackTapPick();
  isDragging_ = false;
  placingByTap_ = false;
  touch_Id = -1;
  if (Grid* g = Grid::instance.get()) g->refreshShaders();
}

void InputHandler::sendBack() {
  Tetrimo* t = tetrimoToMove_.get();
  if (!t || !t->isActiveInScene()) return;  // gone or hidden: hiding already put it back
  t->StopDrag();
  t->ReturnToSpawnPoint(0.1f);
}

void InputHandler::onApplicationPause(bool paused) {
  if (paused && touch_Id != -1) endTrackedTouch();
  if (paused) putBackTapPick();
}

bool InputHandler::pickStillValid() const {
  Tetrimo* t = tetrimoToMove_.get();
  if (!t || !t->sceneObject().activeInHierarchy()) return false;
  TetrimoSpawnPoint* point = t->assignedSpawnPoint.get();
  return point && point->assignedTetrimo.get() == t;
}

// --- the frame's touch ----------------------------------------------------------------------

void InputHandler::update() {
  logTrace("InputHandler: reading touches");

  // A picked piece that vanished or left the offer ends the drag before anything else.
  if (isDragging_ && !pickStillValid()) endTrackedTouch();
  // A waiting piece goes back when the option is switched off or the game ends.
  if (tapPicked_ && (!PlayOptions::tapToPlace() || isGameOver())) putBackTapPick();
  followPointer();

  const auto& touches = Input::touches();
  bool trackedSeen = false;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const Touch t = touches[i];
    if (t.fingerId == touch_Id) trackedSeen = true;
    switch (t.phase) {
      case TouchPhase::Began:
        // The tracked finger lifted and touched down again within one frame, so its end
        // was folded away: that end releases first.
        if (touch_Id != -1 && t.fingerId == touch_Id) endTrackedTouch();
        // One finger owns a pick: no other finger presses while one is tracked.
        if (touch_Id != -1 || (onlyFinger != -1 && t.fingerId != onlyFinger) || pressTakenByWidget(t)) break;
        if (tapPicked_ && pressForTapPick(t)) {
          trackedSeen = true;
          break;
        }
        OnMouseButtonDown({t.position.x, t.position.y, 0});
        if (tetrimoToMove_ && touch_Id == -1) {
          touch_Id = t.fingerId;
          trackedSeen = true;
          pressAt_ = screenToWorld(t.position).xy();
          pressMoved_ = false;
          handFinger(t.position);
          if (isDragging_) OnDrag();
        }
        break;
      case TouchPhase::Moved:
        if (touch_Id != -1 && touch_Id == t.fingerId && isDragging_) {
          if (distance(screenToWorld(t.position).xy(), pressAt_) > kTapSlop) pressMoved_ = true;
          handFinger(t.position);
          OnDrag();
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (touch_Id != -1 && touch_Id == t.fingerId) {
          // Keys and the pad play through their own finger, always as a drag.
          const bool tap = t.phase == TouchPhase::Ended && isDragging_ && !placingByTap_ && !pressMoved_ &&
                           t.fingerId != kCommandFingerId && PlayOptions::tapToPlace() && pickStillValid();
          if (tap)
            takeByTap(*tetrimoToMove_);
          else
            OnMouseButtonUp();
          touch_Id = -1;
        }
        break;
      case TouchPhase::Stationary:
        // Handed in again: the piece follows the finger's place in the world, which a
        // moved camera changes.
        if (touch_Id != -1 && touch_Id == t.fingerId && isDragging_) handFinger(t.position);
        break;
    }
  }
  // The tracked finger is gone without an end: treat it as canceled.
  if (touch_Id != -1 && !trackedSeen) endTrackedTouch();
}

// --- press, drag and release ----------------------------------------------------------------

void InputHandler::handFinger(Vec2 screen) {
  Tetrimo* t = tetrimoToMove_.get();
  if (!t) return;
  Vec2 world = screenToWorld(screen).xy();
  // A tapped piece is placed under the finger rather than held above it.
  if (placingByTap_) world.y -= t->liftAboveFinger();
  t->setFingerPosition(world);
}

void InputHandler::endTrackedTouch() {
  OnMouseButtonUp();
  touch_Id = -1;
}

void InputHandler::OnMouseButtonDown(Vec3 touchPos) {
  if (isDragging_ || isGameOver()) return;
  tetrimoToMove_ = GetClickedTetrimo(touchPos);
  if (!tetrimoToMove_) {
    isDragging_ = false;
    return;
  }
  if (TutorialManager::isShowingTutorial) {
    // Only the step's piece can be taken; taking it ends the hand's demonstration.
    const TutorialManager* tutorial = TutorialManager::instance.get();
    if (!tutorial ||
        tetrimoToMove_->assignedSpawnPoint.get() != tutorial->currentShownTutorialStep.clickableSpawnPoint.get()) {
      isDragging_ = false;
      return;
    }
    if (TutorialHand* hand = tutorial->tutorialhand.get()) hand->StopMoveAndHide();
  }
  isDragging_ = true;
}

Tetrimo* InputHandler::GetClickedTetrimo(Vec3 touchPos) const {
  const Vec3 world = screenToWorld(touchPos.xy());
  BoxCollider2D* hit = Physics2D::overlapPoint(world.xy());
  if (!hit) return nullptr;
  for (SceneObject* o = &hit->sceneObject(); o; o = o->parent())
    if (Tetrimo* t = o->getComponent<Tetrimo>()) return t;
  if (auto* point = hit->sceneObject().getComponent<TetrimoSpawnPoint>()) {
    logDebug("Spawn point hit");
    return point->assignedTetrimo.get();
  }
  return nullptr;
}

void InputHandler::OnDrag() {
  if (!pickStillValid()) return;
  tetrimoToMove_->OnDrag();
  tetrimoToMove_->showShaders();
}

void InputHandler::OnMouseButtonUp() {
  if (isDragging_) {
    if (pickStillValid())
      release(*tetrimoToMove_);
    else
      sendBack();  // no longer on offer: not placed, and not left hanging mid-drag
  }
  isDragging_ = false;
  placingByTap_ = false;
  if (Grid* g = Grid::instance.get()) g->refreshShaders();
}

void InputHandler::release(Tetrimo& tetrimo) { releaseTetrimo(*this, tetrimo); }

// --- tap to place ---------------------------------------------------------------------------

void InputHandler::takeByTap(Tetrimo& tetrimo) {
  tetrimo.StopDrag();
  isDragging_ = false;
  if (Grid* g = Grid::instance.get()) g->refreshShaders();
  tapPicked_ = &tetrimo;
  pointerOver_ = false;
  lastPointer_ = Input::mousePosition();  // only a pointer that moves from here shows the shadow
  raiseTask_ = startTask(DORaise(&tetrimo, !PlayOptions::reduceMotion()));
}

bool InputHandler::pressForTapPick(const Touch& touch) {
  Tetrimo* waiting = tapPicked_.get();
  TetrimoSpawnPoint* point = waiting ? waiting->assignedSpawnPoint.get() : nullptr;
  if (!waiting || !waiting->isActiveInScene() || !point || point->assignedTetrimo.get() != waiting) {
    tapPicked_.reset();  // placed, hidden or gone meanwhile: the press is an ordinary one
    return false;
  }
  const Vec3 world = screenToWorld(touch.position);
  Grid* grid = Grid::instance.get();
  const bool onBoard = grid && grid->covers(world.xy());
  // A hovering mouse holds the waiting piece under the pointer: a press on it there is a
  // press on the board.
  if (Tetrimo* hit = GetClickedTetrimo(Vec3(touch.position)); hit && !(hit == waiting && onBoard)) {
    putBackTapPick();
    return false;
  }
  if (!onBoard) {
    putBackTapPick();
    return true;
  }
  // Under the finger at once (no catch-up: a short press places where it landed), then
  // following it until the lift, as a drag does.
  raiseTask_.stop();
  tapPicked_.reset();
  pointerOver_ = false;
  tetrimoToMove_ = waiting;
  isDragging_ = true;
  placingByTap_ = true;
  pressMoved_ = false;
  touch_Id = touch.fingerId;
  handFinger(touch.position);
  waiting->transform().setLocalScale(waiting->originalScale);
  waiting->transform().setPosition(waiting->GetFollowMousePos());
  OnDrag();
  return true;
}

void InputHandler::putBackTapPick() {
  raiseTask_.stop();
  pointerOver_ = false;
  Tetrimo* t = tapPicked_.get();
  tapPicked_.reset();
  if (!t || !t->isActiveInScene()) return;
  t->StopDrag();
  t->ReturnToSpawnPoint(0.1f);
  if (Grid* g = Grid::instance.get()) g->refreshShaders();
}

void InputHandler::followPointer() {
  Tetrimo* t = tapPicked_.get();
  const Vec2 pointer = Input::mousePosition();
  if (!t || touch_Id != -1 || pointer == lastPointer_) return;
  lastPointer_ = pointer;
  const Vec3 world = screenToWorld(pointer);
  const Grid* grid = Grid::instance.get();
  if (grid && grid->covers(world.xy())) {
    raiseTask_.stop();
    pointerOver_ = true;
    t->setFingerPosition({world.x, world.y - t->liftAboveFinger()});
    t->OnDrag();  // follows from here on, with its shadow on the board
  } else if (pointerOver_) {
    pointerOver_ = false;
    t->StopDrag();
    if (Grid* g = Grid::instance.get()) g->refreshShaders();
    raiseTask_ = startTask(DORaise(t, !PlayOptions::reduceMotion()));
  }
}

// --- the raise ------------------------------------------------------------------------------

FrameTask InputHandler::DORaise(Ref<Tetrimo> tetrimo, bool animated) {
  if (!tetrimo) co_return;
  const Vec3 fromPos = tetrimo->transform().position();
  const Vec3 fromScale = tetrimo->transform().localScale();
  const Vec3 spawn = tetrimo->spawnScale();
  const Vec3 toScale{spawn.x * kRaisedScale, spawn.y * kRaisedScale, spawn.z * kRaisedScale};
  const Vec3 toPos = tetrimo->originalSpawnPos + Vec3{0, kRaise, 0};
  for (float t = animated ? 0.0f : 1.0f;; t += Time::deltaTime() / kRaiseSeconds) {
    if (!tetrimo) co_return;
    const float k = clamp01(t);
    tetrimo->transform().setPosition(lerp(fromPos, toPos, k));
    tetrimo->transform().setLocalScale(lerp(fromScale, toScale, k));
    if (t >= 1) co_return;
    co_await endOfFrame();
  }
}

}  // namespace tamrix
