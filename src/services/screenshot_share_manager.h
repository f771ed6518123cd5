#pragma once
// ScreenshotShareManager: a picture of the finished board (for the fuller game-over
// screen's preview) and the decorated share sticker, each drawn by its own camera into its
// own target and copied out; and the share action that hands the sticker to the share
// target as a PNG. Other objects reach it through ScreenshotShareManager::instance.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/services/share_target.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class Camera;
class ScreenArea;
class ShareSticker;
struct RenderTexture;

class ScreenshotShareManager : public ComponentOf<ScreenshotShareManager, SceneSingleton<ScreenshotShareManager>> {
 public:
  // Shared pictures are named this plus a number.
  static constexpr const char* kShareFileName = "tamrix-share";

  Ref<ShareSticker> shareSticker;  // inactive except while captured
  Ref<Camera> screenshotCamera;    // frames the board; inactive except while capturing
  std::shared_ptr<PixelImage> mainScreenshot;
  std::shared_ptr<PixelImage> shareStickerScreenshot;
  bool useSticker = true;  // nothing reads it
  // The score the sticker shows, told by the scene (the score keeper sits above).
  std::function<int()> currentScore;
  // The date of the daily on screen, "" for a classic game (told by the scene too).
  std::function<std::string()> currentDailyDate;
  // What the last share action did, for the screen's one-line note.
  ShareResult lastShare;

  void remap(const CloneMap& map) override;

  // Both pictures, the board first.
  FrameTask init();
  FrameTask InitializeMainScreenshot();
  FrameTask InitializeShareStickerScreenshot();
  // init, then the sticker as a PNG to Services::share(); the outcome in lastShare.
  FrameTask ShareStickerPicture();

  static std::shared_ptr<PixelImage> TakeScreenshotFromEntireScreen();
  // The area's rectangle of the screen (the whole screen without an area); parts of it
  // off the screen are transparent.
  static std::shared_ptr<PixelImage> TakeScreenshotFromScreenArea(const ScreenArea* area);
  static std::shared_ptr<PixelImage> TakeScreenshotFromRenderTexture(RenderTexture& rt);
};

}  // namespace tamrix
