#pragma once
// ShopGUI: the shop screen. Shows the selected item's name and price, the player's special
// points, and the unlock control for a locked item or the play control for an unlocked
// one, plus a back control. Going back to the main menu is a hook the scene connects (the
// screens sit above the shop).
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class Image;
class SceneObject;
class Text;

class ShopGUI : public ComponentOf<ShopGUI> {
 public:
  static inline Ref<ShopGUI> instance;

  Ref<Text> selectedItemText;
  Ref<Text> selectedItemPriceText;
  Ref<Text> specialPointsText;
  Ref<SceneObject> unlockButton;
  Ref<SceneObject> playButton;
  Ref<Image> bottomSpecialPointImage;
  std::function<void()> showMainMenu;  // GUIManager::ShowMainMenuGUI, connected by the scene

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void remap(const CloneMap& map) override;

  void OnBackButtonClick();
  void onUnlockButtonClick();
  void onPlayButtonClick();
};

}  // namespace tamrix
