#pragma once
// What the tutorial tells the subsystems above it (the in-game display, the ads). The
// scene connects them; an unconnected signal does nothing.
#include "platform/scene_graph/signal.h"

namespace tamrix {

struct TutorialHooks {
  Signal<int> setDisplaySortingOrder;  // InGameGUI::SetSortingOrder(order)
  Signal<> resetDisplaySortingOrder;   // InGameGUI::ResetOriginalSortingOrder
  Signal<> hideBanner;
  Signal<> showBanner;
};

}  // namespace tamrix
