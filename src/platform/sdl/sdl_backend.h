#pragma once
// SdlBackend: the desktop/mobile backend. Window mode: a resizable, HiDPI-aware window with
// a hardware renderer and vsync (software renderer when there is none), and the game
// controllers. Minimised (or a hidden browser tab) is the background; a window that only
// lost the focus stays in front and tells the engine so. Headless mode:
// SDL's software renderer on an off-screen surface, fixed 1/60 s frames, no events; the
// same drawing code runs, so a frame can be read back or saved as PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/render/sprite.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace tamrix {

class SdlGamepads;
class SdlRenderer;
class InputState;

struct SdlBackendOptions {
  bool headless = false;
  int width = 720;  // window size in points, or the headless surface in pixels
  int height = 1280;
  std::string title = "Tamrix";
  bool vsync = true;
  bool fullscreen = false;  // the desktop's resolution, no mode switch; F11 toggles it
  // The window opens at the size and place it had last time ("windowWidth", "windowHeight",
  // "windowX", "windowY" in the settings) and stores them when moved or resized.
  bool rememberWindow = false;
  double headlessDelta = 1.0 / 60.0;
  // Open the mixer, off the frame loop, once the first frame is shown. Headless runs are
  // for tests, bots and pictures: tamrix asks for sound there only when a driver is named.
  bool audio = true;
  // Headless only: skip drawing altogether (long bot runs); frames, input and timing stay.
  bool draw = true;
  // Game controllers are opened in a window; headless runs (tests) open them when asked.
  bool headlessGamepads = false;
  // Draw and present every frame, also one that would show the same picture again
  // (frame-cost benchmarks). Otherwise such a frame presents nothing, and in a window the
  // loop then waits for the next event or task.
  bool drawUnchanged = false;

  // What the host adds when SDL runs inside another platform (the browser entry sets them
  // from platform/web; a desktop build keeps the defaults).
  bool hostPaces = false;                       // the host calls each frame (animation frames): never sleep
  bool hiddenIsBackground = false;              // the window hidden and shown again (a tab) is the background
  bool threads = true;                          // the platform runs threads
  DataCommit dataCommit = nullptr;              // see Backend::dataCommit
  void (*vibrate)(int milliseconds) = nullptr;  // the device's own vibration, beside the pads'
  // The host's own text entry (a page's input element, for a phone's keyboard): turned on
  // with the text being edited and off, and polled each frame into the input queue.
  void (*textInput)(bool on, const std::string& current) = nullptr;
  void (*pollText)(InputState& input) = nullptr;
};

class SdlBackend final : public Backend {
 public:
  // nullptr when no window (or surface) can be made; *error then says why in one line.
  static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string* error = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double frameDelta() override;
  void pollEvents(Engine& engine) override;
  void render(Engine& engine) override;
  void pace(Engine& engine) override;
  bool quitRequested() const override { return quit_; }
  void hapticPulse(float strength, int milliseconds) override;
  std::string prefPath() const override;
  std::string basePath() const override;
  bool threadsAvailable() const override { return options_.threads; }
  DataCommit dataCommit() const override { return options_.dataCommit; }

  bool headless() const { return options_.headless; }
  // Headless only: the off-screen surface takes this size, as a window resize would give
  // (a size with more pixels than it had: a new surface, and the drawing state starts
  // afresh). False when it cannot be made; the old one stays.
  bool resizeSurface(int width, int height);
  // Drawable size in pixels (HiDPI windows: larger than the window's size in points).
  Vec2 outputSize() const;
  std::uint64_t presentedFrames() const { return presented_; }
  // Whether the last frame was drawn and presented (something on screen changed).
  bool presentedLastFrame() const { return presentedLast_; }
  // The last presented frame. Headless: always available. Window: only while capturing
  // (setCaptureFrames), since a presented back buffer cannot be read.
  PixelImage lastFrame();
  bool saveFrame(const std::string& path);
  void setCaptureFrames(bool on) { capture_ = on; }
  // Feeds one SDL event through the same path as polled ones (tests).
  void handleEvent(Engine& engine, const SDL_Event& event);
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }
  // Game controllers open now; 0 when the subsystem is not running.
  int gamepadCount() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  SdlRenderer& renderer() { return *renderer_; }

 private:
  explicit SdlBackend(const SdlBackendOptions& options);
  void setPaused(Engine& engine, bool paused);
  void setFocused(Engine& engine, bool focused);
  void restoreWindow(Engine& engine);
  void storeWindow(Engine& engine);
  void openPads();
  SDL_Surface* makeSurface(int width, int height);
  int fingerSlot(std::int64_t sdlFinger, bool create);
  Vec2 pointsToPixels(float x, float y) const;

  SdlBackendOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::vector<std::uint32_t> surfacePixels_;  // the off-screen surface's pixels
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlGamepads> pads_;
  bool videoInit_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = true;
  bool capture_ = false;
  bool leftHeld_ = false;
  bool windowShown_ = false;
  bool textInput_ = true;  // SDL starts with text input on; the first poll turns it off
  bool redraw_ = true;     // the window's picture was lost or changed shape: draw the next frame
  bool presentedLast_ = false;
  std::uint64_t presented_ = 0;
  std::uint64_t lastCounter_ = 0;
  PixelImage captured_;
  std::unordered_map<std::int64_t, int> fingers_;  // SDL finger id -> our id (1, 2, ...)
};

}  // namespace tamrix
