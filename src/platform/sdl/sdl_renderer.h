#pragma once
// SdlRenderer: turns the cameras' draw lists into pixels on an SDL_Renderer (a window's
// hardware renderer or the software renderer on an off-screen surface). Owns the textures
// made from PixelImages: uploaded on first use, re-uploaded when the image's version
// changes, freed once the image is gone.
//
// Where it lives:
//   sdl_renderer.cpp          textures, frames (compared with the last one drawn), pictures
//   sdl_draw_path.cpp         a camera's items, clipped, onto the current target
//   sdl_screen_blends.cpp     fills, one-colour copies and rotated quads straight onto the
//                             software screen (FillTable)
//   sdl_cover_reuse.cpp       the screen under a full-screen dim kept (CoverCache)
//   sdl_stretched_copies.cpp  scaled copies from kept stretched pictures (Stretched)
//   sdl_renderer_parts.h      conversions and item tests the files share
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Surface;

namespace tamrix {

class SdlRenderer final : public RenderBackend {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; must outlive this
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Every enabled camera in depth order into the renderer's default target (cameras with a
  // target texture draw into it first). Does not present. Unless forced, a frame that would
  // show what the last drawn one shows (the same cameras, the same draw lists, no image
  // changed, nothing drawn into a target in between) is not drawn: returns whether it was.
  bool renderFrame(Scene& scene, bool force = false);
  // Draws sorted items; World items are clipped to worldClip. Items hidden under a later
  // opaque cover are skipped.
  void drawItems(const std::vector<DrawItem>& items, const RectF& worldClip, const RectF& screen);

  void renderCameraInto(Scene& scene, const Camera& camera, RenderTexture& target) override;
  void renderScreenInto(Scene& scene, RenderTexture& target) override;
  PixelImage readPixels(const RenderTexture& target) override;
  // A window's textures live with the graphics driver, where making one is slow; on the
  // headless surface it is a quick copy and is left to the first draw.
  void prepare(const PixelImage& image) override;
  void prepareToDraw(const PixelImage& image) override;
  void release(const PixelImage& image) override;
  // The default target's pixels as they stand (call before presenting in a window).
  PixelImage readOutput();
  Vec2 outputSize() const;

  // The surface a software renderer draws the screen into (headless): translucent fills
  // over it take a faster path with SDL's own results, and a frame whose part under a
  // full-screen translucent cover is unchanged reuses that part (see drawItems).
  void setScreenSurface(SDL_Surface* surface);
  // What was drawn into targets and onto the screen is lost (a graphics device reset):
  // the next frame draws everything again.
  void invalidate();

  std::size_t textureCount() const { return textures_.size(); }
  bool holdsTexture(const PixelImage& image) const { return textures_.count(&image) > 0; }
  // Scaled copies whose stretched picture is kept (see Stretched).
  std::size_t stretchedKept() const;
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
    // The texture's pixels as ARGB8888, kept once it is drawn rotated on the software screen.
    std::vector<std::uint32_t> texels;
    std::uint64_t texelsVersion = 0;
    std::uint64_t lastUsed = 0;            // frame_ when last asked for
    bool kept = false;                     // made ahead for a sure draw: not given back while idle
    std::optional<std::uint32_t> uniform;  // every pixel this colour (ARGB8888)
    // A target whose picture a camera drew over an opaque clear: an unmodulated draw of it
    // onto an opaque screen is a copy, not a blend (only edge pixels that SDL's blending
    // left a little short of opaque come out a level or two apart).
    bool opaque = false;
  };
  Entry* entryFor(const PixelImage& image, bool asTarget);
  void sweep();
  void drawCamera(const Camera& camera, DrawList& list);
  // Every camera without a target, onto the current target (out of the frame).
  void drawScreenCameras(Scene& scene, const std::vector<Camera*>& cameras);
  void drawInto(Entry& target, const Camera& camera, DrawList& list);
  void clearScreen();
  void keepShown();
  bool sameAsShown() const;
  bool sameAsShown(std::size_t camera) const;  // the camera at that place of the frame
  void drawItem(const DrawItem& item, const RectF* clip);
  // One listed item, clipped to its layer's region and its own clip or hole.
  void drawListed(const DrawItem& item, const RectF& worldClip, const RectF& screen);
  void setModulation(Entry& e, std::uint32_t rgba);
  void setClip(const RectF* clip);
  bool fillDirect(const DrawItem& item, const RectF* clip);
  bool uniformDirect(Entry& e, const SDL_FRect& dst, const RectF* clip);
  bool quadDirect(Entry& e, const PixelImage& image, const float xy[8], const float uv[8], const RectF* clip);
  bool copyStretched(Entry& e, const PixelImage& image, const SDL_Rect* src, const SDL_FRect& dst, const RectF* clip);
  bool stretchInto(SDL_Texture* target, Entry& e, const SDL_Rect& s, int w, int h, const RectF* clip);
  void blendStretched(SDL_Texture* t, std::uint32_t& mod, std::uint32_t want, int w, int h, const SDL_FRect& dst);
  void sweepStretched();
  std::size_t reuseUnderCover(const std::vector<DrawItem>& items, std::size_t first, const RectF& worldClip,
                              const RectF& screen);

  // A blend table per channel for one fill colour: what SDL's blended fill makes of each
  // value already there, read back from SDL itself.
  struct FillTable {
    bool valid = false;
    std::uint64_t key = 0;              // what was drawn
    std::uint8_t channel[4][256] = {};  // by byte of the ARGB8888 pixel, lowest first
    // SDL's fill is v * (255 - alpha) / 255 + the colour's own part, per channel: when the
    // table is exactly that, rows are blended by the formula, which vectorizes.
    bool formula = false;
    std::uint8_t inverse = 0;
    std::uint8_t add[4] = {};
  };
  const FillTable& fillTable(std::uint32_t rgba);
  // The same for a scaled copy of an image of one colour, with the texture's modulation.
  const FillTable& copyTable(std::uint32_t argb, std::uint32_t mod);
  template <class Draw>
  const FillTable& probedTable(FillTable (&tables)[4], std::size_t& next, std::uint64_t key, std::uint8_t alpha,
                               Draw&& draw);
  void blendThrough(const FillTable& t, const SDL_Rect& r);

  // The screen as it stood after the items up to a full-screen translucent cover, with
  // what drew it: kept while that part stays the same from frame to frame.
  struct CoverCache {
    std::vector<DrawItem> items;
    std::vector<std::uint64_t> versions;  // of the items' images
    RectF worldClip, screen;
    std::uint32_t clear[2] = {0, 0};  // letterbox and background colours
    bool seenBefore = false;
    std::vector<std::uint32_t> pixels;  // empty until the same part came twice
  };

  // One camera's part of a frame: what decides its pixels.
  struct CameraFrame {
    const Camera* camera = nullptr;
    const void* target = nullptr;
    bool clear = false;
    std::uint32_t colours[2] = {0, 0};
    RectF viewport;
    Vec2 screen;
    DrawList list;
    std::vector<std::uint64_t> images;  // version and life of each item's image
  };

  SDL_Renderer* renderer_;
  std::unordered_map<const PixelImage*, Entry> textures_;
  std::vector<CameraFrame> cameras_;  // the frame being drawn
  std::vector<CameraFrame> shown_;    // the last frame drawn
  std::size_t frameCount_ = 0, shownCount_ = 0;
  bool stale_ = true;  // the last frame drawn is no longer what the screen needs
  PixelImage white_;   // 1x1, for untextured rotated quads
  DrawList list_;
  std::uint64_t itemsDrawn_ = 0;
  bool clipKnown_ = false;
  int clip_[4] = {0, 0, 0, 0};  // x, y, w, h; w < 0: no clip
  SDL_Surface* screenSurface_ = nullptr;
  bool onScreen_ = false;     // drawing the frame's first screen camera onto screenSurface_
  bool coverUsable_ = false;  // and that camera cleared the screen first
  std::uint32_t clearColours_[2] = {0, 0};
  FillTable tables_[4], copyTables_[4];
  std::size_t nextTable_ = 0, nextCopyTable_ = 0;
  std::unique_ptr<CoverCache> cover_;

  // A scaled copy on the software screen: SDL stretches the image into a fresh scratch
  // surface and blends that in on every draw. One drawn at the same size in two frames
  // running keeps its stretched picture and is blended from it.
  struct Stretched {
    const PixelImage* image = nullptr;
    std::weak_ptr<const char> life;
    std::uint64_t version = 0;
    int src[4] = {0, 0, 0, 0};  // x, y, w, h in the image
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // nullptr: seen once so far
    std::uint32_t mod = 0xffffffff;
    std::uint64_t lastFrame = 0;
  };
  std::vector<Stretched> stretched_;
  std::uint64_t frame_ = 0;
  // Where a copy at a size not kept is stretched (one scaling in, a window opening).
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  std::uint32_t scratchMod_ = 0xffffffff;
  std::uint64_t scratchFrame_ = 0;
};

}  // namespace tamrix
