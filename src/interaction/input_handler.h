#pragma once
// InputHandler: turns touches into the three operations of play — a press picks an offered
// piece, moving the finger drags it, lifting it releases it. One finger owns a pick.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "session/session.h"

namespace tamrix {

class Tetrimo;

class InputHandler : public ComponentOf<InputHandler> {
 public:
  // Finger that owns the current pick; -1 when none. Class-wide, read by the drag.
  static inline int& touch_Id = Session::touchId;

  void awake() override;
  void update() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;

  void OnMouseButtonDown(Vec3 touchPos);
  Tetrimo* GetClickedTetrimo(Vec3 touchPos) const;
  void OnDrag();
  void OnMouseButtonUp();
  // Ends the current pick without a release: the piece slides back to its spawn point,
  // nothing is placed, and no finger is tracked any more (its later lift does nothing).
  void PutBack();

  bool isDragging() const { return isDragging_; }
  // When set, only this finger picks pieces (a replay playing itself takes no other).
  int onlyFinger = -1;
  Tetrimo* tetrimoToMove() const { return tetrimoToMove_.get(); }

 private:
  // The release sequence for the picked piece: place it, or send it back.
  void release(Tetrimo& tetrimo);
  // Tells the picked piece where its finger is now (screen position in, world out).
  void handFinger(Vec2 screen);
  // The pick ends as if its finger had been lifted (lost finger, pause, piece gone).
  void endTrackedTouch();
  // Ends the picked piece's drag without a release: it slides back to its spawn point.
  void sendBack();
  // The picked piece is still alive, active and on offer.
  bool pickStillValid() const;

  bool isDragging_ = false;
  Ref<Tetrimo> tetrimoToMove_;
};

}  // namespace tamrix
