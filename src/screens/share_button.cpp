/*
 * Runs one share at a time as a task of the button and copies the manager's result line into the
 * note.
 */
#include "screens/share_button.h"

#include "platform/ui/text.h"
#include "services/screenshot_share_manager.h"

namespace tamrix {

void ShareButton::onEnable() {
  if (note) note->text.clear();
}

void ShareButton::remap(const CloneMap& map) { map.remap(note); }

void ShareButton::OnClick() {
  if (share_.running() || !ScreenshotShareManager::instance) return;
  share_ = startTask(Share());
}

FrameTask ShareButton::Share() {
  Ref<ShareButton> self = this;
  Ref<ScreenshotShareManager> manager = ScreenshotShareManager::instance;
  co_await nested(manager->ShareStickerPicture());
  // The share may span frames, so the button or the manager can be gone by now.
  if (!self || !manager) co_return;
  if (self->note) self->note->text = manager->lastShare.note;
}

}  // namespace tamrix
