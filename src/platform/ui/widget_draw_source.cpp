#include "platform/ui/widget_draw_source.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/scene/component_cast.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_layout.h"

namespace tamrix {
namespace {

struct Walk {
  std::vector<WidgetEntry>& out;
  float scale;
  DrawLayer layer;
  std::vector<Graphic*> pending;  // graphics of the object being visited
};

void applyGroup(const CanvasGroup& g, GroupState& gs) {
  if (!g.enabled()) return;
  if (g.ignoreParentGroups) gs = {};
  gs.alpha *= g.alpha;
  gs.interactable = gs.interactable && g.interactable;
  gs.blocksRaycasts = gs.blocksRaycasts && g.blocksRaycasts;
}

void applyGroups(const SceneObject& o, GroupState& gs) {
  for (const auto& c : o.components())
    if (const auto* g = componentCast<const CanvasGroup>(c.get())) applyGroup(*g, gs);
}

// One type lookup per component and pass: this walk runs for every camera and every press.
void visit(Walk& w, const SceneObject& o, const UiFrame& parent, GroupState gs, int order, const Canvas* root) {
  const RectTransform* rt = nullptr;
  const std::size_t mark = w.pending.size();
  for (const auto& c : o.components()) {
    auto* u = componentCast<UiElement>(c.get());
    if (!u) continue;
    switch (u->uiKind()) {
      case UiKind::Rect:
        rt = static_cast<const RectTransform*>(u);
        break;
      case UiKind::Canvas: {
        const auto* nested = static_cast<const Canvas*>(u);
        if (nested == root) break;
        if (!nested->enabled()) {  // a switched-off canvas hides what it holds
          w.pending.resize(mark);
          return;
        }
        if (nested->overrideSorting) order = nested->sortingOrder;
        break;
      }
      case UiKind::Group:
        applyGroup(*static_cast<const CanvasGroup*>(u), gs);
        break;
      case UiKind::Graphic:
        if (u->enabled()) w.pending.push_back(static_cast<Graphic*>(u));
        break;
    }
  }
  const UiFrame frame = root ? parent : childFrame(parent, o, rt);
  for (std::size_t i = mark; i < w.pending.size(); ++i) {
    Graphic* g = w.pending[i];
    WidgetEntry e;
    e.graphic = g;
    e.placement.toScreen = frame.toScreen;
    e.placement.rect = frame.rect;
    e.placement.canvasScale = w.scale;
    const Color t = g->tint();
    e.placement.color = {g->color.r * t.r, g->color.g * t.g, g->color.b * t.b, g->color.a * t.a * gs.alpha};
    e.placement.layer = w.layer;
    e.placement.sortingOrder = order;
    e.corners = cornersOf(frame);
    e.raycast = g->raycastTarget && gs.blocksRaycasts;
    w.out.push_back(std::move(e));
  }
  w.pending.resize(mark);
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& ch = o.child(i);
    if (ch.activeSelf()) visit(w, ch, frame, gs, order, nullptr);
  }
}

WidgetDrawSource& shared() {
  static WidgetDrawSource s;
  return s;
}

}  // namespace

GroupState groupStateOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  GroupState gs;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) applyGroups(**it, gs);
  return gs;
}

std::vector<WidgetEntry> gatherWidgets(Scene& scene, const std::function<bool(const Canvas&)>& want) {
  std::vector<WidgetEntry> out;
  for (Canvas* c : Canvas::active(scene)) {
    if (!c->isRootCanvas() || !want(*c)) continue;
    const SceneObject& o = c->sceneObject();
    Walk w{out, c->scaleFactor(), c->layer(), {}};
    visit(w, o, rootFrame(*c), o.parent() ? groupStateOf(*o.parent()) : GroupState{}, c->sortingOrder, c);
  }
  std::stable_sort(out.begin(), out.end(), [](const WidgetEntry& a, const WidgetEntry& b) {
    if (a.placement.layer != b.placement.layer) return a.placement.layer < b.placement.layer;
    return a.placement.sortingOrder < b.placement.sortingOrder;
  });
  return out;
}

SceneObject* topmostWidgetAt(Scene& scene, Vec2 p) {
  const auto entries = gatherWidgets(scene, [](const Canvas& c) {
    const Camera* cam = c.targetCamera();
    return !cam || !cam->targetTexture;
  });
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->raycast && quadContains(it->corners, p)) return &it->graphic->sceneObject();
  return nullptr;
}

void WidgetDrawSource::collect(Scene& scene, const Camera& camera, Vec2, DrawList& out) {
  const Camera* overlayCamera = nullptr;
  for (Camera* c : Camera::allCameras())
    if (!c->targetTexture) overlayCamera = c;
  const bool overlays = &camera == overlayCamera;
  const auto entries = gatherWidgets(scene, [&](const Canvas& c) {
    const Camera* cam = c.targetCamera();
    return cam ? cam == &camera : overlays;
  });
  for (const WidgetEntry& e : entries)
    if (e.placement.color.a > 0) e.graphic->draw(e.placement, out);
}

void WidgetDrawSource::install() {
  // Sprites first, whoever asks first: on equal sorting orders sprites then draw under
  // camera canvases in every run.
  SpriteDrawSource::install();
  addDrawSource(shared());
}

}  // namespace tamrix
