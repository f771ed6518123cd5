#include "services/take_screenshot.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/scope_exit.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/time/time.h"

namespace tamrix {

void TakeScreenshot::update() {
  if (Input::getKeyDown(kCaptureKey)) startCapture();
}

bool TakeScreenshot::startCapture() {
  if (capture_.running()) return false;
  capture_ = startTask(takeAllScreenShots());
  return true;
}

std::string TakeScreenshot::under(const std::string& relative) const {
  return (std::filesystem::path(outputDirectory) / relative).string();
}

bool TakeScreenshot::createDir(const std::string& dir) {
  std::error_code ec;
  const std::string path = under(dir);
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    logLine("store screenshots: cannot create " + path + " (" + ec.message() + ")");
    return false;
  }
  return true;
}

void TakeScreenshot::CreateAllDirectories() {
  createDir("listing");
  for (const Target& t : kTargets) createDir(t.folder);
  std::error_code ec;
  while (std::filesystem::exists(under(std::string(kTargets[0].folder) + std::to_string(currentscreenNumber) + ".png"),
                                 ec))
    ++currentscreenNumber;
}

FrameTask TakeScreenshot::takeAllScreenShots() {
  // Made on the first capture, not at start: a window that never captures leaves no
  // folders behind in the player's working folder.
  if (!directoriesMade_) {
    CreateAllDirectories();
    directoriesMade_ = true;
  }
  written_ = 0;
  const float timeScale = Time::timeScale();
  Time::setTimeScale(0);
  // Stopped midway (scene change, owner gone) the game must not stay frozen.
  const ScopeExit restore([timeScale] { Time::setTimeScale(timeScale); });
  for (const Target& t : kTargets) co_await nested(TakeHQScreenshot(t.folder, t.width, t.height));
  ++currentscreenNumber;
}

FrameTask TakeScreenshot::TakeHQScreenshot(std::string path, int resWidth, int resHeight) {
  if (LandscapeScreenshots) std::swap(resWidth, resHeight);
  Camera* camera = Camera::main();
  if (!camera) {
    logLine("store screenshots: no main camera");
    co_return;
  }
  const std::string file = under(path + std::to_string(currentscreenNumber) + ".png");
  {
    // Drawn on demand: end-of-frame tasks run before the frame is drawn, so waiting for
    // the end of the frame and reading a target would read it blank.
    auto target = RenderTexture::create(resWidth, resHeight);
    arrangeFor.emit(resWidth, resHeight);
    const Color letterbox = camera->letterboxColor;
    camera->letterboxColor = camera->backgroundColor;  // no black bars in a store picture
    camera->renderOnce(*target);
    camera->letterboxColor = letterbox;
    const PixelImage pixels = target->readPixels();
    if (savePng(pixels, file, PngChannels::Rgb)) ++written_;  // a failure logs its one line
  }
  co_await nextFrame();
}

}  // namespace tamrix
