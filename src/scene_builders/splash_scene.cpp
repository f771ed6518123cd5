#include "scene_builders/splash_scene.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/block_sprites.h"
#include "flow/splash_screen.h"
#include "flow/sprite_warm_up.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/screen_kit.h"
#include "scene_builders/shop_setup.h"
#include "session/palette.h"

namespace tamrix {
namespace {

// Settings of the splash.
constexpr const char* kSceneToLoadName = "Game";

// Layout, in reference canvas units (720 x 1280, y up, origin bottom-left).
constexpr Vec2 kLogoCentre{360, 760};
constexpr Vec2 kLogoSize{600, 340};
constexpr Vec2 kBarCentre{360, 420};
constexpr Vec2 kBarFrameSize{520, 48};
constexpr Vec2 kBarFillSize{504, 32};  // 8 px inside the frame
constexpr Vec2 kCaptionCentre{360, 350};
constexpr Vec2 kCaptionSize{520, 60};
constexpr int kCaptionFontSize = 30;
constexpr const char* kCaption = "Loading";
// Side by side, on the 1600 x 900 landscape reference (origin bottom-left).
constexpr Vec2 kWideLogoCentre{800, 540};
constexpr Vec2 kWideBarCentre{800, 270};
constexpr Vec2 kWideCaptionCentre{800, 195};

constexpr const char* kLogoImage = "logo";
constexpr const char* kBarFrameImage = "loading_bar_frame";
constexpr const char* kBarFillImage = "loading_bar_fill";
// The folders the game scene's art comes from, and where the chosen skin's blocks are.
constexpr const char* kWarmUpFolders[] = {"ui", "sprites"};
constexpr const char* kSkinsFolder = "skins/";

// The screen art lives in assets/ui, outside the sprites folder the sprite loader reads.
// A missing file logs and gives an invalid sprite: the image then draws as a flat colour.
RectTransform& placed(SceneObject& parent, const char* name, Vec2 centre, Vec2 size) {
  auto& rt = parent.createChild(name).addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return rt;
}

}  // namespace

void buildSplashScene(Scene& scene) {
  auto& camObj = scene.createObject("Main Camera");
  camObj.transform().setLocalPosition({0, 0, -10});
  camObj.addComponent<Camera>().backgroundColor = palette::kBackground;

  SceneObject& canvasObj = scene.createObject("Splash Canvas");
  canvasObj.addComponent<Canvas>();

  ScreenArrangement& arrangement = screen_kit::arrangement(scene);
  RectTransform& logoRect = placed(canvasObj, "Logo", kLogoCentre, kLogoSize);
  arrangement.place(logoRect, kWideLogoCentre);
  Image& logo = logoRect.sceneObject().addComponent<Image>();
  logo.sprite = Resources::loadSprite("ui", kLogoImage);
  logo.preserveAspect = true;

  RectTransform& frameRect = placed(canvasObj, "Loading Bar", kBarCentre, kBarFrameSize);
  arrangement.place(frameRect, kWideBarCentre);
  SceneObject& frame = frameRect.sceneObject();
  frame.addComponent<Image>().sprite = Resources::loadSprite("ui", kBarFrameImage);
  RectTransform& fillRect = placed(frame, "Loading Bar Fill", {0, 0}, kBarFillSize);
  fillRect.anchorMin = fillRect.anchorMax = {0.5f, 0.5f};
  Image& fill = fillRect.sceneObject().addComponent<Image>();
  fill.sprite = Resources::loadSprite("ui", kBarFillImage);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = OriginLeft;
  fill.fillAmount = 0;

  RectTransform& captionRect = placed(canvasObj, "Loading Caption", kCaptionCentre, kCaptionSize);
  arrangement.place(captionRect, kWideCaptionCentre);
  Text& caption = captionRect.sceneObject().addComponent<Text>();
  caption.text = kCaption;
  caption.fontSize = kCaptionFontSize;
  caption.alignment = TextAnchor::MiddleCenter;
  caption.color = palette::kSplashCaption;

  SplashScreen& splash = scene.createObject("Splash").addComponent<SplashScreen>();
  splash.sceneToLoadName = kSceneToLoadName;
  splash.minLoadingSeconds = kSplashMinLoadingSeconds;
  splash.loadingBar = &fill;
  // The game's first frame already shows the chosen skin, also when its art comes late.
  splash.holdActivation = [] { return BlockSkins::awaitingArt(storedShopSkin()); };
  SpriteWarmUp& warmUp = splash.sceneObject().addComponent<SpriteWarmUp>();
  warmUp.folders.assign(std::begin(kWarmUpFolders), std::end(kWarmUpFolders));
  // The chosen skin's blocks too, when its art is here (art still on its way must not be
  // looked up: the loader would remember it as missing).
  if (const std::string skin = storedShopSkin(); skin != BlockSkins::kDefault && BlockSkins::hasArt(skin))
    warmUp.folders.push_back(kSkinsFolder + skin);
}

void registerSplashScene(SceneManager& scenes) { scenes.registerScene(kSplashSceneName, buildSplashScene); }

}  // namespace tamrix
