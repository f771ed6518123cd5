#pragma once
// ShopItemContainer: the parent of every shop item. Scrolling moves it; its first child is
// the default item to use.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class ShopItemContainer : public ComponentOf<ShopItemContainer, SceneSingleton<ShopItemContainer>> {
 public:
};

}  // namespace tamrix
