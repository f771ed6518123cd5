// The renderer's frame and its textures. Sections:
//   textures        made from images on first use, re-uploaded on a new version, swept
//   frames          draw lists per camera, compared with the last frame drawn; targets first
//   pictures        a camera or the screen drawn into a target; pixels read back
// The draw path is in sdl_draw_path.cpp, the blends straight onto the software screen in
// sdl_screen_blends.cpp, the screen kept under a full-screen dim in sdl_cover_reuse.cpp and
// the kept scaled copies in sdl_stretched_copies.cpp.
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/image_codec.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/scene_graph/scene.h"
#include "platform/sdl/sdl_renderer_parts.h"

namespace tamrix {
using namespace sdl_parts;

namespace {

// Five seconds at 60 frames a second.
constexpr std::uint64_t kIdleFramesKept = 300;

// The one colour of an image whose pixels are all alike (a dimming shade), as ARGB8888.
std::optional<std::uint32_t> uniformColour(const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() < 4) return std::nullopt;
  for (std::size_t i = 4; i < rgba.size(); ++i)
    if (rgba[i] != rgba[i % 4]) return std::nullopt;
  return (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}

#if SDL_BYTEORDER == SDL_LIL_ENDIAN
// RGBA32 bytes into the texture's ARGB8888, in place if asked: red and blue change places.
void toTextureOrder(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint32_t p;
    std::memcpy(&p, in + i * 4, 4);
    p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
    std::memcpy(out + i * 4, &p, 4);
  }
}
#endif

std::optional<std::uint32_t> upload(SDL_Texture* t, const PixelImage& image) {
  // A band of rows at a time through a small buffer: a full-size converted copy would be
  // fresh memory to fault in for every big image (a shop preview is half a megabyte).
  constexpr std::size_t kBandBytes = 64 * 1024;
  const std::size_t pitch = static_cast<std::size_t>(image.width) * 4;
  const int rows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / std::max<std::size_t>(1, pitch)));
  std::vector<std::uint8_t> band(pitch * static_cast<std::size_t>(std::min(rows, image.height)));
  for (int y = 0; y < image.height; y += rows) {
    const int n = std::min(rows, image.height - y);
    const std::uint8_t* from = &image.rgba[static_cast<std::size_t>(y) * pitch];
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    toTextureOrder(from, band.data(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(n));
#else
    if (SDL_ConvertPixels(image.width, n, SDL_PIXELFORMAT_RGBA32, from, static_cast<int>(pitch), kTextureFormat,
                          band.data(), static_cast<int>(pitch)) != 0)
      break;
#endif
    const SDL_Rect area{0, y, image.width, n};
    SDL_UpdateTexture(t, &area, band.data(), static_cast<int>(pitch));
  }
  return uniformColour(image.rgba);
}

// A loaded image's pixels exist only while its texture is made. One that no longer reads
// (logged) is drawn transparent rather than with whatever the new texture held.
std::optional<std::uint32_t> uploadFromFile(SDL_Texture* t, const PixelImage& image) {
  PixelImage pixels = pixelsOf(image);
  if (!pixels.hasPixels()) pixels = PixelImage::filled(image.width, image.height, Color{0, 0, 0, 0});
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  const std::optional<std::uint32_t> uniform = uniformColour(pixels.rgba);
  // The decoded copy is ours to change: turned into the texture's byte order where it lies,
  // the biggest image does not need a second full copy for its upload.
  toTextureOrder(pixels.rgba.data(), pixels.rgba.data(), pixels.rgba.size() / 4);
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  return uniform;
#else
  return upload(t, pixels);
#endif
}

void clearTexture(SDL_Renderer* r, SDL_Texture* t) {
  SDL_Texture* prev = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, prev);
}

}  // namespace

// ---- textures ----

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), white_(PixelImage::filled(1, 1, {1, 1, 1, 1})) {}

SdlRenderer::~SdlRenderer() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (Stretched& t : stretched_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [img, e] : textures_) SDL_DestroyTexture(e.texture);
}

Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  if (prev) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (prev) SDL_SetRenderTarget(renderer_, prev);
  return {static_cast<float>(w), static_cast<float>(h)};
}

SdlRenderer::Entry* SdlRenderer::entryFor(const PixelImage& image, bool asTarget) {
  if (image.empty()) return nullptr;
  auto it = textures_.find(&image);
  if (it != textures_.end() && (it->second.token != image.life.token.get() || it->second.life.expired())) {
    // Another image now lives at this address.
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it != textures_.end()) {
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (e.target || e.version == image.version) return &e;
    if (e.w == image.width && e.h == image.height && image.hasPixels()) {
      e.uniform = upload(e.texture, image);
      e.version = image.version;
      return &e;
    }
    SDL_DestroyTexture(e.texture);
    textures_.erase(it);
  }

  // Images with neither CPU pixels nor a file are render targets (RenderTexture::image).
  const bool target = asTarget || image.isRenderTarget();
  SDL_Texture* tex = SDL_CreateTexture(renderer_, kTextureFormat,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  std::optional<std::uint32_t> uniform;
  if (target)
    clearTexture(renderer_, tex);
  else if (image.hasPixels())
    uniform = upload(tex, image);
  else
    uniform = uploadFromFile(tex, image);
  clipKnown_ = false;
  Entry e;
  e.uniform = uniform;
  e.life = image.life.token;
  e.token = image.life.token.get();
  e.texture = tex;
  e.version = image.version;
  e.w = image.width;
  e.h = image.height;
  e.target = target;
  e.lastUsed = frame_;
  return &(textures_[&image] = e);
}

void SdlRenderer::sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A loaded image not drawn for a while gives its texture back: it is made again from the
    // file when next drawn, while art of a screen long gone stays out of memory.
    const Entry& e = it->second;
    if (e.life.expired() ||
        (!e.target && !e.kept && !it->first->file.empty() && e.lastUsed + kIdleFramesKept < frame_)) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::invalidate() { stale_ = true; }

void SdlRenderer::release(const PixelImage& image) {
  const auto it = textures_.find(&image);
  if (it == textures_.end()) return;
  if (it->second.target) stale_ = true;  // made again, cleared, at its next draw
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::prepare(const PixelImage& image) {
  if (!screenSurface_ && !image.empty()) entryFor(image, false);
}

void SdlRenderer::prepareToDraw(const PixelImage& image) {
  if (image.empty()) return;
  if (Entry* e = entryFor(image, false)) e->kept = true;
}

void SdlRenderer::setScreenSurface(SDL_Surface* surface) {
  screenSurface_ = surface && surface->format->format == kTextureFormat && !SDL_MUSTLOCK(surface) ? surface : nullptr;
  cover_.reset();
  stale_ = true;
  clipKnown_ = false;
}

// ---- frames ----

namespace {
std::uint64_t lifeOf(const PixelImage& image) { return reinterpret_cast<std::uintptr_t>(image.life.token.get()); }
}  // namespace

bool SdlRenderer::sameAsShown(std::size_t i) const {
  if (stale_ || i >= shownCount_ || i >= frameCount_) return false;
  const CameraFrame &a = cameras_[i], &b = shown_[i];
  if (a.camera != b.camera || a.target != b.target || a.clear != b.clear || a.colours[0] != b.colours[0] ||
      a.colours[1] != b.colours[1] || !sameRect(a.viewport, b.viewport) || !(a.screen == b.screen) ||
      a.images != b.images)
    return false;
  const auto &x = a.list.items(), &y = b.list.items();
  if (x.size() != y.size()) return false;
  for (std::size_t k = 0; k < x.size(); ++k)
    if (x[k].sortingOrder != y[k].sortingOrder || !sameDrawing(x[k], y[k])) return false;
  return true;
}

bool SdlRenderer::sameAsShown() const {
  if (shownCount_ != frameCount_) return false;
  for (std::size_t i = 0; i < frameCount_; ++i)
    if (!sameAsShown(i)) return false;
  return true;
}

bool SdlRenderer::renderFrame(Scene& scene, bool force) {
  SpriteDrawSource::install();
  auto cams = scene.findComponents<Camera>();
  std::erase_if(cams, [](Camera* c) { return !c->enabled(); });
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // Cameras with a target draw first, into their targets; then the screen's, in depth order.
  std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture != nullptr; });
  frameCount_ = cams.size();
  if (cameras_.size() < frameCount_) cameras_.resize(frameCount_);
  for (std::size_t i = 0; i < frameCount_; ++i) {
    const Camera& c = *cams[i];
    CameraFrame& f = cameras_[i];
    f.camera = &c;
    f.target = c.targetTexture.get();
    f.clear = c.clearBackground;
    f.colours[0] = packed(c.letterboxColor);
    f.colours[1] = packed(c.backgroundColor);
    f.viewport = c.viewport();
    f.screen = c.screenSize();
    buildDrawList(scene, c, f.list);
    // What lies wholly outside the camera's view is neither drawn nor compared: a piece
    // moving under the game's camera leaves the shop's carousel picture as it is.
    const RectF screen{0, 0, f.screen.x, f.screen.y};
    std::erase_if(f.list.items(),
                  [&](const DrawItem& item) { return !mayShow(item, regionOf(item, f.viewport, screen)); });
    f.images.clear();
    for (const DrawItem& item : f.list.items())
      if (item.image) {
        f.images.push_back(item.image->version);
        f.images.push_back(lifeOf(*item.image));
      }
  }
  if (!force && sameAsShown()) {
    keepShown();
    return false;
  }

  sweep();
  sweepStretched();
  for (std::size_t i = 0; i < frameCount_; ++i) {
    CameraFrame& f = cameras_[i];
    if (!f.target) continue;
    // A target that holds what its camera would draw again keeps it (a carousel at rest).
    const PixelImage& image = *cams[i]->targetTexture->image;
    const auto kept = textures_.find(&image);
    if (sameAsShown(i) && kept != textures_.end() && kept->second.token == image.life.token.get()) continue;
    if (Entry* e = entryFor(image, true)) drawInto(*e, *cams[i], f.list);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  clipKnown_ = false;
  onScreen_ = screenSurface_ != nullptr;
  bool drew = false;
  for (std::size_t i = 0; i < frameCount_; ++i) {
    if (cameras_[i].target) continue;
    drawCamera(*cams[i], cameras_[i].list);
    drew = true;
  }
  if (!drew) clearScreen();
  onScreen_ = false;
  // What was drawn is kept to compare the next frame with; the older lists are reused.
  std::swap(cameras_, shown_);
  shownCount_ = frameCount_;
  stale_ = false;
  return true;
}

// A frame not drawn still counts for what it shows: its textures and stretched pictures
// are in use, and what nothing shows ages as in a drawn frame.
void SdlRenderer::keepShown() {
  ++frame_;
  for (std::size_t i = 0; i < shownCount_; ++i)
    for (const DrawItem& item : shown_[i].list.items())
      if (item.image)
        if (auto it = textures_.find(item.image); it != textures_.end()) it->second.lastUsed = frame_;
  for (Stretched& t : stretched_)
    if (t.lastFrame + 1 == frame_) t.lastFrame = frame_;
  if (scratchFrame_ + 1 == frame_) scratchFrame_ = frame_;
  sweep();
}

void SdlRenderer::clearScreen() {
  setClip(nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawScreenCameras(Scene& scene, const std::vector<Camera*>& cameras) {
  bool drew = false;
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    buildDrawList(scene, *c, list_);
    drawCamera(*c, list_);
    drew = true;
  }
  if (!drew) clearScreen();
}

// ---- pictures ----

void SdlRenderer::drawInto(Entry& target, const Camera& camera, DrawList& list) {
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target.texture);
  clipKnown_ = false;
  drawCamera(camera, list);
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
  target.opaque = camera.clearBackground && camera.letterboxColor.a >= 1 && camera.backgroundColor.a >= 1;
}

void SdlRenderer::renderCameraInto(Scene& scene, const Camera& camera, RenderTexture& target) {
  Entry* e = entryFor(*target.image, true);
  if (!e) return;
  buildDrawList(scene, camera, list_);
  drawInto(*e, camera, list_);
  stale_ = true;  // a picture of it may be on screen
}

void SdlRenderer::renderScreenInto(Scene& scene, RenderTexture& target) {
  Entry* e = entryFor(*target.image, true);
  if (!e) return;
  e->opaque = false;
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, e->texture);
  clipKnown_ = false;
  drawScreenCameras(scene, Camera::allCameras());
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
  stale_ = true;
}

PixelImage SdlRenderer::readPixels(const RenderTexture& target) {
  PixelImage out;
  Entry* e = entryFor(*target.image, true);
  if (!e) return out;
  out.width = e->w;
  out.height = e->h;
  out.rgba.resize(static_cast<std::size_t>(e->w) * static_cast<std::size_t>(e->h) * 4);
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, e->texture);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), e->w * 4) != 0) out = {};
  SDL_SetRenderTarget(renderer_, prev);
  clipKnown_ = false;
  return out;
}

PixelImage SdlRenderer::readOutput() {
  PixelImage out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) return {};
  return out;
}

}  // namespace tamrix
