#pragma once
// ShopItemContainer: the parent of every shop item. Scrolling moves it; its first child is
// the default item to use.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class ShopItemContainer : public ComponentOf<ShopItemContainer> {
 public:
  static inline Ref<ShopItemContainer> instance;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace tamrix
