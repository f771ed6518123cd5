// The ad schedule: the best-score gate, the 30-second spacing on the stored local time,
// which slot shows, which slots are requested again, and what is stored; the slots' cycle
// over scene reloads; the banner and the ads flag.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/services/local_ad_service.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "services/ad_mob_manager.h"
#include "services/stored_double.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

constexpr const char* kTimeKey = "show_ad_time";
constexpr double kWholeSecond = 1'800'000'100.0;  // a whole clock value: elapsed times come out exact

using M = CAdMobManager;

class AdSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    local = &installLocalAdService();
    local->setLoadDelay(0.1);
  }
  void build(int best) {
    h.settings().set("HIGHSCORE", best);
    h.buildScene("Game", [](Scene& s) {
      CAdMobManager& m = s.createObject("AdMobManager").addComponent<CAdMobManager>();
      m.BannerID = "banner";
      m.InterstitialID = "interstitial-1";
    });
    h.step();
  }
  M& manager() { return *M::s_oAdMobManager; }
  std::string shownUnit() const { return local->showing() ? local->showing()->unitId() : ""; }

  test::HeadlessEngine h;
  LocalAdService* local = nullptr;
};

// Ads destroyed by the manager have no subscribers left; one it still answers for has.
bool destroyed(const std::shared_ptr<InterstitialAd>& ad) { return ad->closed.size() == 0 && ad->loaded.size() == 0; }

TEST(StoredDouble, TextReadsBackExactlyAndBadTextCountsAsZero) {
  for (double v : {0.0, 1800003600.0166667, 1e-300, -2.5, 123456789.123456789, 1.0 / 3.0}) {
    EXPECT_EQ(TextToDouble(DoubleToText(v)), v) << DoubleToText(v);
  }
  EXPECT_EQ(DoubleToText(1800000000.5), "1800000000.5");
  // Plain decimals for whole values too; an exponent only where no stored time goes.
  const std::pair<double, const char*> texts[] = {
      {1.8e9, "1800000000"}, {1767225600.0, "1767225600"}, {0.0, "0"},      {-3.0, "-3"},          {0.25, "0.25"},
      {0.0001, "0.0001"},    {1e14, "100000000000000"},    {1e15, "1E+15"}, {-2.5e-7, "-2.5E-07"}, {1e-300, "1E-300"},
  };
  for (const auto& [v, text] : texts) EXPECT_EQ(DoubleToText(v), text);
  for (const char* bad : {"", "x", "nan", "inf", "-inf", " 5", "5x", "1e999", "0x"}) {
    EXPECT_EQ(TextToDouble(bad), 0) << bad;
  }
  EXPECT_EQ(TextToDouble("12.5"), 12.5);
  EXPECT_EQ(TruncateToInt32(29.99), 29);
  EXPECT_EQ(TruncateToInt32(-29.99), -29);
  EXPECT_EQ(TruncateToInt32(1e300), 2147483647);
  EXPECT_EQ(TruncateToInt32(-1e300), -2147483647 - 1);
  EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(AdScheduleTable, BestScoreTimesStoredTimeTimesLoadedSlots) {
  enum Loaded { none, both, secondOnly };
  struct Stored {
    const char* name;
    bool absent;
    double agoSeconds;  // used when text is null
    const char* text;   // stored as it stands
    bool available;
  };
  const Stored stored[] = {
      {"absent", true, 0, nullptr, true},         {"29.9 s ago", false, 29.9, nullptr, false},
      {"30.0 s ago", false, 30.0, nullptr, true}, {"\"x\"", false, 0, "x", true},
      {"\"nan\"", false, 0, "nan", true},         {"in the future", false, -100, nullptr, false},
  };
  for (int best : {200, 201}) {
    for (const Stored& st : stored) {
      for (Loaded loaded : {none, both, secondOnly}) {
        SCOPED_TRACE("best " + std::to_string(best) + ", stored " + st.name + ", loaded " +
                     std::to_string(static_cast<int>(loaded)));
        test::HeadlessEngine h;
        LocalAdService& local = installLocalAdService();
        local.setLoadDelay(0.1);
        local.setFailLoads(loaded != both);
        h.settings().set("HIGHSCORE", best);
        h.buildScene("Game", [](Scene& s) {
          s.createObject("AdMobManager").addComponent<CAdMobManager>().InterstitialID = "interstitial-1";
        });
        h.stepSeconds(0.2);
        M& m = *M::s_oAdMobManager;
        if (loaded == secondOnly) {
          local.setFailLoads(false);
          m.RequestInterstitial111();
          h.stepSeconds(0.2);
        }
        ASSERT_EQ(M::s_oInterstitial.isLoaded(), loaded == both);
        ASSERT_EQ(M::s_oInterstitial111.isLoaded(), loaded != none);
        ASSERT_FALSE(M::s_oInterstitial222);  // not requested at start-up

        h.clock().set(kWholeSecond);
        const double now = M::GetCurrentTime();
        std::string before;
        if (!st.absent) {
          before = st.text ? st.text : DoubleToText(now - st.agoSeconds);
          h.settings().set(kTimeKey, before);
        }
        const std::vector<const void*> handles = {M::s_oInterstitial.ad.get(), M::s_oInterstitial111.ad.get(),
                                                  M::s_oInterstitial222.ad.get()};
        m.showInterstitial();

        const bool gate = best > 200;
        const bool shows = gate && st.available && loaded != none;
        const std::string expectedUnit = !shows ? "" : loaded == both ? "interstitial-1" : M::kInterstitialUnit111;
        EXPECT_EQ(local.showing() ? local.showing()->unitId() : "", expectedUnit);

        // Requested again: every slot not loaded and not on screen; nothing below the gate.
        std::vector<bool> requested = {M::s_oInterstitial.ad.get() != handles[0],
                                       M::s_oInterstitial111.ad.get() != handles[1],
                                       M::s_oInterstitial222.ad.get() != handles[2]};
        const std::vector<bool> expected = !gate            ? std::vector<bool>{false, false, false}
                                           : loaded == none ? std::vector<bool>{true, true, true}
                                           : loaded == both ? std::vector<bool>{false, false, true}
                                                            : std::vector<bool>{true, false, true};
        EXPECT_EQ(requested, expected);

        // Stored: the time of a show, or of the first check after installation; else as it was.
        const std::string after = h.settings().get(kTimeKey, "<absent>");
        if (!gate)
          EXPECT_EQ(after, st.absent ? "<absent>" : before);
        else if (shows || st.absent)
          EXPECT_EQ(after, DoubleToText(now));
        else
          EXPECT_EQ(after, before);
      }
    }
  }
}

TEST_F(AdSchedule, AShowRefusedByTheProviderDoesNotRestartTheSpacing) {
  build(500);
  h.stepSeconds(0.2);
  h.settings().set(kTimeKey, "0");
  auto rewarded = Services::ads().rewardedVideo();
  rewarded->load({}, "video");
  h.stepSeconds(0.2);
  rewarded->show();  // one full-screen ad at a time: the interstitial is refused
  ASSERT_TRUE(M::s_oInterstitial.isLoaded());
  manager().showInterstitial();
  EXPECT_EQ(shownUnit(), "video");
  EXPECT_EQ(h.settings().get(kTimeKey, ""), "0");
}

TEST_F(AdSchedule, SlotsCycleOverSceneReloadsWithoutOrphansAndTheClosedAdIsTheOneDestroyed) {
  build(500);
  h.stepSeconds(0.2);
  std::vector<std::shared_ptr<InterstitialAd>> seen = {M::s_oInterstitial.ad, M::s_oInterstitial111.ad};
  auto keep = [&] {
    for (auto* s : {&M::s_oInterstitial, &M::s_oInterstitial111, &M::s_oInterstitial222})
      if (s->ad) seen.push_back(s->ad);
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    h.clock().advance(M::kInterstitialSpacingSeconds);
    manager().showInterstitial();
    keep();
    std::shared_ptr<InterstitialAd> shownAd;
    for (auto& ad : seen)
      if (local->showing() && ad.get() == local->showing()) shownAd = ad;
    ASSERT_TRUE(shownAd);

    h.loadScene("Game");  // a reload while the ad is on screen: the new manager takes the slots over
    h.step();
    keep();
    EXPECT_TRUE(shownAd->isShowing());
    EXPECT_FALSE(destroyed(shownAd));

    ASSERT_TRUE(local->closeShown());
    h.step(2);
    keep();
    EXPECT_TRUE(destroyed(shownAd));  // the one that closed
    h.stepSeconds(0.2);
    for (auto* s : {&M::s_oInterstitial, &M::s_oInterstitial111}) {
      ASSERT_TRUE(s->ad);
      EXPECT_TRUE(s->isLoaded());  // the fresh ads are not destroyed by the closed handler
    }
    // Every ad ever made is held by a slot or destroyed: none is left loading or showing unseen.
    for (auto& ad : seen) {
      const bool held = ad == M::s_oInterstitial.ad || ad == M::s_oInterstitial111.ad || ad == M::s_oInterstitial222.ad;
      EXPECT_TRUE(held || destroyed(ad));
    }
  }
}

TEST_F(AdSchedule, BannerStaysHiddenBelowTheGateAndFollowsShowHideAndTheFlag) {
  build(150);
  h.stepSeconds(0.2);
  ASSERT_TRUE(M::s_oBannerView.isLoaded());
  EXPECT_FALSE(M::s_oBannerView->isVisible());  // loaded, and still hidden from a new player
  manager().showBanner();
  EXPECT_FALSE(M::s_oBannerView->isVisible());

  h.settings().set("HIGHSCORE", 201);
  manager().showBanner();
  EXPECT_TRUE(M::s_oBannerView->isVisible());
  manager().hideBanner();
  EXPECT_FALSE(M::s_oBannerView->isVisible());
  manager().showBanner();
  manager().AdsEnabled(false);  // switching ads off takes the banner down
  EXPECT_FALSE(M::s_oBannerView->isVisible());
  EXPECT_EQ(h.settings().get("RIRUVERA_ADS_ENABLED", 1), 0);
  manager().showBanner();
  EXPECT_FALSE(M::s_oBannerView->isVisible());
  manager().AdsEnabled(true);
  manager().showBanner();
  EXPECT_TRUE(M::s_oBannerView->isVisible());
}

TEST_F(AdSchedule, WithTheFlagOffNoBannerEverButInterstitialsStillShow) {
  h.settings().set("RIRUVERA_ADS_ENABLED", 0);
  build(900);
  h.stepSeconds(0.2);
  manager().showBanner();
  manager().initADS();
  h.stepSeconds(0.2);
  EXPECT_FALSE(M::s_oBannerView);
  manager().showInterstitial();
  EXPECT_EQ(shownUnit(), "interstitial-1");
  for (const ShownAd& s : local->shownLog()) EXPECT_NE(s.kind, ShownAd::Banner);
}

TEST_F(AdSchedule, RequestsCarryTheTestDevicesKeywordAndExtra) {
  const AdRequest r = M::CreateAdRequest();
  EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", M::kTestDevice1, M::kTestDevice2}));
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_FALSE(r.childDirected);
  EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
}

TEST_F(AdSchedule, RewardedVideoNotReadyLogsItsLine) {
  build(500);
  manager().ShowRewardBasedVideo();
  EXPECT_TRUE(h.logged("Reward based video ad is not ready yet"));
  manager().RequestRewardBasedVideo();
  h.stepSeconds(0.2);
  manager().ShowRewardBasedVideo();
  EXPECT_EQ(local->showing(), manager().rewardBasedVideo.get());
}

}  // namespace
}  // namespace tamrix
