// The SDL backend. Sections: keys and buttons · making the window or the surface · frame
// time and folders · input positions · full screen, background and focus · events · the
// remembered window · a frame (poll, draw and present, pace) · saved frames.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_install.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/settings/settings_store.h"
#include "platform/task/task_scheduler.h"

namespace tamrix {
namespace {

// Runs once per process, however many backends are created.
void installOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  installSdlProviders();
  SpriteDrawSource::install();
}

int mapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

int mapKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_AC_BACK:
      return KeyBack;
    case SDLK_LEFT:
      return KeyArrowLeft;
    case SDLK_RIGHT:
      return KeyArrowRight;
    case SDLK_UP:
      return KeyArrowUp;
    case SDLK_DOWN:
      return KeyArrowDown;
    case SDLK_KP_ENTER:
      return KeyReturn;
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? KeyBackTab : KeyTab;
    default:
      return static_cast<int>(key.sym);  // printable keys, Escape, Return and Space are their ASCII code
  }
}

// Held arrows keep moving a piece or the focus at the system's repeat rate; any other
// held key acts once.
bool repeats(int key) {
  return key == KeyArrowLeft || key == KeyArrowRight || key == KeyArrowUp || key == KeyArrowDown;
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) : options_(options) {}

// ---- making the window or the surface ------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<SdlBackend>();
  };
  std::unique_ptr<SdlBackend> b(new SdlBackend(options));
  b->options_.width = std::max(options.width, 1);
  b->options_.height = std::max(options.height, 1);
  installOnce();

  if (options.headless) {
    b->surface_ = b->makeSurface(b->options_.width, b->options_.height);
    if (!b->surface_) return fail(std::string("cannot make the off-screen surface: ") + SDL_GetError());
    b->sdlRenderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->sdlRenderer_) return fail(std::string("cannot make the software renderer: ") + SDL_GetError());
  } else {
    // Touches and the mouse come in separately; SDL must not synthesise one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const bool driverForced = forced && *forced;
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing without a display makes libwayland print noise; there is nothing to find.
    if (!driverForced && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      return fail("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return fail(std::string("no display available (") + SDL_GetError() + ")");
    b->videoInit_ = true;
    // SDL falls back to drivers that show nothing; only use them when asked for (tests).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverForced && (driver == "offscreen" || driver == "dummy"))
      return fail("no display available (only the " + driver + " video driver)");
    int w = b->options_.width, h = b->options_.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // Shrink (keeping the shape) so the whole window fits on the screen.
      const double s = std::min({1.0, 0.9 * usable.w / w, 0.9 * usable.h / h});
      w = std::max(1, static_cast<int>(w * s));
      h = std::max(1, static_cast<int>(h * s));
    }
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  // Hidden until the stored size and place are applied.
                                  (options.rememberWindow ? SDL_WINDOW_HIDDEN : 0) | SDL_WINDOW_RESIZABLE |
                                      SDL_WINDOW_ALLOW_HIGHDPI |
                                      (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!b->window_) return fail(std::string("cannot open a window (") + SDL_GetError() + ")");
    b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1,
                                         SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!b->sdlRenderer_) b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->sdlRenderer_) return fail(std::string("cannot make a renderer (") + SDL_GetError() + ")");
  }
  // In a window the controllers open after the first picture (render); tests that plug in
  // virtual ones have them from the start.
  if (options.headless && options.headlessGamepads) b->openPads();
  SDL_SetRenderDrawBlendMode(b->sdlRenderer_, SDL_BLENDMODE_BLEND);
  b->renderer_ = std::make_unique<SdlRenderer>(b->sdlRenderer_);
  if (options.headless) b->renderer_->setScreenSurface(b->surface_);
  setActiveRenderBackend(b->renderer_.get());
  Camera::setDisplaySize(b->outputSize());
  return b;
}

// Takes things down in the reverse order of their making: the wrapper before the SDL renderer it
// draws with, and that before its window or surface. The active backend is cleared only if it is
// still this one, so another backend that took over keeps its place. Every handle is tested, as
// create() may have failed halfway.
SdlBackend::~SdlBackend() {
  if (options_.audio) pollSdlAudio(/*wait=*/true);  // a device still opening lands before SDL goes
  pads_.reset();
  if (renderer_ && activeRenderBackend() == renderer_.get()) setActiveRenderBackend(nullptr);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The off-screen surface draws into pixels of ours, room for its size turned either way,
// so that a turn (the usual resize) keeps the renderer and every texture made so far.
SDL_Surface* SdlBackend::makeSurface(int width, int height) {
  const std::size_t room = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint32_t> pixels(room);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s) surfacePixels_ = std::move(pixels);
  return s;
}

bool SdlBackend::resizeSurface(int width, int height) {
  if (!options_.headless || width < 1 || height < 1) return false;
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= surfacePixels_.size()) {
    // The same surface over the same pixels at the new size: SDL reads its size and pitch
    // at every draw, and the renderer's viewport is taken anew from it.
    surface_->w = width;
    surface_->h = height;
    surface_->pitch = width * 4;
    SDL_SetClipRect(surface_, nullptr);
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    renderer_->setScreenSurface(surface_);
  } else {
    // Larger: a new surface and renderer, drawn to the same way (the textures start afresh).
    std::vector<std::uint32_t> old = std::move(surfacePixels_);
    SDL_Surface* surface = makeSurface(width, height);
    SDL_Renderer* sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdlRenderer) {
      if (surface) SDL_FreeSurface(surface);
      surfacePixels_ = std::move(old);
      return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
    const bool active = activeRenderBackend() == renderer_.get();
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer);  // its textures went with the old one
    renderer_->setScreenSurface(surface);
    if (active) setActiveRenderBackend(renderer_.get());
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
    sdlRenderer_ = sdlRenderer;
    surface_ = surface;
  }
  options_.width = width;
  options_.height = height;
  Camera::setDisplaySize(outputSize());
  return true;
}

// In pixels, not window units: on a high-density display the output can be larger than the window
// size SDL reports.
Vec2 SdlBackend::outputSize() const {
  if (surface_) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  return renderer_ ? renderer_->outputSize() : Vec2{};
}

// ---- frame time and folders ----------------------------------------------------------------

double SdlBackend::frameDelta() {
  if (options_.headless) return options_.headlessDelta;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double dt = lastCounter_ == 0
                        ? 1.0 / 60.0
                        : static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return dt;
}

std::string SdlBackend::prefPath() const {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // SDL knows no home without them; the same folder it would give is found another way.
  if (!(xdg && *xdg) && !(home && *home)) return userDataFolder("tamrix/tamrix");
  if (char* p = SDL_GetPrefPath("tamrix", "tamrix")) {
    std::string s(p);
    SDL_free(p);
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
  }
  return Backend::prefPath();
}

std::string SdlBackend::basePath() const {
  if (char* p = SDL_GetBasePath()) {
    std::string s(p);
    SDL_free(p);
    return s;
  }
  return Backend::basePath();
}

// ---- input positions -----------------------------------------------------------------------

Vec2 SdlBackend::pointsToPixels(float x, float y) const {
  if (!window_) return {x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 px = outputSize();
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * px.x / static_cast<float>(ww), y * px.y / static_cast<float>(wh)};
}

// Maps SDL's arbitrary finger number to a small id that lasts until the finger lifts. With fingers
// 1 and 2 down, lifting 1 frees it for the next touch. Without create an unknown finger gives -1:
// after a pause has cleared the table, the rest of an old touch is ignored until it comes down
// again.
int SdlBackend::fingerSlot(std::int64_t sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Finger 0 is the mouse; real fingers take the smallest free id from 1.
  int id = 1;
  // The break leaves before the increment, so id still holds the free number.
  for (bool taken = true; taken; ++id) {
    taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
    if (!taken) break;
  }
  fingers_[sdlFinger] = id;
  return id;
}

// ---- full screen, background and focus -----------------------------------------------------

bool SdlBackend::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::setFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logLine(std::string("cannot switch full screen: ") + SDL_GetError());
}

// Several events can report the same change, so only a real change reaches the engine. Held
// pointers are forgotten because their release may never arrive while the program is in the
// background.
void SdlBackend::setPaused(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (paused) {
    leftHeld_ = false;
    fingers_.clear();
  }
  engine.setApplicationPaused(paused);
}

// Kept apart from pausing: a window without focus still runs at full rate. Pointers are forgotten
// here too, as the release may go to another window.
void SdlBackend::setFocused(Engine& engine, bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  if (!focused) {
    leftHeld_ = false;
    fingers_.clear();
  }
  engine.setApplicationFocused(focused);
}

int SdlBackend::gamepadCount() const { return pads_ ? pads_->count() : 0; }

void SdlBackend::hapticPulse(float strength, int milliseconds) {
  if (pads_) pads_->rumble(strength, milliseconds);
  if (options_.vibrate) options_.vibrate(milliseconds);
}

// ---- events --------------------------------------------------------------------------------

void SdlBackend::handleEvent(Engine& engine, const SDL_Event& ev) {
  using K = InputEvent::Kind;
  InputState& in = engine.input();
  if (pads_ && pads_->handleEvent(ev, in, engine.time().unscaledTime())) return;
  switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      engine.requestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(engine, false);
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        // Not SHOWN/HIDDEN on the desktop: some drivers (dummy) send those on every poll.
        // In a browser they are the tab being hidden and shown again.
        case SDL_WINDOWEVENT_HIDDEN:
          if (options_.hiddenIsBackground) setPaused(engine, true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          setPaused(engine, true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if (!options_.hiddenIsBackground) break;
          [[fallthrough]];
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redraw_ = true;
          setPaused(engine, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setFocused(engine, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setFocused(engine, true);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          if (window_) storeWindow(engine);
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->invalidate();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 size = outputSize();
      const Vec2 pos{ev.tfinger.x * size.x, ev.tfinger.y * size.y};
      const int id = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const K kind = ev.type == SDL_FINGERDOWN     ? K::FingerDown
                     : ev.type == SDL_FINGERMOTION ? K::FingerMove
                                                   : K::FingerUp;
      in.push({kind, id, pos});
      if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 pos = pointsToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      in.push({K::MouseMove, 0, pos});
      if (leftHeld_) in.push({K::FingerMove, 0, pos});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = mapButton(ev.button.button);
      if (button < 0) break;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 pos = pointsToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      in.push({down ? K::MouseDown : K::MouseUp, button, pos});
      if (button == 0 && down != leftHeld_) {
        leftHeld_ = down;
        in.push({down ? K::FingerDown : K::FingerUp, 0, pos});
      }
      break;
    }
    case SDL_TEXTINPUT:
      in.push({K::Text, 0, {}, ev.text.text});
      break;
    case SDL_KEYDOWN:
      // F11 is the window's business, as in every desktop program; the game never sees it.
      if (ev.key.keysym.sym == SDLK_F11) {
        if (!ev.key.repeat) setFullscreen(!fullscreen());
        break;
      }
      if (const int key = mapKey(ev.key.keysym); !ev.key.repeat || repeats(key)) in.push({K::KeyDown, key, {}});
      break;
    default:
      break;
  }
}

// ---- the remembered window -----------------------------------------------------------------

namespace {
constexpr const char* kWindowKeys[4] = {"windowWidth", "windowHeight", "windowX", "windowY"};
}  // namespace

// Runs from the first pollEvents. The flag is set before the early return, so it runs only once
// even when nothing is remembered.
void SdlBackend::restoreWindow(Engine& engine) {
  windowShown_ = true;
  if (!options_.rememberWindow) return;  // shown from the start (the browser's canvas too)
  SettingsStore& s = engine.settings();
  // The size is needed for anything to be restored; the place is optional. In full screen the
  // stored values are left alone.
  if (!fullscreen() && s.has(kWindowKeys[0]) && s.has(kWindowKeys[1])) {
    int w = s.get(kWindowKeys[0], 0), h = s.get(kWindowKeys[1], 0);
    const int x = s.get(kWindowKeys[2], 0), y = s.get(kWindowKeys[3], 0);
    // Only a place that is still on some display: screens come and go between runs.
    SDL_Rect area{};
    bool onScreen = false;
    for (int d = 0; d < SDL_GetNumVideoDisplays() && !onScreen; ++d) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(d, &r) != 0) continue;
      // Tests a point just inside the window's top left corner. On a display whose usable area
      // starts at (0, 0), a stored place of (-10, 0) tests (6, 16) and is kept; x = 1920 on a
      // single display 1920 wide tests 1936 and is refused, leaving the window where it was
      // created.
      const SDL_Point corner{x + 16, y + 16};
      if (SDL_PointInRect(&corner, &r)) {
        onScreen = true;
        area = r;
      }
    }
    if (onScreen) {
      w = std::clamp(w, 1, area.w);
      h = std::clamp(h, 1, area.h);
    }
    if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
    if (onScreen && s.has(kWindowKeys[2]) && s.has(kWindowKeys[3])) SDL_SetWindowPosition(window_, x, y);
  }
  // Shown last, so the window appears at its final size and place instead of jumping there.
  SDL_ShowWindow(window_);
}

// Called for every move and size change. Nothing is written before restoreWindow has run, or the
// size from create() could replace the stored one.
void SdlBackend::storeWindow(Engine& engine) {
  // A full-screen or maximised window keeps the size to go back to.
  if (!options_.rememberWindow || !windowShown_ ||
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
    return;
  int v[4];
  SDL_GetWindowSize(window_, &v[0], &v[1]);
  SDL_GetWindowPosition(window_, &v[2], &v[3]);
  SettingsStore& s = engine.settings();
  // The fallback differs from the value on purpose: with no stored width and a window 800 wide,
  // get returns 799, so 800 is written. A value already stored is not set again.
  for (int i = 0; i < 4; ++i)
    if (s.get(kWindowKeys[i], v[i] - 1) != v[i]) s.set(kWindowKeys[i], v[i]);
}

// ---- a frame: poll, draw and present, pace -------------------------------------------------

void SdlBackend::pollEvents(Engine& engine) {
  if (window_ && !windowShown_) restoreWindow(engine);
  if (videoInit_ || pads_) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handleEvent(engine, ev);
  }
  if (pads_) pads_->poll(engine.input(), engine.time().unscaledTime());
  // The platform's keyboard (a phone's) shows while a field is edited.
  if (window_ && engine.input().textInputActive() != textInput_) {
    textInput_ = engine.input().textInputActive();
    textInput_ ? SDL_StartTextInput() : SDL_StopTextInput();
    if (options_.textInput) options_.textInput(textInput_, engine.input().editedText());
  }
  if (textInput_ && options_.pollText) options_.pollText(engine.input());
  if (options_.audio && presented_ > 0) pollSdlAudio(/*wait=*/false);
  Camera::setDisplaySize(outputSize());
}

void SdlBackend::render(Engine& engine) {
  Camera::setDisplaySize(outputSize());
  presentedLast_ = false;
  if (options_.headless && !options_.draw) return;
  // The same picture again is neither drawn nor presented: the screen still shows it.
  if (!renderer_->renderFrame(engine.scene(), redraw_ || options_.drawUnchanged || presented_ == 0)) return;
  redraw_ = false;
  presentedLast_ = true;
  if (capture_ && !options_.headless) captured_ = renderer_->readOutput();
  SDL_RenderPresent(sdlRenderer_);
  // Sound and controllers are not needed for the first picture; probing for them would
  // delay it.
  if (++presented_ == 1) {
    if (options_.audio) startSdlAudio(options_.threads);
    if (!options_.headless) openPads();
  }
}

// If init fails pads_ stays null, which the code using it checks for.
void SdlBackend::openPads() {
  // Without them the game still plays by touch, mouse and keys.
  auto pads = std::make_unique<SdlGamepads>();
  if (pads->init()) pads_ = std::move(pads);
}

namespace {
// A frame that presented nothing waits at most this long for an event: what an update()
// watches (a clock, an answer from a worker) is seen this late at worst.
constexpr double kIdleWaitMax = 0.1;
constexpr int kIdleRate = 60;  // the least frame time of a loop that waits, without a target rate
}  // namespace

void SdlBackend::pace(Engine& engine) {
  if (options_.headless) return;
  // A host's animation frames pace, and SDL_Delay would spin there.
  if (options_.hostPaces) return;
  if (paused_) {
    // Minimised or in the background: vsync no longer paces; don't spin.
    SDL_Delay(50);
    return;
  }
  const int fps = engine.time().targetFrameRate();
  const double spent = lastCounter_ == 0 ? 0
                                         : static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                                               static_cast<double>(SDL_GetPerformanceFrequency());
  if (presentedLast_) {
    // Vsync holds a presented frame to the display; where presenting does not wait (no
    // vsync, or a driver that ignores it) the target rate holds it.
    if (fps <= 0) return;
    const double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    return;
  }
  // Nothing changed on screen: sleep until an event comes, or a task is due. A task that
  // waits frame by frame (or a held pad direction) keeps the loop at the frame rate.
  const double frame = 1.0 / (fps > 0 ? fps : kIdleRate);
  double wait = kIdleWaitMax;
  const double due = engine.tasks().secondsToNextWake();
  const float scale = engine.time().timeScale();
  if (due <= 0 || (pads_ && pads_->holding()))
    wait = frame;
  else if (scale > 0)
    wait = std::clamp(due / scale, frame, kIdleWaitMax);
  const double left = wait - spent;
  if (left > 0.0005) SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(left * 1000)));
}

// ---- saved frames --------------------------------------------------------------------------

PixelImage SdlBackend::lastFrame() {
  if (options_.headless) return presented_ > 0 ? renderer_->readOutput() : PixelImage{};
  return captured_;
}

// Returns false with a log line when there is no picture; otherwise the result is that of savePng.
bool SdlBackend::saveFrame(const std::string& path) {
  const PixelImage frame = lastFrame();
  if (!frame.hasPixels()) {
    logLine("no frame to save: " + path);
    return false;
  }
  return savePng(frame, path);
}

}  // namespace tamrix
