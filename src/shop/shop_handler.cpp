// Sections: set-up · stored state and unlocking · opening and closing · carousel.
#include "shop/shop_handler.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "board/authoring_check.h"
#include "board/block_sprites.h"
#include "board/skin_preview.h"
#include "flow/score_handler.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "session/draw_order.h"
#include "shop/scroll_handler.h"
#include "shop/shop_camera.h"
#include "shop/shop_gui.h"
#include "shop/shop_item.h"
#include "shop/shop_item_container.h"

namespace tamrix {
namespace {

constexpr float kItemGap = 1.0f;       // world units between neighbours' edges
constexpr float kFarAway = 100000.0f;  // getNearestItem's starting distance
constexpr float kScaleTolerance = 1e-4f;

// World width at the item's present scale, so an enlarged item measures wider; a mirrored one
// still gets a positive width.
float itemWidth(const ShopItem& item) {
  const SpriteRenderer* r = item.sprite.get();
  if (!r || !r->sprite) return 0;
  return r->sprite->worldSize().x * std::fabs(item.transform().lossyScale().x);
}

// Returns the goal itself once it is within maxStep, so it never overshoots: towards 10 with a
// step of 3, 0 becomes 3 and 8 becomes 10.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float len = d.length();
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}

bool sameScale(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) < kScaleTolerance && std::fabs(a.y - b.y) < kScaleTolerance &&
         std::fabs(a.z - b.z) < kScaleTolerance;
}

// The bought list and the item in use are both stored by name, so a name is an item's identity and
// must stay unambiguous.
void checkCatalogue(const std::vector<ShopItem*>& items) {
  std::set<std::string> names;
  for (const ShopItem* item : items) {
    const std::string& name = item->sceneObject().name();
    authoringCheck(!name.empty(), "a shop item has an empty name: give every item a title");
    authoringCheck(name.find(',') == std::string::npos,
                   "shop item \"" + name + "\" has a ',' in its name: the bought list separates names with it");
    authoringCheck(names.insert(name).second, "two shop items are named \"" + name + "\": names must be unique");
    authoringCheck(item->price >= 0, "shop item \"" + name + "\" has a negative price");
  }
}

}  // namespace

// --- set-up --------------------------------------------------------------------------

void ShopHandler::remap(const CloneMap& map) { map.remap(selectedItem, shopItemToUse, shopGUI); }

// The order matters: showItemInUse at the end needs the item read from the store, the row in
// shopItems_, the view's centre and the laid-out positions.
void ShopHandler::start() {
  GetShopItemToUseFromPrefs();
  const std::vector<ShopItem*> items = GetShopItems();
  checkCatalogue(items);
  shopItems_.assign(items.begin(), items.end());
  Input::setMultiTouchEnabled(false);  // only the first touch counts, in the shop and in play
  computeCenterScreen();
  SpawnShopItems(items);
  selectedItem = items.empty() ? nullptr : items.front();
  showItemInUse();
}

// Shifts the whole row until the item in use is at the centre: with the centre at x 0 and the item
// at 7.5, the container moves by -7.5. A locked item, or one not in the row, changes nothing.
void ShopHandler::showItemInUse() {
  ShopItem* use = shopItemToUse.get();
  // The items decide their lock in their own start, which may come after this one.
  const bool usable = use && (use->unlocked || use->unlockedByDefault || isBought(use->sceneObject().name())) &&
                      std::find_if(shopItems_.begin(), shopItems_.end(),
                                   [use](const Ref<ShopItem>& r) { return r.get() == use; }) != shopItems_.end();
  if (!usable || use == selectedItem.get()) return;
  resizeAllItems();
  moveContainer(centerScreen_.x - use->transform().position().x);
  selectedItem = use;
}

// The cheapest item still locked, or null when there is none. The strict comparison gives a tie to
// the earlier one in the row: of 50, 30 and 30, the first 30.
ShopItem* ShopHandler::nextSkinToUnlock() const {
  ShopItem* next = nullptr;
  for (const auto& ref : shopItems_)
    if (ShopItem* item = ref.get(); item && !item->unlocked && (!next || item->price < next->price)) next = item;
  return next;
}

std::vector<ShopItem*> ShopHandler::GetShopItems() const {
  std::vector<ShopItem*> items;
  if (Scene* scene = sceneObject().scene()) items = scene->findComponents<ShopItem>();
  std::stable_sort(items.begin(), items.end(), [](const ShopItem* a, const ShopItem* b) {
    return a->sceneObject().siblingIndex() < b->sceneObject().siblingIndex();
  });
  return items;
}

// Centres are half of each neighbour's width plus the gap apart: widths 2 and 3 give 1 + 1.5 + 1 =
// 3.5. The first item sits at the container's position.
void ShopHandler::SpawnShopItems(const std::vector<ShopItem*>& items) {
  const ShopItemContainer* container = ShopItemContainer::instance.get();
  Vec3 p = container ? container->transform().position() : Vec3{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) p.x += itemWidth(*items[i - 1]) * 0.5f + itemWidth(*items[i]) * 0.5f + kItemGap;
    items[i]->transform().setPosition(p);
  }
}

void ShopHandler::computeCenterScreen() {
  // The centre of the shop camera's own view (its position counted once).
  const ShopCamera* shopCamera = ShopCamera::instance.get();
  const Camera* cam = shopCamera ? shopCamera->currentCamera.get() : nullptr;
  const ShopItemContainer* container = ShopItemContainer::instance.get();
  const float z = container ? container->transform().position().z : 0;
  if (!cam) {
    centerScreen_ = container ? container->transform().position() : Vec3{};
    return;
  }
  const Vec2 size = cam->screenSize();
  const Vec2 half{static_cast<float>(static_cast<int>(size.x) / 2), static_cast<float>(static_cast<int>(size.y) / 2)};
  const Vec3 world = cam->screenToWorld(half);
  // The depth is the row's, not the camera's, so that getNearestItem's distance does not count the
  // space between them.
  centerScreen_ = {world.x, world.y, z};
}

// --- stored state and unlocking ----------------------------------------------------------

std::vector<std::string> ShopHandler::GetBoughtItemsNames() {
  // The piece after the last comma is kept too, so "A,B," gives A, B and an empty name; isBought
  // turns an empty name away before it can match that piece.
  const std::string stored = Settings::get(StoredKeys::kBoughtItems, "");
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = stored.find(',', start);
    parts.push_back(stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool ShopHandler::isBought(const std::string& name) {
  if (name.empty()) return false;
  const auto names = GetBoughtItemsNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Returns false with nothing changed when the coins fall short; exactly the price is enough. It
// leaves item.unlocked alone, so the caller has to act on the result.
bool ShopHandler::UnlockShopItem(ShopItem& item) {
  const std::string& name = item.sceneObject().name();
  if (isBought(name)) return true;  // recorded before: it is the player's, at no new cost
  ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores || scores->specialPoints < item.price) return false;
  // The closing comma lets the next name follow directly. The key must be the one
  // GetBoughtItemsNames reads, or isBought would miss the purchase.
  Settings::set(boughtItemsPrefsName, Settings::get(boughtItemsPrefsName, "") + name + ",");
  scores->removeSpecialPoints(item.price);
  return true;
}

bool ShopHandler::SetShopItemToUse(ShopItem* shopItem) {
  if (!shopItem || !shopItem->unlocked) return false;
  shopItemToUse = shopItem;
  Settings::set(shopItemToUsePrefsName, shopItem->sceneObject().name());
  BlockSkins::use(shopItem->skin);
  return true;
}

void ShopHandler::GetShopItemToUseFromPrefs() {
  const ShopItemContainer* container = ShopItemContainer::instance.get();
  std::string fallback;
  if (container) {
    const auto children = container->sceneObject().children();
    if (!children.empty()) fallback = children.front()->name();
  }
  const std::string name = Settings::get(shopItemToUsePrefsName, fallback);
  shopItemToUse = nullptr;
  if (Scene* scene = sceneObject().scene())
    for (ShopItem* item : scene->findComponents<ShopItem>())
      if (item->sceneObject().name() == name) {
        shopItemToUse = item;
        break;
      }
  // The items decide their lock in their own start, later this frame: ask the store.
  const ShopItem* use = shopItemToUse.get();
  const bool usable = use && (use->unlockedByDefault || isBought(name));
  // An item neither unlocked by default nor bought stays in shopItemToUse, but the blocks get the
  // default skin, as they do when no item bears the stored name.
  BlockSkins::use(usable ? use->skin : std::string(BlockSkins::kDefault));
}

// --- opening and closing -----------------------------------------------------------------

void ShopHandler::Activate() {
  open_ = true;
  showItemInUse();  // the carousel opens on the skin in use, wherever it was left
  // Made on first opening, not at start-up: the ones in view now, the others in the frames
  // after, so the opening frame stays short.
  composePreviews(false);
  // Makes the first lateUpdate skip the extra preview outside the view; later frames add one each
  // until none is left.
  justOpened_ = true;
  // Comes after showItemInUse, because the screen refreshes as it is enabled and reads
  // selectedItem then.
  if (ShopGUI* gui = shopGUI.get()) gui->sceneObject().setActive(true);
  if (ShopCamera* cam = ShopCamera::instance.get()) cam->CameraActive(true);
  if (ScrollHandler* scroll = ScrollHandler::instance.get()) scroll->setEnabled(true);
}

// Clearing open_ also stops lateUpdate and stepSelection. selectedItem must survive this call,
// since ShopGUI::onPlayButtonClick reads it afterwards.
void ShopHandler::Deactivate() {
  open_ = false;
  if (ShopCamera* cam = ShopCamera::instance.get()) cam->CameraActive(false);
  if (ScrollHandler* scroll = ScrollHandler::instance.get()) {
    scroll->setEnabled(false);
    // A glide cut short by closing must not carry on when the shop opens again.
    scroll->scrollPower = 0;
    scroll->positionVariation = 0;
    scroll->isScrolling = false;
  }
  if (ShopGUI* gui = shopGUI.get()) gui->sceneObject().setActive(false);
}

// --- carousel ------------------------------------------------------------------------

void ShopHandler::lateUpdate() {
  // Only while open: a closed shop must not follow the game's drags.
  if (!open_ || shopItems_.empty()) return;
  moveCarousel();
  composePreviews(!justOpened_);
  justOpened_ = false;
}

// Composes the missing previews whose items overlap the view and, with oneMore, the one nearest
// the centre outside it. Overlap is judged by edges: in a view from -5 to 5, an item 2 wide at x
// 5.8 reaches in to 4.8 and counts.
void ShopHandler::composePreviews(bool oneMore) {
  const ShopCamera* shopCamera = ShopCamera::instance.get();
  const Camera* cam = shopCamera ? shopCamera->currentCamera.get() : nullptr;
  const RectF view = cam ? cam->worldViewport() : RectF{};
  const ShopItem* next = nullptr;
  float nextDistance = kFarAway;
  for (const auto& ref : shopItems_) {
    const ShopItem* item = ref.get();
    if (!item || SkinPreviews::composed(item->skin)) continue;
    const float x = item->transform().position().x, half = itemWidth(*item) * 0.5f;
    // Without a camera every item counts as in view.
    if (!cam || (x + half >= view.x && x - half <= view.x + view.w)) {
      SkinPreviews::compose(item->skin);
    } else if (const float d = std::fabs(x - centerScreen_.x); oneMore && d < nextDistance) {
      next = item;
      nextDistance = d;
    }
  }
  if (next) SkinPreviews::compose(next->skin);
}

// While the pointer is held the row follows it; after the release it glides on scrollPower, which
// ScrollHandler wears down; at 0 the nearest item is selected, drawn to the centre and enlarged. A
// new press first gives the items their own size back.
void ShopHandler::moveCarousel() {
  ScrollHandler* scroll = ScrollHandler::instance.get();
  if (!scroll) return;
  const Pointer pointer = Input::pointer();
  if (pointer.pressedThisFrame) resizeAllItems();
  if (pointer.held) {
    moveContainer(scroll->positionVariation / kPixelsPerWorldUnit);
    return;
  }
  ShopItem* nearest = getNearestItem();
  // The glide ends once the first or last item is nearest, so the row does not coast off its end.
  if (nearest && (nearest == shopItems_.front().get() || nearest == shopItems_.back().get())) scroll->scrollPower = 0;
  moveContainer(scroll->scrollPower / kPixelsPerWorldUnit);
  if (scroll->scrollPower == 0 && nearest) {
    selectedItem = nearest;
    moveNearestItemToCenter();
    enlargeSelectedItem();
  }
}

// Selects a neighbour and pushes the row towards it; moveCarousel finishes the move in later
// frames. Only the sign of delta counts: 5 goes one item on, 0 or less one back. Returns false
// with nothing moved at an end of the row.
bool ShopHandler::stepSelection(int delta) {
  if (!open_ || shopItems_.empty()) return false;
  const ShopItem* from = selectedItem ? selectedItem.get() : getNearestItem();
  std::size_t at = 0;
  while (at < shopItems_.size() && shopItems_[at].get() != from) ++at;
  if (at == shopItems_.size()) return false;
  // Signed, so that one before index 0 is -1 and fails the range check instead of wrapping round.
  const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(at) + (delta > 0 ? 1 : -1);
  if (to < 0 || to >= static_cast<std::ptrdiff_t>(shopItems_.size())) return false;
  ShopItem* target = shopItems_[static_cast<std::size_t>(to)].get();
  if (!target) return false;
  if (ScrollHandler* scroll = ScrollHandler::instance.get()) scroll->scrollPower = 0;
  resizeAllItems();
  // Past the midpoint between the two, so the target is the nearest; the snap does the rest.
  moveContainer((centerScreen_.x - target->transform().position().x) * 0.6f);
  // From a centred item to one 4 units to its right, the row moves 2.4 left: the target is then
  // 1.6 from the centre and the old item 2.4, so moveCarousel picks the target too.
  selectedItem = target;
  return true;
}

// Adds a world distance to a local position; the two agree only while the container's parent is
// neither scaled nor rotated.
void ShopHandler::moveContainer(float dx) {
  ShopItemContainer* container = ShopItemContainer::instance.get();
  if (!container || dx == 0) return;
  Vec3 p = container->transform().localPosition();
  p.x += dx;
  container->transform().setLocalPosition(p);
}

void ShopHandler::resizeAllItems() {
  for (const auto& ref : shopItems_)
    if (ShopItem* item = ref.get()) {
      item->transform().setLocalScale(item->originalScale);
      if (SpriteRenderer* r = item->sprite.get(); r && r->sortingOrder != DrawOrder::kShopItem)
        r->sortingOrder = DrawOrder::kShopItem;
    }
}

ShopItem* ShopHandler::getNearestItem() const {
  float best = kFarAway;
  ShopItem* nearest = nullptr;
  for (const auto& ref : shopItems_) {
    ShopItem* item = ref.get();
    if (!item) continue;
    const float d = distance(item->transform().position(), centerScreen_);
    if (d < best) {
      best = d;
      nearest = item;
    }
  }
  return nearest;
}

void ShopHandler::moveNearestItemToCenter() {
  const ShopItem* nearest = getNearestItem();
  if (!nearest) return;
  const float dx = centerScreen_.x - nearest->transform().position().x;
  // A share of the distance left, so the row slows as it arrives: with kSnapRate * deltaTime at
  // 0.1, a gap of 2 closes by 0.2, then by 0.18. A share of 1 or more lands on the centre.
  const float step = std::fabs(dx) * kSnapRate * Time::deltaTime();
  for (const auto& ref : shopItems_)
    if (ShopItem* item = ref.get()) {
      const Vec3 p = item->transform().position();
      // The items share one shift and one step, so their spacing holds. They move themselves here;
      // the container stays.
      item->transform().setPosition(moveTowards(p, {p.x + dx, p.y, p.z}, step));
    }
}

void ShopHandler::enlargeSelectedItem() {
  ShopItem* item = selectedItem.get();
  // This runs on each frame at rest, so only an item at its original scale is enlarged; otherwise
  // the factor would compound, 1.2 becoming 1.44.
  if (!item || !sameScale(item->transform().localScale(), item->originalScale)) return;
  item->transform().setLocalScale(item->transform().localScale() * kEnlargement);
  if (SpriteRenderer* r = item->sprite.get()) r->sortingOrder = DrawOrder::kShopItemEnlarged;
}

}  // namespace tamrix
