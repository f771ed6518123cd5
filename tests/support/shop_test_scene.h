#pragma once
// A shop over a score keeper: the authored shop part of the game scene (buildShop), or a
// small catalogue of named items laid out like it, for the catalogue and carousel tests.
#include <string>
#include <vector>

#include "flow/score_handler.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "shop/scroll_handler.h"
#include "shop/shop_camera.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"
#include "shop/shop_item_container.h"
#include "support/headless_engine.h"

namespace tamrix::test {

struct TestItem {
  std::string name;
  int price = 0;
  bool unlockedByDefault = false;
  float width = 1.2f;  // world units
};

// A shop camera at the origin (its texture 720 x 1280, 50 pixels per unit) and the items
// under a container at the origin, in the given child order.
inline void buildTestShop(Scene& s, const std::vector<TestItem>& items) {
  s.createObject("ScoreHandler").addComponent<ScoreHandler>();
  SceneObject& camObject = s.createObject("ShopCamera");
  camObject.transform().setLocalPosition({0, 0, -10});
  Camera& cam = camObject.addComponent<Camera>();
  cam.isMain = false;
  cam.orthographicSize = 12.8f;
  cam.targetTexture = RenderTexture::create(720, 1280);
  cam.setEnabled(false);
  camObject.addComponent<ShopCamera>();
  SceneObject& container = s.createObject("ShopItemContainer");
  container.addComponent<ShopItemContainer>();
  for (const TestItem& t : items) {
    SceneObject& o = container.createChild(t.name);
    // 100 x 100 pixels at 100 / width pixels per unit: `width` units wide.
    o.addComponent<SpriteRenderer>().sprite = makeSprite(
        t.name, std::make_shared<PixelImage>(PixelImage::filled(100, 100, Color{1, 1, 1, 1})), 100 / t.width);
    auto& item = o.addComponent<ShopItem>();
    item.price = t.price;
    item.unlockedByDefault = t.unlockedByDefault;
    item.skin = t.name;
  }
  s.createObject("ScrollHandler").addComponent<ScrollHandler>().setEnabled(false);
  s.createObject("ShopHandler").addComponent<ShopHandler>();
}

inline ShopItem& item(HeadlessEngine& h, const std::string& name) {
  return *h.findObject(name, true)->getComponent<ShopItem>();
}

}  // namespace tamrix::test
