/*
 * Loads listed sprites ahead of their use, spread over frames by a time budget; the queue is
 * filled once and next_ walks through it.
 */
#include "flow/sprite_warm_up.h"

#include "platform/render/render_backend.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/time/time.h"

namespace tamrix {

void SpriteWarmUp::update() {
  // The first frame is the splash's own picture: nothing may delay it.
  if (++frames_ < 2) return;
  if (!listed_) {
    listed_ = true;
    for (const std::string& folder : folders)
      for (std::string& name : Resources::list(folder, ".png")) queue_.emplace_back(folder, std::move(name));
  }
  if (next_ == queue_.size()) return;
  const double until = Time::wallClock() + frameBudgetSeconds;
  // The clock is checked after each sprite, so one slow image can overrun the budget.
  do {
    const auto& [folder, name] = queue_[next_++];
    const SpritePtr sprite = Resources::loadSprite(folder, name);
    // Without an active backend the sprite is still loaded, only not prepared.
    RenderBackend* drawing = activeRenderBackend();
    if (drawing && sprite->image) drawing->prepare(*sprite->image);
  } while (next_ < queue_.size() && Time::wallClock() < until);
}

}  // namespace tamrix
