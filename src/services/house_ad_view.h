#pragma once
// HouseAdView: draws the local ad provider's ads, the game's own house ads: the bottom
// banner strip while the banner is visible, and the full-screen card while an interstitial
// (or rewarded video) is on screen, with a close button. Both take the touches they cover.
// With another provider installed (a real network draws its own ads) it shows nothing.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Image;
class SceneObject;
class Text;

class HouseAdView : public ComponentOf<HouseAdView> {
 public:
  Ref<SceneObject> banner;
  Ref<Text> bannerTitle;
  Ref<Text> bannerBody;
  Ref<Image> bannerArt;
  Ref<SceneObject> interstitial;
  Ref<Text> cardTitle;
  Ref<Text> cardBody;
  Ref<Image> cardArt;

  // After the frame's updates and tasks, so an ad shown this frame is drawn this frame.
  void lateUpdate() override;
  void remap(const CloneMap& map) override;
  // The interstitial's close button: closes the ad on screen as the player would.
  void OnCloseButtonClick();

 private:
  const void* bannerAd_ = nullptr;      // the banner ad the strip shows
  const void* fullScreenAd_ = nullptr;  // the full-screen ad the card shows
  int cardsShown_ = 0;
};

}  // namespace tamrix
