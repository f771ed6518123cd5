#pragma once
// RateManager: opens the game's page in the application store so the player can rate it,
// through the URL opener (a new tab in the browser). Only an https address leaves the game.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class RateManager : public ComponentOf<RateManager, SceneSingleton<RateManager>> {
 public:
  // Build setting: the store's application-details page with the game's package id.
  static constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.tamrix.game";

  std::string androidAppStoreUrl;
  std::string iOSAppStoreUrl;  // nothing reads it
  std::string email;           // nothing reads it

  void rateGame();
  std::string GetCurrentPlatformStoreURL() const { return androidAppStoreUrl; }
  // Hands `url` to the opener when it is an https address; otherwise logs and refuses.
  static bool openStorePage(const std::string& url);
};

}  // namespace tamrix
