#pragma once
// ShopGUI: the shop screen. Shows the selected item's name and price, the player's coins
// (the special points), and the unlock control for a locked item or the use control for an
// unlocked one ("In use" on the item already in use), plus a back control. An unlock the
// coins do not cover says how many are missing. Going back to the main menu is a hook the
// scene connects (the screens sit above the shop).
#include <functional>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/scene_graph/signal.h"

namespace tamrix {

class Image;
class SceneObject;
class ShopItem;
class Text;

class ShopGUI : public ComponentOf<ShopGUI, SceneSingleton<ShopGUI>> {
 public:
  static constexpr const char* kUseLabel = "Use";
  static constexpr const char* kInUseLabel = "In use";

  // "You need 12 more coins" (one coin: "coin").
  static std::string missingCoinsText(int missing);

  Ref<Text> selectedItemText;
  Ref<Text> selectedItemPriceText;
  Ref<Text> specialPointsText;
  Ref<SceneObject> unlockButton;
  Ref<SceneObject> playButton;
  Ref<Image> bottomSpecialPointImage;
  Ref<Text> playButtonText;  // the use control's label
  Ref<Text> messageText;     // what an unlock the coins do not cover says; empty otherwise
  Signal<> showMainMenu;     // GUIManager::ShowMainMenuGUI, connected by the scene

  void onEnable() override;
  void start() override;
  void update() override;
  void remap(const CloneMap& map) override;

  void OnBackButtonClick();
  void onUnlockButtonClick();
  void onPlayButtonClick();

 private:
  Ref<ShopItem> messageFor_;  // the item the message speaks of: another selected clears it
};

}  // namespace tamrix
