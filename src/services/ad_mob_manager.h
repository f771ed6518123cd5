#pragma once
// CAdMobManager: loads and shows the ads through the installed ad service (Services::ads()):
// one bottom banner and three interstitial slots kept loaded side by side, plus the
// optional rewarded video. It alone decides whether an ad shows: never to a player whose
// stored best score is kAdsScoreGate or less, and an interstitial at most once every
// kInterstitialSpacingSeconds of local wall-clock time, across restarts.
//
// The handles are class-wide and outlive the scene; a scene load brings a new manager that
// takes them over. Replacing a handle destroys the ad it held, and a slot whose ad is on
// screen or still loading is never replaced, so no ad is orphaned. Ad events reach the
// manager through s_oAdMobManager, never a dead instance.
#include <memory>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/services/ad_service.h"
#include "session/stored_keys.h"

namespace tamrix {

// One class-wide ad handle and whether its load is still on its way.
template <class Ad>
struct AdSlot {
  std::shared_ptr<Ad> ad;
  bool loading = false;

  explicit operator bool() const { return ad != nullptr; }
  Ad* operator->() const { return ad.get(); }
  bool isLoaded() const { return ad && ad->isLoaded(); }
  // Destroys the ad held (if any) and keeps `next` instead.
  void replace(std::shared_ptr<Ad> next) {
    if (ad) ad->destroy();
    ad = std::move(next);
    loading = ad != nullptr;
  }
};

class CAdMobManager : public ComponentOf<CAdMobManager> {
 public:
  static constexpr int kAdsScoreGate = 200;  // ads only for a best score above this
  static constexpr int kInterstitialSpacingSeconds = 30;
  static constexpr const char* kShowAdAction = "show_ad";
  // Build settings: the second and third interstitial units and the test devices.
  static constexpr const char* kInterstitialUnit111 = "house-interstitial-2";
  static constexpr const char* kInterstitialUnit222 = "house-interstitial-3";
  static constexpr const char* kSimulatorDevice = "SIMULATOR";
  static constexpr const char* kTestDevice1 = "tamrix-test-device-1";
  static constexpr const char* kTestDevice2 = "tamrix-test-device-2";

  static inline Ref<CAdMobManager> s_oAdMobManager;
  static inline AdSlot<BannerAd> s_oBannerView;
  static inline AdSlot<InterstitialAd> s_oInterstitial;
  static inline AdSlot<InterstitialAd> s_oInterstitial111;
  static inline AdSlot<InterstitialAd> s_oInterstitial222;
  // Destroys every ad the slots hold (a fresh start of the application, in tests).
  static void DestroyAllAds();

  std::string BannerID;
  std::string InterstitialID;
  std::string VedioID;
  std::shared_ptr<RewardedAd> rewardBasedVideo;
  std::string adsEnabledPrefString = StoredKeys::kAdsEnabled;

  void awake() override;
  void start() override;  // the banner and the first two interstitial slots
  void onDestroy() override;

  bool AdsEnabled() const;
  void AdsEnabled(bool enabled);  // false hides the banner too

  void initADS();
  void RequestBanner();
  void RequestInterstitial();
  void RequestInterstitial111();
  void RequestInterstitial222();
  void InitRewardedVideo();
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();
  static AdRequest CreateAdRequest();

  void showBanner();
  void hideBanner();
  void DisableAds();
  void showInterstitial();

  // Each gets the ad that closed.
  void InterstitialHandleOnAdClosed(InterstitialAd* sender);
  void InterstitialHandleOnAdClosed111(InterstitialAd* sender);
  void InterstitialHandleOnAdClosed222(InterstitialAd* sender);

  bool IsActionAvailable(const std::string& action, int time);
  void SetActionTime(const std::string& action);
  double GetActionTime(const std::string& action);
  static double GetCurrentTime();
  static void SetDouble(const std::string& key, double value);
  static double GetDouble(const std::string& key, double defaultValue);
  static std::string DoubleToString(double target);
  static double StringToDouble(const std::string& target);

 private:
  using Slot = AdSlot<InterstitialAd>;
  using Request = void (CAdMobManager::*)();
  struct SlotInfo {
    Slot* slot;
    Request request;
  };
  static bool adsAllowedByScore();
  void requestInterstitial(Slot& slot, const std::string& unitId, int slotIndex);
  void onInterstitialClosed(int slotIndex, InterstitialAd* sender);
  // Requests every slot that holds no ad or an ad that is not loaded, first to third,
  // except `skip` (-1: none).
  void refillInterstitials(int skip = -1);
  static SlotInfo slotInfo(int slotIndex);
};

}  // namespace tamrix
