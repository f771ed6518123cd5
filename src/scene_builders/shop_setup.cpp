#include "scene_builders/shop_setup.h"

#include <string>

#include "board/block_sprites.h"
#include "board/skin_preview.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/settings/settings.h"
#include "session/draw_order.h"
#include "session/palette.h"
#include "session/stored_keys.h"
#include "shop/scroll_handler.h"
#include "shop/shop_camera.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "shop/shop_item_container.h"

namespace tamrix {
namespace {

// Far from the board (and, on the other side, from the share sticker at x 1000), so no
// camera sees another's part.
constexpr Vec3 kShopOrigin{-1000, 0, 0};
constexpr float kCameraZ = -10;
// 100 world units per 100 reference pixels, like the game camera: the row moves by
// pointer pixels / 50 units, twice the finger, and a flick carries over a few items. The
// picture is a strip across the middle of the screen, the enlarged item (3.6 units) with a
// margin: the shop screen's background, the camera's own colour, lies around it.
constexpr float kCameraHalfHeight = 2.0f;
constexpr int kTextureWidth = 720;
constexpr int kTextureHeight = 400;
constexpr const char* kLockSprite = "icon_lock";
constexpr float kLockSize = 0.34f;  // world units at the item's size at rest
constexpr Vec3 kLockOffset{0.42f, -0.42f, 0};

}  // namespace

const std::vector<ShopCatalogueEntry>& shopCatalogue() {
  // Prices: a game of a new player clears about 15 lines (one point each), so the first
  // skin comes after two or three games.
  static const std::vector<ShopCatalogueEntry> items = {
      {"Classic", BlockSkins::kDefault, 0, true},
      {"Symbols", "symbols", 0, true},
      {"High contrast", "contrast", 0, true},
      {"Candy", "candy", 40, false},
      {"Neon", "neon", 90, false},
      {"Stone", "stone", 160, false},
  };
  return items;
}

std::string storedShopSkin() {
  const std::string name = Settings::get(StoredKeys::kShopItemToUse, "");
  for (const ShopCatalogueEntry& entry : shopCatalogue())
    if (name == entry.name) return entry.skin;
  return BlockSkins::kDefault;
}

ShopHandler& buildShop(Scene& scene) {
  SceneObject& camObject = scene.createObject("ShopCamera");
  camObject.transform().setLocalPosition({kShopOrigin.x, kShopOrigin.y, kCameraZ});
  Camera& cam = camObject.addComponent<Camera>();
  cam.orthographicSize = kCameraHalfHeight;
  cam.playArea = {kTextureWidth, kTextureHeight};
  cam.backgroundColor = palette::kBackground;
  cam.isMain = false;
  cam.targetTexture = RenderTexture::create(kTextureWidth, kTextureHeight);
  cam.setEnabled(false);
  camObject.addComponent<ShopCamera>();

  SceneObject& containerObject = scene.createObject("ShopItemContainer");
  containerObject.transform().setLocalPosition(kShopOrigin);
  containerObject.addComponent<ShopItemContainer>();
  const SpritePtr lock = Resources::loadSprite("ui", kLockSprite);
  for (const ShopCatalogueEntry& entry : shopCatalogue()) {
    SceneObject& o = containerObject.createChild(entry.name);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = SkinPreviews::sprite(entry.skin);  // composed when the shop first opens
    SceneObject& badge = o.createChild("Lock");
    badge.transform().setLocalPosition(kLockOffset);
    auto& lr = badge.addComponent<SpriteRenderer>();
    lr.sprite = lock;
    lr.sortingOrder = DrawOrder::kShopLock;
    if (lock->isValid()) {
      const Vec2 size = lock->worldSize();
      badge.transform().setLocalScale({kLockSize / size.x, kLockSize / size.y, 1});
    }
    auto& item = o.addComponent<ShopItem>();
    item.price = entry.price;
    item.unlockedByDefault = entry.unlockedByDefault;
    item.skin = entry.skin;
    item.lockBadge = &badge;
  }

  auto& scroll = scene.createObject("ScrollHandler").addComponent<ScrollHandler>();
  scroll.setEnabled(false);  // on while the shop is open
  return scene.createObject("ShopHandler").addComponent<ShopHandler>();
}

}  // namespace tamrix
