/*
 * Lists a scene's enabled canvases and converts between screen pixels and canvas units. Enabling a
 * canvas adds it to a registry shared by all scenes, which active() filters by scene and sorts by
 * hierarchy. The geometry builds up in steps: the outermost enabled canvas gives the camera and
 * reference size, these give pixelRect(), that gives scaleFactor(), and both point conversions use
 * the two. None of it is cached, so a changed window, camera or parent counts from the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widget_draw_source.h"

namespace tamrix {

void Canvas::awake() { WidgetDrawSource::install(); }

namespace {
// Enabled canvases, so the per-frame walk need not search the whole scene for them.
std::vector<Ref<Canvas>>& registry() {
  static std::vector<Ref<Canvas>> r;
  return r;
}

// Sibling indices from the scene root down: compares like hierarchy order.
std::vector<int> hierarchyPath(const SceneObject& o) {
  // Vectors compare element by element, so a parent at {0, 2} sorts before its child {0, 2, 0},
  // and both before {0, 3}. The object must be in a scene; active() checks that first.
  std::vector<int> path;
  const SceneObject* top = &o;
  for (; top->parent(); top = top->parent()) path.push_back(top->siblingIndex());
  const Scene& s = *top->scene();
  for (std::size_t i = 0; i < s.rootCount(); ++i)
    if (&s.root(i) == top) path.push_back(static_cast<int>(i));
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

void Canvas::onEnable() {
  auto& r = registry();
  std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
  if (std::find(r.begin(), r.end(), this) == r.end()) r.emplace_back(this);
  if (Scene* s = sceneObject().scene()) EventSystem::ensure(*s);
}

void Canvas::onDisable() {
  std::erase_if(registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::active(const Scene& scene) {
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (const Ref<Canvas>& r : registry())
    if (Canvas* c = r.get(); c && c->sceneObject().scene() == &scene && c->isActiveAndEnabled())
      found.emplace_back(hierarchyPath(c->sceneObject()), c);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

void Canvas::remap(const CloneMap& map) { map.remap(worldCamera); }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk does not stop at the first hit, so the outermost enabled canvas wins; with none
  // above, even a disabled canvas is its own root.
  for (const SceneObject* o = sceneObject().parent(); o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) root = c;
  return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

Camera* Canvas::targetCamera() const {
  const Canvas& root = rootCanvas();
  if (root.renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = root.worldCamera.get();
  return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

int Canvas::effectiveSortingOrder() const {
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    const Canvas* c = o->getComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    // A canvas of order 5 without overrideSorting, nested in a root of order 2, is passed over and
    // the result is 2.
    if (c->overrideSorting || !o->parent() || !canvasOf(*o->parent())) return c->sortingOrder;
  }
  return sortingOrder;
}

DrawLayer Canvas::layer() const { return isOverlay() ? DrawLayer::Overlay : DrawLayer::World; }

RectF Canvas::letterbox(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || screen.y <= 0) screen = reference;
  // The tighter axis sets the scale: 1920 x 1080 against 720 x 1280 gives 0.84375, so a 607.5 x
  // 1080 strip starting at x = 656.25.
  const float s = std::min(screen.x / reference.x, screen.y / reference.y);
  const float w = reference.x * s, h = reference.y * s;
  return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

RectF Canvas::pixelRect() const {
  if (const Camera* cam = targetCamera()) return cam->viewport();
  return letterbox(Camera::displaySize(), rootCanvas().referenceResolution);
}

float Canvas::scaleFactor() const {
  const RectF vp = pixelRect();
  const Vec2 ref = rootCanvas().referenceResolution;
  // A camera's viewport may have another shape: 1080 x 1080 also gives 0.84375, and size() is then
  // 1280 x 1280. The fallback of 1 keeps size() and screenToCanvas() from dividing by zero.
  const float s = std::min(vp.w / ref.x, vp.h / ref.y);
  return s > 0 ? s : 1;
}

Vec2 Canvas::size() const {
  const RectF vp = pixelRect();
  const float s = scaleFactor();
  return {vp.w / s, vp.h / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  const RectF vp = pixelRect();
  const float s = scaleFactor();
  // Canvas y grows upwards and screen y downwards, so p.y = 0 lands on the viewport's bottom edge,
  // vp.y + vp.h.
  return {vp.x + p.x * s, vp.y + vp.h - p.y * s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
  const RectF vp = pixelRect();
  const float s = scaleFactor();
  return {(p.x - vp.x) / s, (vp.y + vp.h - p.y) / s};
}

}  // namespace tamrix
