#pragma once
// GameScreenHooks: what the game manager shows and hides on the screens, which sit above
// it. The scene that builds the screens connects them; an unconnected signal does nothing
// and an unconnected question answers "no", so a scene without screens still plays.
#include <functional>

#include "platform/scene_graph/signal.h"
#include "platform/task/frame_task.h"

namespace tamrix {

struct GameScreenHooks {
  Signal<> showInGameDisplay;
  Signal<> hideMainMenu;
  Signal<> hideGameOverScreen;
  Signal<> showGameOverPopUp;
  Signal<> hideGameOverPopUp;
  Signal<double> showScore;
  // The no-more-moves banner: its animation (run as a task of the manager), whether it
  // is on screen (questions), and hiding it.
  std::function<FrameTask()> playNoMoreMovesBanner;
  std::function<bool()> noMoreMovesBannerShown;
  Signal<> hideNoMoreMovesBanner;
};

// Asks a question when it is connected; the default answer otherwise.
template <class Hook, class... Args>
auto ask(const Hook& hook, Args&&... args) {
  using R = decltype(hook(std::forward<Args>(args)...));
  if (!hook) return R();
  return hook(std::forward<Args>(args)...);
}

}  // namespace tamrix
