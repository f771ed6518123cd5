#pragma once
// SdlRenderer: turns the cameras' draw lists into pixels on an SDL_Renderer (a window's
// hardware renderer or the software renderer on an off-screen surface). Owns the textures
// made from PixelImages: uploaded on first use, re-uploaded when the image's version
// changes, freed once the image is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace tamrix {

class SdlRenderer final : public RenderBackend {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; must outlive this
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Every enabled camera in depth order into the renderer's default target (cameras with a
  // target texture draw into it first). Does not present.
  void renderFrame(Scene& scene);
  // Draws sorted items; World items are clipped to worldClip. Items hidden under a later
  // opaque cover are skipped.
  void drawItems(const std::vector<DrawItem>& items, const RectF& worldClip, const RectF& screen);

  void renderCameraInto(Scene& scene, const Camera& camera, RenderTexture& target) override;
  void renderScreenInto(Scene& scene, RenderTexture& target) override;
  PixelImage readPixels(const RenderTexture& target) override;
  // The default target's pixels as they stand (call before presenting in a window).
  PixelImage readOutput();
  Vec2 outputSize() const;

  std::size_t textureCount() const { return textures_.size(); }
  // Items handed to SDL so far (an item split around a hole counts once per part).
  std::uint64_t itemsDrawn() const { return itemsDrawn_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Entry {
    std::weak_ptr<const char> life;
    const char* token = nullptr;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int w = 0, h = 0;
    bool target = false;
    std::uint32_t mod = 0xffffffff;  // current colour/alpha modulation, RGBA
  };
  Entry* entryFor(const PixelImage& image, bool asTarget);
  void sweep();
  void drawCamera(Scene& scene, const Camera& camera);
  // renderFrame's screen part: every camera without a target, onto the current target.
  void drawScreenCameras(Scene& scene, const std::vector<Camera*>& cameras);
  void drawItem(const DrawItem& item, const RectF* clip);
  void setModulation(Entry& e, std::uint32_t rgba);
  void setClip(const RectF* clip);

  SDL_Renderer* renderer_;
  std::unordered_map<const PixelImage*, Entry> textures_;
  PixelImage white_;  // 1x1, for untextured rotated quads
  DrawList list_;
  std::uint64_t itemsDrawn_ = 0;
  bool clipKnown_ = false;
  int clip_[4] = {0, 0, 0, 0};  // x, y, w, h; w < 0: no clip
};

}  // namespace tamrix
