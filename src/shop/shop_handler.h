#pragma once
// ShopHandler: the catalogue, its stored state and unlocking, and the carousel's per-frame
// step (moving the row, selecting the item nearest the centre, snapping it there and
// showing it enlarged).
//
// Stored: "BOUGHTITEMS" (every bought name followed by ",", in purchase order) and
// "SHOPITEMTOUSE" (the chosen name). An unlock writes the bought list and the special
// points in the same frame, so they reach the disk in one write: both or neither.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "session/stored_keys.h"

namespace tamrix {

class ShopItem;
class ShopGUI;

class ShopHandler : public ComponentOf<ShopHandler, SceneSingleton<ShopHandler>> {
 public:
  static constexpr float kPixelsPerWorldUnit = 50;  // pointer pixels per unit of row motion
  static constexpr float kEnlargement = 3;
  static constexpr float kSnapRate = 10;  // fraction of the offset per second

  Ref<ShopItem> selectedItem;
  Ref<ShopItem> shopItemToUse;
  Ref<ShopGUI> shopGUI;  // set by the scene

  void start() override;
  void lateUpdate() override;
  void remap(const CloneMap& map) override;

  std::vector<ShopItem*> GetShopItems() const;
  void SpawnShopItems(const std::vector<ShopItem*>& items);
  static std::vector<std::string> GetBoughtItemsNames();
  // The exact name is one of the bought list's entries (never a part of one).
  static bool isBought(const std::string& name);
  // Records the purchase and takes the price, once: false, and nothing changed, when the
  // balance is below the price. A name already recorded is not charged again.
  bool UnlockShopItem(ShopItem& item);
  // Chooses and stores the item to use, and draws the blocks in its skin; a locked or
  // missing item is refused.
  bool SetShopItemToUse(ShopItem* shopItem);
  void GetShopItemToUseFromPrefs();
  // The cheapest locked item (the first of equal prices); none once every item is unlocked.
  ShopItem* nextSkinToUnlock() const;
  void Activate();
  void Deactivate();
  bool isOpen() const { return open_; }

  // The carousel.
  void resizeAllItems();
  ShopItem* getNearestItem() const;
  void moveNearestItemToCenter();
  void enlargeSelectedItem();
  // Keys and the gamepad: the neighbouring item that way (delta -1 or +1) becomes the
  // nearest at once and the snap glides it to the centre. False at either end or closed.
  bool stepSelection(int delta);
  Vec3 centerScreen() const { return centerScreen_; }
  const std::vector<Ref<ShopItem>>& shopItems() const { return shopItems_; }

 private:
  // Selects the item in use, moved to the middle of the carousel at once (a locked or
  // missing one leaves the selection as it is).
  void showItemInUse();
  void computeCenterScreen();
  void moveContainer(float dx);
  void moveCarousel();
  // The previews of the items in view get their picture at once; with oneMore, also the
  // nearest other one still without, so every preview is ready a few frames after opening.
  void composePreviews(bool oneMore);

  std::vector<Ref<ShopItem>> shopItems_;
  Vec3 centerScreen_;
  bool open_ = false;
  bool justOpened_ = false;  // the opening frame composes only what it shows
  std::string boughtItemsPrefsName = StoredKeys::kBoughtItems;
  std::string shopItemToUsePrefsName = StoredKeys::kShopItemToUse;
};

}  // namespace tamrix
