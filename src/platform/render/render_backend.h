#pragma once
// What core drawing code needs from the drawing backend (the SDL renderer). The backend
// sets itself active while it runs; without one (null backend) these calls do nothing.
#include "platform/render/sprite.h"

namespace tamrix {

class Camera;
class Scene;
struct RenderTexture;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws one camera's frame into target now.
  virtual void renderCameraInto(Scene& scene, const Camera& camera, RenderTexture& target) = 0;
  // Draws the frame the screen would show (every camera) into target now.
  virtual void renderScreenInto(Scene& scene, RenderTexture& target) = 0;
  virtual PixelImage readPixels(const RenderTexture& target) = 0;
  // Frees what the backend made for the image (a render target's texture); the next draw
  // into it or of it makes it again, cleared.
  virtual void release(const PixelImage& image) { (void)image; }
  // Makes now what drawing image will need (its texture) instead of on its first draw. A
  // backend for which that costs little at draw time may leave it for then.
  virtual void prepare(const PixelImage& /*image*/) {}
  // The same on every backend, for an image that is sure to be drawn: making it early
  // holds nothing its first draw would not, and takes the cost off that frame. Such a
  // texture stays while its image lives, however long it waits for that draw.
  virtual void prepareToDraw(const PixelImage& image) { prepare(image); }
};

RenderBackend* activeRenderBackend();
void setActiveRenderBackend(RenderBackend* backend);

}  // namespace tamrix
