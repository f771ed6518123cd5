#pragma once
// LocalAdService: advertisements without a network, so every screen works offline. Loads
// complete on the frame loop after `loadDelay` unscaled seconds (or fail, with
// `failLoads`); a shown interstitial or rewarded video stays open until closeShown() or,
// when `autoCloseAfter` > 0, that many unscaled seconds. It draws nothing itself: the game
// draws its house ads from what it reports (showing(), the banners' visibility), and it
// keeps a record of what was shown for tests to read.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_service.h"

namespace tamrix {

struct ShownAd {
  enum Kind { Banner, Interstitial, Rewarded } kind;
  std::string unitId;
};

class LocalAdService final : public AdService {
 public:
  struct State;  // shared with the ads it made, which may outlive it

  LocalAdService();
  ~LocalAdService() override;

  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> rewardedVideo() override;

  void setLoadDelay(double seconds);
  void setAutoCloseAfter(double seconds);  // <= 0: stays open until closeShown()
  void setFailLoads(bool fail);            // loads requested from now on fail

  // The full-screen ad on screen, or nullptr.
  FullScreenAd* showing() const;
  // Closes it as the player would; a rewarded video watched to the end rewards first.
  // False when nothing is showing. Its events arrive in a later frame.
  bool closeShown(bool watchedToEnd = true);
  // Every time an ad came on screen (banners when they became visible), oldest first.
  const std::vector<ShownAd>& shownLog() const;
  int loadCount() const;  // loads requested, of any kind

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<RewardedAd> rewarded_;
};

// Installs a fresh local provider and returns it.
LocalAdService& installLocalAdService();

}  // namespace tamrix
