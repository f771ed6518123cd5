#pragma once
// InputHandler: turns touches into the three operations of play — a press picks an offered
// piece, moving the finger drags it, lifting it releases it. One finger owns a pick.
// With tap to place ("TAP_TO_PLACE") a tap on a piece takes it instead: it waits raised over
// its pad; a press on the board shows its shadow under the finger (a mouse over the board
// shows it under the pointer) and the lift places it there; a press anywhere else puts it
// back. Dragging works as ever; without the option a tap places nothing.
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"
#include "session/session.h"

namespace tamrix {

class Tetrimo;
struct Touch;

class InputHandler : public ComponentOf<InputHandler> {
 public:
  // Finger that owns the current pick; -1 when none. Class-wide, read by the drag.
  static inline int& touch_Id = Session::touchId;

  static constexpr float kTapSlop = 0.3f;      // world units a finger may move in a tap
  static constexpr float kRaise = 0.35f;       // world units a tapped piece stands over its pad
  static constexpr float kRaisedScale = 1.2f;  // of its size on the pad
  static constexpr float kRaiseSeconds = 0.1f;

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
  // The piece a tap took, waiting over its pad; none otherwise.
  Tetrimo* tapPicked() const { return tapPicked_.get(); }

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

  // --- tap to place -------------------------------------------------------------------
  // A lift that ends a press without a move: the piece waits raised over its pad.
  void takeByTap(Tetrimo& tetrimo);
  // A press while a piece waits. On the board the piece goes under the finger and the
  // press is this handler's (true); elsewhere the piece goes back, and a press on another
  // piece goes on as a press (false).
  bool pressForTapPick(const Touch& touch);
  void putBackTapPick();
  // A mouse moving over the board shows the waiting piece's shadow under the pointer.
  void followPointer();
  FrameTask DORaise(Ref<Tetrimo> tetrimo, bool animated);

  bool isDragging_ = false;
  Ref<Tetrimo> tetrimoToMove_;
  Ref<Tetrimo> tapPicked_;
  TaskSlot raiseTask_;
  Vec2 pressAt_{};             // world point where the tracked finger came down
  bool pressMoved_ = false;    // it went further than a tap
  bool placingByTap_ = false;  // the tracked press places the piece a tap took
  bool pointerOver_ = false;   // the waiting piece follows the mouse over the board
  Vec2 lastPointer_{};
};

}  // namespace tamrix
