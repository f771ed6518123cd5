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
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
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
  isDragging_ = false;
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
}

bool InputHandler::pickStillValid() const {
  Tetrimo* t = tetrimoToMove_.get();
  if (!t || !t->sceneObject().activeInHierarchy()) return false;
  TetrimoSpawnPoint* point = t->assignedSpawnPoint.get();
  return point && point->assignedTetrimo.get() == t;
}

void InputHandler::update() {
  logTrace("InputHandler: reading touches");

  // A picked piece that vanished or left the offer ends the drag before anything else.
  if (isDragging_ && !pickStillValid()) endTrackedTouch();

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
        OnMouseButtonDown({t.position.x, t.position.y, 0});
        if (tetrimoToMove_ && touch_Id == -1) {
          touch_Id = t.fingerId;
          trackedSeen = true;
          handFinger(t.position);
          if (isDragging_) OnDrag();
        }
        break;
      case TouchPhase::Moved:
        if (touch_Id != -1 && touch_Id == t.fingerId && isDragging_) {
          handFinger(t.position);
          OnDrag();
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (touch_Id != -1 && touch_Id == t.fingerId) {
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

void InputHandler::handFinger(Vec2 screen) {
  if (Tetrimo* t = tetrimoToMove_.get()) t->setFingerPosition(screenToWorld(screen).xy());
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
    if (!tutorial || tetrimoToMove_->assignedSpawnPoint.get() != tutorial->currentShownTutorialStep.clickableSpawnPoint.get()) {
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
  if (Grid* g = Grid::instance.get()) g->refreshShaders();
}

void InputHandler::release(Tetrimo& tetrimo) { releaseTetrimo(*this, tetrimo); }

}  // namespace tamrix
