/*
 * Keeps the shop screen in step by polling: update reads the selected item from ShopHandler and
 * the coins from ScoreHandler, and writes what differs into the widgets. Clicks go the other way,
 * to the item's Buy or to ShopHandler, and a later update shows the result. The only state kept
 * here is the item the missing-coins message was written for.
 */
#include "shop/shop_gui.h"

#include <string>

#include "flow/score_handler.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"

namespace tamrix {
namespace {

void show(const Ref<SceneObject>& o, bool visible) {
  if (SceneObject* s = o.get(); s && s->activeSelf() != visible) s->setActive(visible);
}

// Writes only on a change, so calling it every frame leaves an unchanged widget alone.
void setText(const Ref<Text>& t, const std::string& value) {
  if (Text* text = t.get(); text && text->text != value) text->text = value;
}

}  // namespace

void ShopGUI::remap(const CloneMap& map) {
  map.remap(selectedItemText, selectedItemPriceText, specialPointsText, unlockButton, playButton,
            bottomSpecialPointImage, playButtonText, messageText, messageFor_);
}

std::string ShopGUI::missingCoinsText(int missing) {
  return "You need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
}

// Shown from a click, the screen's first update comes only next frame: refresh now, so
// its first drawn frame already shows the selected item.
void ShopGUI::onEnable() {
  setText(messageText, "");
  messageFor_ = nullptr;
  update();
}

void ShopGUI::start() {
  // update returns early while no item is selected, so both controls must be hidden before it
  // runs.
  show(unlockButton, false);
  show(playButton, false);
  update();
}

void ShopGUI::update() {
  const ShopHandler* shop = ShopHandler::instance.get();
  const ShopItem* item = shop ? shop->selectedItem.get() : nullptr;
  const ScoreHandler* scores = ScoreHandler::instance.get();
  if (scores) setText(specialPointsText, std::to_string(scores->specialPoints));
  if (!item) return;
  if (messageFor_.get() != item && messageText && !messageText->text.empty()) {
    setText(messageText, "");
    messageFor_ = nullptr;
  }
  setText(selectedItemText, item->sceneObject().name());
  setText(selectedItemPriceText, std::to_string(item->price));
  Image* coin = bottomSpecialPointImage.get();
  Text* price = selectedItemPriceText.get();
  if (!item->unlocked) {
    // The price is switched only when the coin image is, so the two must start out alike.
    if (coin && !coin->enabled()) {
      coin->setEnabled(true);
      if (price) price->setEnabled(true);
    }
    show(playButton, false);
    show(unlockButton, true);
  } else {
    if (coin && coin->enabled()) {
      coin->setEnabled(false);
      if (price) price->setEnabled(false);
    }
    show(unlockButton, false);
    show(playButton, true);
    setText(playButtonText, item == shop->shopItemToUse.get() ? kInUseLabel : kUseLabel);
  }
}

void ShopGUI::onUnlockButtonClick() {
  ShopHandler* shop = ShopHandler::instance.get();
  ShopItem* item = shop ? shop->selectedItem.get() : nullptr;
  const ScoreHandler* scores = ScoreHandler::instance.get();
  if (!item || !scores) return;
  // Coins equal to the price are enough. With 38 coins and a price of 50 the message asks for 12
  // more.
  if (scores->specialPoints < item->price) {
    setText(messageText, missingCoinsText(item->price - scores->specialPoints));
    messageFor_ = item;
    return;
  }
  item->Buy();
}

void ShopGUI::onPlayButtonClick() {
  showMainMenu.emit();
  ShopHandler* shop = ShopHandler::instance.get();
  if (!shop) return;
  shop->Deactivate();
  // Deactivate leaves selectedItem as it was, so it can still be read here; a null or locked one
  // is refused.
  shop->SetShopItemToUse(shop->selectedItem.get());
}

void ShopGUI::OnBackButtonClick() {
  showMainMenu.emit();
  if (ShopHandler* shop = ShopHandler::instance.get()) shop->Deactivate();
}

}  // namespace tamrix
