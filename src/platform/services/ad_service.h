#pragma once
// Advertisements: a banner strip and full-screen interstitial and rewarded video ads, made
// by the installed AdService (Services::ads()). Every event is delivered on the frame loop in a
// later frame, never inside the call that caused it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/service_event.h"

namespace tamrix {

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  bool childDirected = false;
  std::map<std::string, std::string> extras;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdPosition { Top, Bottom };

class Ad {
 public:
  virtual ~Ad() = default;
  virtual const std::string& unitId() const = 0;
  virtual bool isLoaded() const = 0;
  // Releases the ad: no more events; calls on it afterwards do nothing.
  virtual void destroy() = 0;

  ServiceEvent<> loaded;
  ServiceEvent<const std::string&> failedToLoad;  // the reason
};

class BannerAd : public Ad {
 public:
  virtual void load(const AdRequest& request) = 0;
  // A loaded banner shows itself unless hidden; show/hide toggle it.
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isVisible() const = 0;
  virtual AdPosition position() const = 0;
};

// Interstitial and rewarded video: shown once per load, full screen, until the player
// closes them.
class FullScreenAd : public Ad {
 public:
  virtual void show() = 0;  // does nothing unless loaded
  virtual bool isShowing() const = 0;
  ServiceEvent<> opened;
  ServiceEvent<> closed;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void load(const AdRequest& request) = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  ServiceEvent<const AdReward&> rewarded;  // before closed, when watched to the end
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  // The one shared rewarded-video object.
  virtual std::shared_ptr<RewardedAd> rewardedVideo() = 0;
};

// Installs the provider Services::ads() gives; a LocalAdService until then.
void setAdService(std::unique_ptr<AdService> service);

}  // namespace tamrix
