#pragma once
// The screenshot and share objects of the game scene: the board camera, the share sticker
// with its own camera and canvas, and the ScreenshotShareManager that captures both.
namespace tamrix {
class Scene;
class ScreenshotShareManager;
ScreenshotShareManager& buildShareCapture(Scene& scene);
}  // namespace tamrix
