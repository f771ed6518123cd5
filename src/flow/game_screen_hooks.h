#pragma once
// GameScreenHooks: what the game manager shows and hides on the screens, which sit above
// it. The scene that builds the screens connects them; an empty hook does nothing, so a
// scene without screens still plays.
#include <functional>

#include "platform/task/frame_task.h"

namespace tamrix {

struct GameScreenHooks {
  std::function<void()> showInGameDisplay;
  std::function<void()> hideMainMenu;
  std::function<void()> hideGameOverScreen;
  std::function<void()> showGameOverPopUp;
  std::function<void()> hideGameOverPopUp;
  std::function<void(double score)> showScore;
  // The no-more-moves banner: its animation (run as a task of the manager), whether it
  // is on screen, and hiding it.
  std::function<FrameTask()> playNoMoreMovesBanner;
  std::function<bool()> noMoreMovesBannerShown;
  std::function<void()> hideNoMoreMovesBanner;
};

// Calls a hook when it is connected.
template <class Hook, class... Args>
auto fire(const Hook& hook, Args&&... args) {
  using R = decltype(hook(std::forward<Args>(args)...));
  if (!hook) return R();
  return hook(std::forward<Args>(args)...);
}

}  // namespace tamrix
