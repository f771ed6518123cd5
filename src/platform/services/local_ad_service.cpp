/*
 * Simulates ads with flags, timers and a log. The service and its ads share one State, so the
 * settings, the log and the single full-screen place are common to them and last as long as any ad
 * is held. A load posts its answer to the ServiceLoop; a loaded full-screen ad can then be shown
 * once, and closing it gives the reward, if watched, and then closed. Posted calls hold weak
 * pointers and recheck the ad's state, so they do not keep a dropped ad alive.
 */
#include "platform/services/local_ad_service.h"

#include "platform/services/service_loop.h"

namespace tamrix {

// Delays and the failure flag are read when a load or show begins, so changing them leaves those
// already under way as they were.
struct LocalAdService::State {
  double loadDelay = 0.5;
  double autoCloseAfter = 0;  // house ads stay until the player closes them
  bool failLoads = false;
  int loads = 0;
  std::vector<ShownAd> shown;
  std::weak_ptr<FullScreenAd> showing;
  std::function<void(bool)> closeShowing;  // closes `showing`
};

namespace {

using State = LocalAdService::State;

// Load bookkeeping shared by the three kinds. `gen` invalidates answers still on their way
// when the ad is reloaded or destroyed.
template <class Base>
class LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
 public:
  LocalAd(std::shared_ptr<State> s, std::string unit) : state_(std::move(s)), unit_(std::move(unit)) {}
  const std::string& unitId() const override { return unit_; }
  bool isLoaded() const override { return loaded_ && !destroyed_; }

 protected:
  void startLoad() {
    if (destroyed_) return;
    ++state_->loads;
    loaded_ = false;
    // A second load before the first has answered raises gen_ from 1 to 2; the first answer still
    // carries 1 and is dropped.
    const int gen = ++gen_;
    const bool fail = state_->failLoads;
    std::weak_ptr<LocalAd> self = this->weak_from_this();
    ServiceLoop::post(
        [self, gen, fail] {
          auto ad = self.lock();
          if (!ad || ad->gen_ != gen || ad->destroyed_) return;
          if (fail) {
            ad->failedToLoad.fire("no ad available (loads set to fail)");
            return;
          }
          // Set before the events, so a loaded listener can call show() straight away.
          ad->loaded_ = true;
          ad->onLoaded();
          ad->loaded.fire();
        },
        state_->loadDelay);
  }
  virtual void onLoaded() {}
  void markDestroyed() {
    destroyed_ = true;
    loaded_ = false;
    ++gen_;
    this->loaded.clear();
    this->failedToLoad.clear();
  }

  std::shared_ptr<State> state_;
  std::string unit_;
  bool loaded_ = false;
  bool destroyed_ = false;
  int gen_ = 0;
};

class LocalBanner final : public LocalAd<BannerAd> {
 public:
  LocalBanner(std::shared_ptr<State> s, std::string unit, AdPosition p)
      : LocalAd(std::move(s), std::move(unit)), pos_(p) {}
  void load(const AdRequest&) override { startLoad(); }
  void show() override {
    if (destroyed_) return;
    const bool was = isVisible();
    hidden_ = false;
    // Only a change from unseen to seen is logged. Before loading, show() just clears the hidden
    // flag, and onLoaded() makes the entry.
    if (!was && isVisible()) state_->shown.push_back({ShownAd::Banner, unit_});
  }
  void hide() override { hidden_ = true; }
  bool isVisible() const override { return isLoaded() && !hidden_; }
  AdPosition position() const override { return pos_; }
  void destroy() override { markDestroyed(); }

 private:
  void onLoaded() override {
    if (!hidden_) state_->shown.push_back({ShownAd::Banner, unit_});
  }
  AdPosition pos_;
  bool hidden_ = false;
};

// Adds the full-screen steps to LocalAd; reward() and clearExtra() are hooks for a kind with an
// event of its own.
template <class Base, ShownAd::Kind K>
class LocalFullScreen : public LocalAd<Base> {
 public:
  using LocalAd<Base>::LocalAd;
  bool isShowing() const override { return showing_; }
  void show() override {
    if (!this->isLoaded() || !this->state_->showing.expired()) return;  // one full-screen ad at a time
    this->loaded_ = false;                                              // one show per load
    showing_ = true;
    // Ties the posted calls to this show. With a 5 second auto-close, an ad closed at 2 and shown
    // again at 4 is not closed at 5, because that timer carries the older number.
    const int gen = ++showGen_;
    this->state_->shown.push_back({K, this->unit_});
    auto self = std::static_pointer_cast<LocalFullScreen>(this->shared_from_this());
    // Held weakly, so an ad that is dropped while showing frees the place for another.
    this->state_->showing = self;
    std::weak_ptr<LocalFullScreen> weak = self;
    this->state_->closeShowing = [weak](bool watched) {
      if (auto ad = weak.lock()) ad->close(watched, /*deliverNow=*/false);
    };
    ServiceLoop::post([weak, gen] {
      auto ad = weak.lock();
      if (ad && ad->showGen_ == gen && ad->showing_) ad->opened.fire();
    });
    if (this->state_->autoCloseAfter > 0)
      ServiceLoop::post(
          [weak, gen] {
            auto ad = weak.lock();
            if (ad && ad->showGen_ == gen && ad->showing_) ad->close(true, /*deliverNow=*/true);
          },
          this->state_->autoCloseAfter);
  }
  // Gives up the screen without a closed event; a delivery already posted finds destroyed_ set and
  // stops.
  void destroy() override {
    if (showing_) leaveScreen();
    ++showGen_;
    this->markDestroyed();
    this->opened.clear();
    this->closed.clear();
    clearExtra();
  }

  // The screen is freed first, so listeners see isShowing() false and a repeated call does
  // nothing. closeShown() has its events posted for later, while the auto-close timer already runs
  // on the loop and delivers them at once.
  void close(bool watched, bool deliverNow) {
    if (!showing_) return;
    leaveScreen();
    std::weak_ptr<LocalFullScreen> weak = std::static_pointer_cast<LocalFullScreen>(this->shared_from_this());
    auto deliver = [weak, watched] {
      auto ad = weak.lock();
      if (!ad || ad->destroyed_) return;
      if (watched) ad->reward();
      ad->closed.fire();
    };
    if (deliverNow)
      deliver();
    else
      ServiceLoop::post(deliver);
  }

 protected:
  virtual void reward() {}
  virtual void clearExtra() {}

 private:
  void leaveScreen() {
    showing_ = false;
    this->state_->showing.reset();
    this->state_->closeShowing = nullptr;
  }
  bool showing_ = false;
  int showGen_ = 0;
};

class LocalInterstitial final : public LocalFullScreen<InterstitialAd, ShownAd::Interstitial> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void load(const AdRequest&) override { startLoad(); }
};

class LocalRewarded final : public LocalFullScreen<RewardedAd, ShownAd::Rewarded> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void load(const AdRequest&, const std::string& unitId) override {
    // Answers to loads from before the destroy stay invalid, since markDestroyed() moved gen_ on
    // and startLoad() does so again.
    if (destroyed_) destroyed_ = false;  // the shared object can be loaded again after destroy
    unit_ = unitId;
    startLoad();
  }

 private:
  void reward() override { rewarded.fire(AdReward{"reward", 1}); }
  void clearExtra() override { rewarded.clear(); }
};

}  // namespace

LocalAdService::LocalAdService() : state_(std::make_shared<State>()) {}
LocalAdService::~LocalAdService() = default;

std::shared_ptr<BannerAd> LocalAdService::createBanner(const std::string& unitId, AdPosition position) {
  return std::make_shared<LocalBanner>(state_, unitId, position);
}

std::shared_ptr<InterstitialAd> LocalAdService::createInterstitial(const std::string& unitId) {
  return std::make_shared<LocalInterstitial>(state_, unitId);
}

std::shared_ptr<RewardedAd> LocalAdService::rewardedVideo() {
  // Created on first request and kept; each load() gives it the unit id to use.
  if (!rewarded_) rewarded_ = std::make_shared<LocalRewarded>(state_, "");
  return rewarded_;
}

void LocalAdService::setLoadDelay(double seconds) { state_->loadDelay = seconds; }
void LocalAdService::setAutoCloseAfter(double seconds) { state_->autoCloseAfter = seconds; }
void LocalAdService::setFailLoads(bool fail) { state_->failLoads = fail; }

// The pointer carries no ownership and is null when no ad is showing.
FullScreenAd* LocalAdService::showing() const { return state_->showing.lock().get(); }

bool LocalAdService::closeShown(bool watchedToEnd) {
  if (!state_->closeShowing) return false;
  // Called through a copy, because leaveScreen() clears closeShowing while the call is still
  // running and would destroy the function under it.
  auto close = state_->closeShowing;
  close(watchedToEnd);
  return true;
}

const std::vector<ShownAd>& LocalAdService::shownLog() const { return state_->shown; }
int LocalAdService::loadCount() const { return state_->loads; }

}  // namespace tamrix
