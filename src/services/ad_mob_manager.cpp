// CAdMobManager. Sections: lifecycle · requests · banner · interstitials and their closed
// handlers · the stored show time.
#include "services/ad_mob_manager.h"

#include "platform/log/log.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "services/stored_double.h"
#include "session/stored_keys.h"

namespace tamrix {
namespace {

// The slot's closed handler, reached through the live manager. With none (the scene is
// going), the ad that closed is still released and its slot left for the next manager.
void subscribeClosed(AdSlot<InterstitialAd>& slot, const std::shared_ptr<InterstitialAd>& ad,
                     void (CAdMobManager::*handler)(InterstitialAd*)) {
  std::weak_ptr<InterstitialAd> weak = ad;
  ad->closed.subscribe([&slot, weak, handler] {
    std::shared_ptr<InterstitialAd> closed = weak.lock();
    if (CAdMobManager* m = CAdMobManager::s_oAdMobManager.get()) {
      (m->*handler)(closed.get());
    } else if (closed) {
      if (slot.ad == closed)
        slot.replace(nullptr);
      else
        closed->destroy();
    }
  });
}

// A load's answer ends the slot's loading state, if the slot still holds that ad.
template <class Ad>
void trackLoad(AdSlot<Ad>& slot, const std::shared_ptr<Ad>& ad) {
  std::weak_ptr<Ad> weak = ad;
  auto done = [&slot, weak] {
    if (slot.ad && slot.ad == weak.lock()) slot.loading = false;
  };
  ad->loaded.subscribe(done);
  ad->failedToLoad.subscribe([done](const std::string&) { done(); });
}

// On screen or still loading: such a slot is left as it is.
bool busy(const AdSlot<InterstitialAd>& s) { return s.ad && (s.loading || s.ad->isShowing()); }
bool busy(const AdSlot<BannerAd>& s) { return s.ad && (s.loading || s.ad->isVisible()); }

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

void CAdMobManager::DestroyAllAds() {
  s_oBannerView.replace(nullptr);
  s_oInterstitial.replace(nullptr);
  s_oInterstitial111.replace(nullptr);
  s_oInterstitial222.replace(nullptr);
}

void CAdMobManager::awake() { s_oAdMobManager = this; }

void CAdMobManager::start() {
  RequestBanner();
  RequestInterstitial();
  RequestInterstitial111();
}

void CAdMobManager::onDestroy() {
  if (s_oAdMobManager == this) s_oAdMobManager.reset();
}

bool CAdMobManager::AdsEnabled() const { return Settings::get(adsEnabledPrefString, 1) == 1; }

void CAdMobManager::AdsEnabled(bool enabled) {
  if (enabled)
    Settings::set(adsEnabledPrefString, 1);
  else
    DisableAds();
}

// --- requests -------------------------------------------------------------------------------

void CAdMobManager::initADS() {
  RequestBanner();
  RequestInterstitial();
  RequestInterstitial111();
}

AdRequest CAdMobManager::CreateAdRequest() {
  AdRequest r;
  r.testDevices = {kSimulatorDevice, kTestDevice1, kTestDevice2};
  r.keywords = {"game"};
  r.childDirected = false;
  r.extras["color_bg"] = "9B30FF";
  return r;
}

bool CAdMobManager::adsAllowedByScore() { return Settings::get(StoredKeys::kHighScore, 0) > kAdsScoreGate; }

void CAdMobManager::RequestBanner() {
  if (!AdsEnabled() || busy(s_oBannerView)) return;
  std::shared_ptr<BannerAd> banner = Services::ads().createBanner(BannerID, AdPosition::Bottom);
  if (!banner) return;
  // A loaded banner shows itself: below the score gate it must come up hidden.
  if (!adsAllowedByScore()) banner->hide();
  s_oBannerView.replace(banner);
  trackLoad(s_oBannerView, banner);
  banner->load(CreateAdRequest());
}

CAdMobManager::SlotInfo CAdMobManager::slotInfo(int slotIndex) {
  switch (slotIndex) {
    case 0:
      return {&s_oInterstitial, &CAdMobManager::RequestInterstitial};
    case 1:
      return {&s_oInterstitial111, &CAdMobManager::RequestInterstitial111};
    default:
      return {&s_oInterstitial222, &CAdMobManager::RequestInterstitial222};
  }
}

void CAdMobManager::requestInterstitial(Slot& slot, const std::string& unitId, int slotIndex) {
  if (busy(slot)) return;
  std::shared_ptr<InterstitialAd> ad = Services::ads().createInterstitial(unitId);
  if (!ad) return;
  slot.replace(ad);
  trackLoad(slot, ad);
  static constexpr void (CAdMobManager::*kHandlers[3])(
      InterstitialAd*) = {&CAdMobManager::InterstitialHandleOnAdClosed, &CAdMobManager::InterstitialHandleOnAdClosed111,
                          &CAdMobManager::InterstitialHandleOnAdClosed222};
  subscribeClosed(slot, ad, kHandlers[slotIndex]);
  ad->load(CreateAdRequest());
}

void CAdMobManager::RequestInterstitial() { requestInterstitial(s_oInterstitial, InterstitialID, 0); }
void CAdMobManager::RequestInterstitial111() { requestInterstitial(s_oInterstitial111, kInterstitialUnit111, 1); }
void CAdMobManager::RequestInterstitial222() { requestInterstitial(s_oInterstitial222, kInterstitialUnit222, 2); }

void CAdMobManager::InitRewardedVideo() { rewardBasedVideo = Services::ads().rewardedVideo(); }

void CAdMobManager::RequestRewardBasedVideo() {
  if (!rewardBasedVideo) InitRewardedVideo();
  if (rewardBasedVideo) rewardBasedVideo->load(CreateAdRequest(), VedioID);
}

void CAdMobManager::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->isLoaded())
    rewardBasedVideo->show();
  else
    logLine("Reward based video ad is not ready yet");
}

// --- banner ---------------------------------------------------------------------------------

void CAdMobManager::showBanner() {
  if (!AdsEnabled() || !adsAllowedByScore()) return;
  // A banner whose load failed is requested again rather than shown empty.
  if (s_oBannerView && (s_oBannerView.loading || s_oBannerView->isLoaded()))
    s_oBannerView->show();
  else
    RequestBanner();
}

// Hiding is always safe, so it does not look at the flag: a banner never stays up once ads
// are switched off.
void CAdMobManager::hideBanner() {
  if (s_oBannerView) s_oBannerView->hide();
}

void CAdMobManager::DisableAds() {
  hideBanner();
  Settings::set(adsEnabledPrefString, 0);
}

// --- interstitials --------------------------------------------------------------------------

void CAdMobManager::showInterstitial() {
  if (!adsAllowedByScore()) return;
  bool shown = false;
  if (IsActionAvailable(kShowAdAction, kInterstitialSpacingSeconds)) {
    for (int i = 0; i < 3 && !shown; ++i) {
      Slot& slot = *slotInfo(i).slot;
      if (!slot.isLoaded()) continue;
      slot->show();
      shown = slot->isShowing();  // the provider may refuse
    }
  }
  refillInterstitials();
  if (shown) SetActionTime(kShowAdAction);
}

void CAdMobManager::refillInterstitials(int skip) {
  for (int i = 0; i < 3; ++i) {
    if (i == skip) continue;
    const SlotInfo s = slotInfo(i);
    if (!s.slot->isLoaded()) (this->*s.request)();
  }
}

void CAdMobManager::onInterstitialClosed(int slotIndex, InterstitialAd* sender) {
  const SlotInfo s = slotInfo(slotIndex);
  if (s.slot->ad.get() == sender) {
    s.slot->replace(nullptr);
  } else if (sender) {
    sender->destroy();  // an ad no slot holds any more: released, the slot's own stays
  }
  (this->*s.request)();
  refillInterstitials(slotIndex);
}

void CAdMobManager::InterstitialHandleOnAdClosed(InterstitialAd* sender) { onInterstitialClosed(0, sender); }
void CAdMobManager::InterstitialHandleOnAdClosed111(InterstitialAd* sender) { onInterstitialClosed(1, sender); }
void CAdMobManager::InterstitialHandleOnAdClosed222(InterstitialAd* sender) { onInterstitialClosed(2, sender); }

// --- the stored show time -------------------------------------------------------------------

bool CAdMobManager::IsActionAvailable(const std::string& action, int time) {
  if (!Settings::has(action + StoredKeys::kActionTimeSuffix)) {
    SetActionTime(action);  // the first request after installation starts the clock
    return true;
  }
  const double elapsed = GetCurrentTime() - GetActionTime(action);
  return TruncateToInt32(elapsed) >= time;
}

void CAdMobManager::SetActionTime(const std::string& action) {
  SetDouble(action + StoredKeys::kActionTimeSuffix, GetCurrentTime());
}

double CAdMobManager::GetActionTime(const std::string& action) {
  return GetDouble(action + StoredKeys::kActionTimeSuffix, 0);
}

double CAdMobManager::GetCurrentTime() { return LocalClockSeconds(); }

void CAdMobManager::SetDouble(const std::string& key, double value) { Settings::set(key, DoubleToString(value)); }

double CAdMobManager::GetDouble(const std::string& key, double defaultValue) {
  return StringToDouble(Settings::get(key, DoubleToString(defaultValue)));
}

std::string CAdMobManager::DoubleToString(double target) { return DoubleToText(target); }

double CAdMobManager::StringToDouble(const std::string& target) { return TextToDouble(target); }

}  // namespace tamrix
