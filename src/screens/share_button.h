#pragma once
// ShareButton: on the game-over popup, captures the share sticker of the finished game and
// hands it to the share target (a PNG in the player's data folder, a download in the
// browser); the one-line note says where it went.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_slot.h"

namespace tamrix {

class Text;

class ShareButton : public ComponentOf<ShareButton> {
 public:
  Ref<Text> note;  // empty until a share; cleared when the popup opens again

  void onEnable() override;
  void remap(const CloneMap& map) override;

  // A press during a running share adds nothing.
  void OnClick();
  bool sharing() const { return share_.running(); }

 private:
  FrameTask Share();
  TaskSlot share_;
};

}  // namespace tamrix
