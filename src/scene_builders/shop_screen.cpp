// The shop screen over the shop camera's picture of the carousel.
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "scene_builders/screen_arrangement.h"
#include "screens/gui_manager.h"
#include "screens/main_menu_gui.h"
#include "session/draw_order.h"
#include "shop/shop_camera.h"
#include "shop/shop_gui.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

namespace {

// Side by side the carousel fills the left of the screen and the chosen item's name, price
// and button stand right of it; the camera then draws into a landscape picture of the
// carousel's own shape, at the same world units per canvas unit as the portrait one, and
// at the size it has on the screen, so it is shown unscaled.
constexpr Vec2 kWideCarouselAt{-300, 0};
constexpr Vec2 kWideCarouselSize{1000, 900};
constexpr float kWideShopRightX = 460;
constexpr Vec2 kWideShopHintAt{kWideCarouselAt.x, 280};

// The carousel's picture and its camera in an arrangement: stacked the portrait strip
// across the middle of the screen, side by side the landscape one over the left part.
void arrangeCarousel(Scene& scene, RawImage& view) {
  ShopCamera* shopCamera = scene.findComponent<ShopCamera>(true);
  Camera* cam = shopCamera ? shopCamera->sceneObject().getComponent<Camera>() : nullptr;
  if (!cam || !cam->targetTexture) return;
  view.texture = cam->targetTexture->image;
  RectTransform* rect = view.sceneObject().getComponent<RectTransform>();
  struct Look {
    float halfHeight;
    Vec2 playArea;
  };
  const std::shared_ptr<RenderTexture> portrait = cam->targetTexture;
  const Look stacked{cam->orthographicSize, cam->playArea};
  const Vec2 stackedSize{static_cast<float>(portrait->width), static_cast<float>(portrait->height)};
  const Look side{kWideCarouselSize.y / 200, kWideCarouselSize};
  arrangement(scene).whenArranged.connect(view, [shop = Ref<ShopCamera>(shopCamera), cam = Ref<Camera>(cam),
                                                 view = Ref<RawImage>(&view), rect = Ref<RectTransform>(rect), portrait,
                                                 stacked, stackedSize, side](Arrangement a) {
    if (!shop || !cam || !view || !rect) return;
    const bool wide = a == Arrangement::sideBySide;
    const Look& look = wide ? side : stacked;
    cam->orthographicSize = look.halfHeight;
    cam->playArea = look.playArea;
    // The camera stays where it is, so the carousel's centre, where an item settles, is the
    // middle of either picture.
    rect->anchorMin = Vec2{0.5f, 0.5f};
    rect->anchorMax = Vec2{0.5f, 0.5f};
    rect->sizeDelta = wide ? kWideCarouselSize : stackedSize;
    rect->anchoredPosition = wide ? kWideCarouselAt : Vec2{0, 0};
    shop->sizedTo = wide ? view : Ref<RawImage>{};
    if (wide) {
      shop->fitPicture();
    } else {
      cam->targetTexture = portrait;
      view->texture = portrait->image;
    }
  });
}

}  // namespace

// The shop screen over the shop camera's picture of the carousel (which stands at the
// reference centre, 640 units up).
ShopGUI& buildShopScreen(Scene& scene, GUIManager& manager) {
  SceneObject& root = screen(scene, "ShopGUI", DrawOrder::kShop);
  image(stretched(root, "Background").sceneObject(), "", kBackground);
  arrangeCarousel(scene, stretched(root, "Carousel").sceneObject().addComponent<RawImage>());
  ShopGUI& gui = root.addComponent<ShopGUI>();

  sideBySide(scene, label(root, "Title", fromCentre({360, 1196}), {360, 70}, "Shop", kTitleSize, kTextColor, true),
             {0, kWideTopBarY});
  Button& back = roundButton(root, "ShopBackButton", fromCentre({kPauseX, kTopBarY}), kSmallRoundButton, "icon_back",
                             call(gui, &ShopGUI::OnBackButtonClick));
  back.cancel = true;
  sideBySide(scene, back, {kWidePauseX, kWideTopBarY});
  RectTransform& balanceRect = widget(root, "Balance", fromCentre({600, kTopBarY}), {200, 64});
  sideBySide(scene, balanceRect, {kWideRefreshX - 40, kWideTopBarY});
  SceneObject& balance = balanceRect.sceneObject();
  image(widget(balance, "Coin", {-60, 0}, {56, 56}).sceneObject(), "coin").raycastTarget = false;
  gui.specialPointsText = &label(balance, "SpecialPointsText", {24, 0}, {120, 56}, "0", kLabelSize, kAccent, true);
  sideBySide(scene,
             label(root, "Hint", fromCentre({360, 940}), {600, 40}, "Swipe to see more", kCaptionSize, kMutedText),
             kWideShopHintAt);

  gui.selectedItemText = &label(root, "SelectedItemText", fromCentre({360, 400}), {640, 70}, "", kTitleSize, kTextColor,
                                true);
  sideBySide(scene, *gui.selectedItemText.get(), {kWideShopRightX, 110});
  RectTransform& priceRect = widget(root, "Price", fromCentre({360, 322}), {240, 64});
  sideBySide(scene, priceRect, {kWideShopRightX, 30});
  SceneObject& price = priceRect.sceneObject();
  Image& coin = image(widget(price, "Coin", {-50, 0}, {52, 52}).sceneObject(), "coin");
  coin.raycastTarget = false;
  gui.bottomSpecialPointImage = &coin;
  gui.selectedItemPriceText = &label(price, "SelectedItemPriceText", {30, 0}, {120, 56}, "", kLabelSize, kAccent, true);
  Button& unlock = pillButton(root, "ShopUnlockButton", fromCentre({360, 196}), "pill_button_orange", "icon_lock",
                              "Unlock", kDarkText, call(gui, &ShopGUI::onUnlockButtonClick));
  Button& use = pillButton(root, "ShopPlayButton", fromCentre({360, 196}), "pill_button_green", "icon_check",
                           ShopGUI::kUseLabel, kWhite, call(gui, &ShopGUI::onPlayButtonClick));
  for (Button* b : {&unlock, &use}) sideBySide(scene, *b, {kWideShopRightX, -100});
  gui.unlockButton = &unlock.sceneObject();
  gui.playButton = &use.sceneObject();
  gui.playButtonText = use.sceneObject().getComponentInChildren<Text>(true);
  gui.messageText = &label(root, "ShopMessage", fromCentre({360, 100}), {640, 48}, "", kCaptionSize, kAccent);
  sideBySide(scene, *gui.messageText.get(), {kWideShopRightX, -200});
  gui.showMainMenu.connect([ref = Ref<GUIManager>(&manager)] {
    if (GUIManager* m = ref.get()) m->ShowMainMenuGUI();
  });
  root.setActive(false);
  return gui;
}

}  // namespace tamrix
