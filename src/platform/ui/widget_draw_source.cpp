/*
 * Flattens the canvas hierarchies into a sorted list of widget entries, used from the front for
 * drawing and from the back for hit testing. gatherWidgets() starts visit() at each accepted root
 * canvas, and visit() hands frame, group state and sorting order down to the children. collect()
 * picks the canvases that belong to the camera being drawn, draws their entries and adds the focus
 * ring in the overlay pass. Since both uses share one walk, a change to visit() affects what is
 * seen and what can be pressed alike.
 */
#include "platform/ui/widget_draw_source.h"

#include <algorithm>
#include <limits>

#include "platform/render/camera.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/scene_graph/component_cast.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace tamrix {
namespace {

// Values that stay the same for one root canvas, plus one scratch vector shared by the whole
// recursion. visit() uses pending as a stack: it remembers the size on entry and shrinks back to
// it before leaving or going down to the children, so no object sees another's graphics.
struct Walk {
  std::vector<WidgetEntry>& out;
  float scale;
  DrawLayer layer;
  int minFontSize;
  float textScale;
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
        // The canvas the walk began at has its sorting order passed in already; this break leaves
        // only the switch, and the remaining components are still read.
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
        // Graphics are held back until the loop ends, because a RectTransform or CanvasGroup later
        // in the component list still affects their placement and alpha.
        if (u->enabled()) w.pending.push_back(static_cast<Graphic*>(u));
        break;
    }
  }
  // root is set only for the canvas's own object, whose frame the caller has already computed;
  // children get nullptr and are placed inside their parent's frame.
  const UiFrame frame = root ? parent : childFrame(parent, o, rt);
  for (std::size_t i = mark; i < w.pending.size(); ++i) {
    Graphic* g = w.pending[i];
    WidgetEntry e;
    e.graphic = g;
    e.placement.toScreen = frame.toScreen;
    e.placement.rect = frame.rect;
    e.placement.canvasScale = w.scale;
    e.placement.minFontSize = w.minFontSize;
    e.placement.textScale = w.textScale;
    const Color t = g->tint();
    e.placement.color = {g->color.r * t.r, g->color.g * t.g, g->color.b * t.b, g->color.a * t.a * gs.alpha};
    e.placement.layer = w.layer;
    e.placement.sortingOrder = order;
    e.corners = cornersOf(frame);
    e.raycast = g->raycastTarget && gs.blocksRaycasts;
    w.out.push_back(e);
  }
  w.pending.resize(mark);
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& ch = o.child(i);
    // gs and order are passed by value, so what one child's subtree changes does not reach its
    // siblings.
    if (ch.activeSelf()) visit(w, ch, frame, gs, order, nullptr);
  }
}

// A frame of four bars just outside `r`, over everything else on screen.
void addFrame(DrawList& out, const RectF& r, float gap, float thickness, Color color) {
  // The bars overlap in the corners, which does not show as long as the colour is opaque.
  const float x0 = r.x - gap - thickness, y0 = r.y - gap - thickness;
  const float w = r.w + 2 * (gap + thickness), h = r.h + 2 * (gap + thickness);
  const RectF bars[4] = {{x0, y0, w, thickness},
                         {x0, y0 + h - thickness, w, thickness},
                         {x0, y0, thickness, h},
                         {x0 + w - thickness, y0, thickness, h}};
  for (const RectF& b : bars) {
    DrawItem item;
    item.layer = DrawLayer::Overlay;
    item.sortingOrder = std::numeric_limits<int>::max();
    item.center = {b.x + b.w / 2, b.y + b.h / 2};
    item.size = {b.w, b.h};
    item.color = color;
    out.add(std::move(item));
  }
}

// The keyboard focus ring: a bright band with a dark edge on either side, so it reads over
// light buttons and the dark background alike. Sized on the 720 x 1280 reference.
void addFocusRing(DrawList& out, Vec2 screenSize) {
  EventSystem* es = EventSystem::current();
  const Button* b = es ? es->focused() : nullptr;
  const RectTransform* rt = b ? b->sceneObject().getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The smaller ratio decides, with a floor that keeps the ring visible: 1440 x 2560 gives 2,
  // while 360 x 320 would give 0.25 and is raised to 0.5.
  const float unit = std::max(0.5f, std::min(screenSize.x / 720, screenSize.y / 1280));
  const RectF r = rt->screenRect();
  // The dark band covers 4 to 14 units outside the button and the bright one 6 to 12, leaving 2
  // dark units on either side. Both share layer and sorting order, so the dark one has to be added
  // first.
  addFrame(out, r, 4 * unit, 10 * unit, {0.08f, 0.08f, 0.1f, 1});
  addFrame(out, r, 6 * unit, 6 * unit, {1.0f, 0.78f, 0.16f, 1});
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
  // Applied from the top of the hierarchy down, so that ignoreParentGroups discards what lies
  // above it and not what lies below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) applyGroups(**it, gs);
  return gs;
}

std::vector<WidgetEntry> gatherWidgets(Scene& scene, const std::function<bool(const Canvas&)>& want) {
  std::vector<WidgetEntry> out;
  for (Canvas* c : Canvas::active(scene)) {
    if (!c->isRootCanvas() || !want(*c)) continue;
    const SceneObject& o = c->sceneObject();
    Walk w{out, c->scaleFactor(), c->layer(), c->minFontSize, c->textScale, {}};
    // Groups above the root canvas's object count too; visit() starts at that object and would
    // miss them.
    visit(w, o, rootFrame(*c), o.parent() ? groupStateOf(*o.parent()) : GroupState{}, c->sortingOrder, c);
  }
  // The sort must be stable: entries with equal layer and order keep the order of the walk, in
  // which a parent comes before its children and earlier siblings before later ones.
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
  // Searched from the back because the last entry drawn is the one on top. Alpha plays no part
  // here, so a fully transparent graphic can still be hit.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->raycast && quadContains(it->corners, p)) return &it->graphic->sceneObject();
  return nullptr;
}

void WidgetDrawSource::collect(Scene& scene, const Camera& camera, Vec2 screenSize, DrawList& out) {
  const Camera* overlayCamera = nullptr;
  // No break, since the last match is wanted. If every camera draws into a texture, this stays
  // null and overlay canvases are not drawn.
  for (Camera* c : Camera::allCameras())
    if (!c->targetTexture) overlayCamera = c;
  const bool overlays = &camera == overlayCamera;
  const auto entries = gatherWidgets(scene, [&](const Canvas& c) {
    const Camera* cam = c.targetCamera();
    return cam ? cam == &camera : overlays;
  });
  for (const WidgetEntry& e : entries)
    if (e.placement.color.a > 0) e.graphic->draw(e.placement, out);
  if (overlays) addFocusRing(out, screenSize);
}

void WidgetDrawSource::install() {
  // Sprites first, whoever asks first: on equal sorting orders sprites then draw under
  // camera canvases in every run.
  SpriteDrawSource::install();
  addDrawSource(shared());
}

}  // namespace tamrix
