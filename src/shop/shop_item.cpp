#include "shop/shop_item.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "shop/shop_handler.h"

namespace tamrix {

void ShopItem::awake() {
  sprite = sceneObject().getComponent<SpriteRenderer>();
  originalScale = transform().localScale();
}

void ShopItem::start() {
  unlocked = unlockedByDefault || ShopHandler::isBought(sceneObject().name());
  showLock();
}

void ShopItem::remap(const CloneMap& map) { map.remap(sprite, lockBadge); }

bool ShopItem::Buy() {
  // The screen's controls refresh once a frame, so a click can reach an item that is
  // already unlocked: buying it again must take nothing.
  if (unlocked) return false;
  ShopHandler* shop = ShopHandler::instance.get();
  if (!shop || !shop->UnlockShopItem(*this)) return false;
  unlocked = true;
  if (SpriteRenderer* r = sprite.get()) r->color = Color{1, 1, 1, 1};
  showLock();
  return true;
}

void ShopItem::showLock() {
  if (SceneObject* badge = lockBadge.get()) badge->setActive(!unlocked);
}

}  // namespace tamrix
