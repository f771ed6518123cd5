// Local advertisements: loads, shows, closes and failures, every event on the frame loop
// and never inside the call that caused it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/local_ad_service.h"
#include "platform/services/service_loop.h"
#include "platform/services/services.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Fixture for the local ad tests. The engine is built with the fixture and the service is
// installed in SetUp, so each test has its own service with default settings. Ads report into the
// shared events list in the order their events arrive. Comparing the whole list therefore checks
// order as well as content, and an empty list after a call shows that nothing was sent from inside
// it.
class ServicesAds : public ::testing::Test {
 protected:
  void SetUp() override { local = &installLocalAdService(); }
  // Subscribes to every event the ad can send and logs each as name plus event, such as "i
  // loaded". The opened and closed events exist only on full-screen ads, so the cast leaves a
  // banner with the first two. The name is captured by value because the handlers outlive this
  // call.
  void watch(Ad& ad, const std::string& name) {
    ad.loaded.subscribe([this, name] { events.push_back(name + " loaded"); });
    ad.failedToLoad.subscribe([this, name](const std::string&) { events.push_back(name + " failed"); });
    if (auto* f = dynamic_cast<FullScreenAd*>(&ad)) {
      f->opened.subscribe([this, name] { events.push_back(name + " opened"); });
      f->closed.subscribe([this, name] { events.push_back(name + " closed"); });
    }
  }
  test::HeadlessEngine h;
  LocalAdService* local = nullptr;
  std::vector<std::string> events;
};

TEST_F(ServicesAds, InterstitialLoadsShowsAndClosesOnTheFrameLoop) {
  local->setAutoCloseAfter(0);
  auto ad = Services::ads().createInterstitial("unit-1");
  watch(*ad, "i");
  ad->load({});
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.empty());
  // The two steps bracket the load delay: 0.45 s in total is too early and 0.55 s is late enough,
  // so the test does not depend on the exact frame that crosses 0.5 s.
  h.stepSeconds(0.45);
  EXPECT_FALSE(ad->isLoaded());
  h.stepSeconds(0.1);  // 0.5 s after the request
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"i loaded"});

  ad->show();
  EXPECT_TRUE(ad->isShowing());
  EXPECT_FALSE(ad->isLoaded());  // one show per load
  EXPECT_EQ(local->showing(), ad.get());
  ASSERT_EQ(local->shownLog().size(), 1u);
  EXPECT_EQ(local->shownLog()[0].kind, ShownAd::Interstitial);
  EXPECT_EQ(local->shownLog()[0].unitId, "unit-1");
  EXPECT_EQ(events.size(), 1u);  // opened comes on the next frame
  h.step();
  EXPECT_EQ(events.back(), "i opened");

  h.stepSeconds(5);  // no automatic close when it is off
  EXPECT_TRUE(ad->isShowing());
  // Closing changes the state at once but sends its event on the next frame. The return value
  // tells whether an ad was on show: true here, false for the second call below.
  EXPECT_TRUE(local->closeShown());
  EXPECT_FALSE(ad->isShowing());
  EXPECT_EQ(events.back(), "i opened");  // not inside the call
  h.step();
  EXPECT_EQ(events, (std::vector<std::string>{"i loaded", "i opened", "i closed"}));
  EXPECT_FALSE(local->closeShown());
  ad->show();  // not loaded any more
  EXPECT_FALSE(ad->isShowing());
}

TEST_F(ServicesAds, ShownAdClosesByItselfAfterTwoUnscaledSeconds) {
  local->setAutoCloseAfter(2.0);  // by default a shown ad waits for its close button
  auto ad = Services::ads().createInterstitial("unit-1");
  watch(*ad, "i");
  ad->load({});
  h.stepSeconds(0.5);
  ad->show();
  h.engine().time().setTimeScale(0);  // the pause screen does not hold the ad open
  // With the time scale at 0, scaled time stands still, so only unscaled time can reach the 2 s
  // limit. The ad is still open at 1.9 s and gone at 2.05 s.
  h.stepSeconds(1.9);
  EXPECT_TRUE(ad->isShowing());
  h.stepSeconds(0.15);
  EXPECT_FALSE(ad->isShowing());
  EXPECT_EQ(events.back(), "i closed");
}

TEST_F(ServicesAds, FailingLoadsReportFailureAndNeverLoad) {
  local->setFailLoads(true);
  auto i = Services::ads().createInterstitial("unit-1");
  auto b = Services::ads().createBanner("banner", AdPosition::Bottom);
  watch(*i, "i");
  watch(*b, "b");
  i->load({});
  b->load({});
  EXPECT_TRUE(events.empty());
  h.stepSeconds(0.6);
  // Both loads fail after the same delay, and the failures arrive in the order of the requests.
  EXPECT_EQ(events, (std::vector<std::string>{"i failed", "b failed"}));
  EXPECT_FALSE(i->isLoaded());
  EXPECT_FALSE(b->isVisible());
  i->show();
  EXPECT_EQ(local->showing(), nullptr);

  local->setFailLoads(false);  // a later request can succeed
  i->load({});
  h.stepSeconds(0.6);
  EXPECT_TRUE(i->isLoaded());
  // Failed requests count too: two that failed and one that succeeded.
  EXPECT_EQ(local->loadCount(), 3);
}

TEST_F(ServicesAds, BannerShowsOnceLoadedAndTogglesWithShowAndHide) {
  auto b = Services::ads().createBanner("banner", AdPosition::Bottom);
  b->load({});
  b->hide();  // hidden before it arrived: stays hidden
  h.stepSeconds(0.6);
  EXPECT_TRUE(b->isLoaded());
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(local->shownLog().empty());
  b->show();
  EXPECT_TRUE(b->isVisible());
  b->hide();
  EXPECT_FALSE(b->isVisible());
  b->show();
  // The log gains an entry each time the banner becomes visible. The load that arrived while it
  // was hidden added none, and the two show calls added one each.
  ASSERT_EQ(local->shownLog().size(), 2u);
  EXPECT_EQ(local->shownLog()[0].kind, ShownAd::Banner);
  b->destroy();
  EXPECT_FALSE(b->isVisible());
  b->show();
  EXPECT_FALSE(b->isVisible());
}

TEST_F(ServicesAds, RewardedVideoRewardsBeforeClosingOnlyWhenWatched) {
  local->setAutoCloseAfter(0);
  auto r = Services::ads().rewardedVideo();
  EXPECT_EQ(r, Services::ads().rewardedVideo());  // one shared object
  watch(*r, "r");
  r->rewarded.subscribe([this](const AdReward& w) { events.push_back("r rewarded " + w.type); });
  // The same object goes through two full rounds, so a reward left over from the first would show
  // up in the second. The reward and the close arrive in one frame, reward first.
  for (bool watched : {true, false}) {
    events.clear();
    r->load({}, "video-unit");
    h.stepSeconds(0.6);
    r->show();
    h.step();
    local->closeShown(watched);
    h.step();
    if (watched)
      EXPECT_EQ(events, (std::vector<std::string>{"r loaded", "r opened", "r rewarded reward", "r closed"}));
    else
      EXPECT_EQ(events, (std::vector<std::string>{"r loaded", "r opened", "r closed"}));
  }
  EXPECT_EQ(r->unitId(), "video-unit");
  EXPECT_EQ(local->shownLog().back().kind, ShownAd::Rewarded);
}

TEST_F(ServicesAds, DestroyedOrReplacedAdsSendNothingMore) {
  auto a = Services::ads().createInterstitial("a");
  watch(*a, "a");
  a->load({});
  a->destroy();  // while its load is on the way
  auto b = Services::ads().createInterstitial("b");
  watch(*b, "b");
  b->load({});
  // Here the ad object itself is gone while its load is pending, so the late answer must not reach
  // it or its handlers.
  b.reset();  // dropped by its owner
  h.stepSeconds(1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(a->isLoaded());
  a->load({});
  h.stepSeconds(1);
  EXPECT_TRUE(events.empty());  // destroyed for good
}

TEST_F(ServicesAds, OnlyOneFullScreenAdAtATime) {
  local->setAutoCloseAfter(0);
  auto a = Services::ads().createInterstitial("a");
  auto b = Services::ads().createInterstitial("b");
  a->load({});
  b->load({});
  h.stepSeconds(0.6);
  a->show();
  // Refused while the other ad is on show, and the refusal does not use up the load.
  b->show();
  EXPECT_TRUE(a->isShowing());
  EXPECT_FALSE(b->isShowing());
  EXPECT_TRUE(b->isLoaded());  // still there for later
  // The place is free as soon as the close is asked for: the next show works without a frame in
  // between.
  local->closeShown();
  b->show();
  EXPECT_TRUE(b->isShowing());
}

}  // namespace
}  // namespace tamrix
