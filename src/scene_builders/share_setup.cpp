/*
 * Builds two cameras that draw into textures of their own, one framing the board and one framing a
 * sticker canvas, and hands both to a single manager. The sticker carries its camera, its canvas
 * and pointers to the parts that change: the picture, the score and the date. Both cameras start
 * on inactive objects. The manager reads the score and the daily date through two callbacks, which
 * look up the live objects at the moment of the call.
 */
#include "scene_builders/share_setup.h"

#include <string>

#include "flow/score_handler.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_kit.h"
#include "services/screenshot_share_manager.h"
#include "services/share_sticker.h"

namespace tamrix {
namespace {

using namespace screen_kit;

// The board picture: the 5.7-unit board around (0, 0.48) with a small margin, square.
constexpr int kBoardPicturePixels = 560;
constexpr Vec3 kBoardCameraPosition{0, 0.48f, -10};
// Twice 2.95 gives 5.9 units of height, so the 5.7-unit board keeps 0.1 unit free on each side.
constexpr float kBoardCameraHalfHeight = 2.95f;

// The sticker, in its own pixels (its canvas is laid out 1:1, y up). It is drawn by a
// camera far from the board, so no sprite of the game shows on it.
constexpr Vec2 kStickerSize{600, 800};
constexpr Vec3 kStickerCameraPosition{1000, 0, -10};
constexpr Vec2 kLogoCentre{300, 712};
constexpr Vec2 kLogoSize{320, 150};
// The picture covers y 100 to 620: the logo above starts at 637, and the score's box below ends at
// exactly 100.
constexpr Vec2 kPictureCentre{300, 360};
constexpr Vec2 kPictureSize{520, 520};
constexpr Vec2 kScoreCaptionCentre{190, 60};
constexpr Vec2 kScoreCentre{350, 60};
constexpr Vec2 kDateCentre{300, 24};  // under the score, clear of the board picture

// Sets up a camera that draws into a new w x h texture and not as the main camera. The height seen
// is twice halfHeight, and the width follows from the texture's shape, so a square texture gives a
// square view.
Camera& captureCamera(SceneObject& o, Vec3 position, float halfHeight, int w, int h) {
  o.transform().setLocalPosition(position);
  Camera& cam = o.addComponent<Camera>();
  cam.isMain = false;
  cam.fitPlayArea = false;
  cam.orthographicSize = halfHeight;
  cam.backgroundColor = kBackground;
  cam.targetTexture = RenderTexture::create(w, h);
  return cam;
}

ShareSticker& buildSticker(Scene& scene) {
  SceneObject& root = scene.createObject("ShareSticker");
  ShareSticker& sticker = root.addComponent<ShareSticker>();
  SceneObject& camObject = root.createChild("StickerCamera");
  // Half height 800 / 200 = 4 units, so 8 units fill 800 pixels: 100 pixels to the unit.
  Camera& cam = captureCamera(camObject, kStickerCameraPosition, kStickerSize.y / 200, static_cast<int>(kStickerSize.x),
                              static_cast<int>(kStickerSize.y));
  sticker.screenshotCamera = &cam;

  SceneObject& canvasObject = root.createChild("StickerCanvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &cam;
  // Must equal the size of the camera's texture, or the positions above no longer count in sticker
  // pixels.
  canvas.referenceResolution = kStickerSize;
  image(stretched(canvasObject, "Frame").sceneObject(), "panel");
  image(widget(canvasObject, "Logo", kLogoCentre, kLogoSize, kFromCorner).sceneObject(), "logo").preserveAspect = true;
  sticker.imagePlaceholder = &widget(canvasObject, "BoardPicture", kPictureCentre, kPictureSize, kFromCorner)
                                  .sceneObject()
                                  .addComponent<RawImage>();
  centredText(widget(canvasObject, "ScoreCaption", kScoreCaptionCentre, {200, 60}, kFromCorner).sceneObject(), "SCORE",
              30, kMutedText);
  sticker.scoreText = &centredText(
      widget(canvasObject, "ScoreText", kScoreCentre, {220, 80}, kFromCorner).sceneObject(), "0", 52, kTextColor);
  sticker.dateText = &centredText(widget(canvasObject, "DateText", kDateCentre, {520, 32}, kFromCorner).sceneObject(),
                                  "", 24, kMutedText);
  // The camera and the canvas are both children of this root, so this one call switches off the
  // whole sticker.
  root.setActive(false);
  return sticker;
}

}  // namespace

ScreenshotShareManager& buildShareCapture(Scene& scene) {
  SceneObject& root = scene.createObject("ScreenshotShareManager");
  ScreenshotShareManager& manager = root.addComponent<ScreenshotShareManager>();
  SceneObject& boardCamera = root.createChild("ScreenshotCamera");
  manager.screenshotCamera = &captureCamera(boardCamera, kBoardCameraPosition, kBoardCameraHalfHeight,
                                            kBoardPicturePixels, kBoardPicturePixels);
  // Only the camera's object is switched off; the manager on the root stays active.
  boardCamera.setActive(false);
  manager.shareSticker = &buildSticker(scene);
  // Looked up at each call, so the handler need not exist while the scene is being built. Without
  // one the score is 0.
  manager.currentScore = [] {
    const ScoreHandler* score = ScoreHandler::instance.get();
    return score ? score->score : 0;
  };
  // Gives an empty string both when there is no spawner and when the recorded mode is not a daily
  // one.
  manager.currentDailyDate = [] {
    const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
    return spawner && spawner->record.mode().isDaily() ? spawner->record.mode().date : std::string();
  };
  return manager;
}

}  // namespace tamrix
