#include "services/screenshot_share_manager.h"

#include <cmath>

#include "platform/core/scope_exit.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/services.h"
#include "services/screen_area.h"
#include "services/share_sticker.h"

namespace tamrix {
namespace {

// A capture camera's object is switched on for its capture only; the guard switches it off
// however the capture ends (finished, or stopped with its owner).
auto activeWhileCapturing(SceneObject& object) {
  object.setActive(true);
  return ScopeExit([ref = Ref<SceneObject>(&object)] {
    if (SceneObject* o = ref.get()) o->setActive(false);
  });
}

}  // namespace

void ScreenshotShareManager::remap(const CloneMap& map) { map.remap(shareSticker, screenshotCamera); }

FrameTask ScreenshotShareManager::init() {
  Ref<ScreenshotShareManager> self = this;
  co_await nested(InitializeMainScreenshot());
  if (!self) co_return;
  co_await nested(self->InitializeShareStickerScreenshot());
}

// Captures render their camera on demand (renderOnce): end-of-frame tasks run before the
// frame is drawn, so activating a camera, waiting for the end of the frame and reading its
// target would read it blank.
FrameTask ScreenshotShareManager::InitializeMainScreenshot() {
  Ref<ScreenshotShareManager> self = this;
  Ref<Camera> camera = screenshotCamera;
  if (!camera || !camera->targetTexture) co_return;
  const auto off = activeWhileCapturing(camera->sceneObject());
  camera->renderOnce(*camera->targetTexture);
  mainScreenshot = TakeScreenshotFromRenderTexture(*camera->targetTexture);
  co_await endOfFrame();
}

FrameTask ScreenshotShareManager::InitializeShareStickerScreenshot() {
  Ref<ShareSticker> sticker = shareSticker;
  if (!sticker) co_return;
  const auto off = activeWhileCapturing(sticker->sceneObject());
  sticker->ReplacePlaceholder(mainScreenshot);
  if (currentScore) sticker->SetScore(currentScore());
  sticker->SetDailyDate(currentDailyDate ? currentDailyDate() : std::string());
  Camera* camera = sticker->screenshotCamera.get();
  if (camera && camera->targetTexture) {
    camera->renderOnce(*camera->targetTexture);
    shareStickerScreenshot = TakeScreenshotFromRenderTexture(*camera->targetTexture);
  }
  co_await endOfFrame();
}

FrameTask ScreenshotShareManager::ShareStickerPicture() {
  Ref<ScreenshotShareManager> self = this;
  co_await nested(init());
  if (!self) co_return;
  const auto& picture = self->shareStickerScreenshot;
  const auto png = picture ? encodePng(*picture) : std::vector<std::uint8_t>{};
  self->lastShare = Services::share().sharePng(kShareFileName, png);
}

std::shared_ptr<PixelImage> ScreenshotShareManager::TakeScreenshotFromRenderTexture(RenderTexture& rt) {
  auto out = std::make_shared<PixelImage>(rt.readPixels());
  out->touch();
  return out;
}

std::shared_ptr<PixelImage> ScreenshotShareManager::TakeScreenshotFromEntireScreen() {
  const Vec2 size = Camera::displaySize();
  auto screen = RenderTexture::create(static_cast<int>(size.x), static_cast<int>(size.y));
  Camera::renderScreenOnce(*screen);
  return TakeScreenshotFromRenderTexture(*screen);
}

std::shared_ptr<PixelImage> ScreenshotShareManager::TakeScreenshotFromScreenArea(const ScreenArea* area) {
  auto screen = TakeScreenshotFromEntireScreen();
  if (!area) return screen;
  // Screen rows run downwards, so the rectangle starts at the area's top-left corner. What
  // lies off the screen comes out transparent, not as undefined platform memory.
  const Vec2 at = area->GetTopLeft();
  auto out = std::make_shared<PixelImage>(cropImage(*screen, static_cast<int>(std::floor(at.x)),
                                                    static_cast<int>(std::floor(at.y)), area->GetWidth(),
                                                    area->GetHeight()));
  out->touch();
  return out;
}

}  // namespace tamrix
