#pragma once
// ShopItem: one catalogue entry, a scene object under the item container. The object's name
// is the item's identity: its title in the shop, its entry in the stored bought list and the
// stored item to use. Each item is a block skin.
#include <string>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class SceneObject;
class SpriteRenderer;

class ShopItem : public ComponentOf<ShopItem> {
 public:
  int price = 0;                // special points; authored
  Ref<SpriteRenderer> sprite;   // taken when created
  Vec3 originalScale{1, 1, 1};  // local scale when created
  bool unlocked = false;
  bool unlockedByDefault = false;  // authored
  std::string skin;                // the block skin the item applies; authored
  Ref<SceneObject> lockBadge;      // shown while the item is locked; authored

  void awake() override;
  void start() override;
  void remap(const CloneMap& map) override;

  // Unlocks a locked item the player can afford; false (and nothing taken) otherwise.
  bool Buy();

 private:
  void showLock();
};

}  // namespace tamrix
