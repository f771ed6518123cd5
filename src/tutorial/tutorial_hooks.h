#pragma once
// What the tutorial asks of the subsystems above it (the in-game display, the ads). The
// scene connects them; an empty hook does nothing.
#include <functional>

namespace tamrix {

struct TutorialHooks {
  std::function<void(int order)> setDisplaySortingOrder;  // InGameGUI::SetSortingOrder
  std::function<void()> resetDisplaySortingOrder;         // InGameGUI::ResetOriginalSortingOrder
  std::function<void()> hideBanner;
  std::function<void()> showBanner;
};

}  // namespace tamrix
