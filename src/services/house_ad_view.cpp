/*
 * Follows the ad state by polling: each lateUpdate compares the current banner and full-screen ads
 * with the ones drawn last and fills in a card only when the ad changed. Both draw from one
 * counter, so a banner followed by an interstitial shows two successive cards. Without the local
 * provider the cast gives null and both panels are hidden.
 */
#include "services/house_ad_view.h"

#include <iterator>

#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/local_ad_service.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_mob_manager.h"
#include "services/house_ad_cards.h"

namespace tamrix {
namespace {

LocalAdService* localAds() { return dynamic_cast<LocalAdService*>(&Services::ads()); }

void setActive(const Ref<SceneObject>& o, bool active) {
  if (o && o->activeSelf() != active) o->setActive(active);
}

void fill(const HouseAdCard& card, const char* text, const Ref<Text>& title, const Ref<Text>& body,
          const Ref<Image>& art) {
  if (title) title->text = card.title;
  if (body) body->text = text;
  if (art) art->sprite = Resources::loadSprite("ui", card.art);
}

const HouseAdCard& cardAt(int n) {
  constexpr int count = static_cast<int>(std::size(kHouseAdCards));
  // The second modulo keeps a negative n in range: with three cards, 4 gives 1 and -1 gives 2.
  return kHouseAdCards[((n % count) + count) % count];
}

}  // namespace

void HouseAdView::lateUpdate() {
  LocalAdService* local = localAds();
  const BannerAd* bannerAd = CAdMobManager::s_oBannerView.ad.get();
  const bool bannerUp = local && bannerAd && bannerAd->isVisible();
  if (bannerUp && bannerAd != bannerAd_) {
    const HouseAdCard& card = cardAt(cardsShown_++);
    fill(card, card.bannerLine, bannerTitle, bannerBody, bannerArt);
    bannerAd_ = bannerAd;
  }
  setActive(banner, bannerUp);

  const FullScreenAd* shown = local ? local->showing() : nullptr;
  if (shown && shown != fullScreenAd_) {
    const HouseAdCard& card = cardAt(cardsShown_++);
    fill(card, card.body, cardTitle, cardBody, cardArt);
  }
  // Stored even when null, so an ad that closes and later shows again gets a new card, unlike the
  // banner, which keeps its card through a hide.
  fullScreenAd_ = shown;
  setActive(interstitial, shown != nullptr);
}

void HouseAdView::remap(const CloneMap& map) {
  map.remap(banner, bannerTitle, bannerBody, bannerArt, interstitial, cardTitle, cardBody, cardArt);
}

void HouseAdView::OnCloseButtonClick() {
  if (LocalAdService* local = localAds()) local->closeShown();
  // Gone at once rather than at the next lateUpdate.
  setActive(interstitial, false);
}

}  // namespace tamrix
