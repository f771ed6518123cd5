// EventSystem: presses handed to the topmost widget hit, and the keyboard's focus ring over
// the buttons a tap could press. Sections: hit tests · presses (processFrame) · keyboard focus.
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene_graph/component_cast.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_draw_source.h"

namespace tamrix {
// --- hit tests ------------------------------------------------------------------------------

namespace {

// Single slot shared by awake, onDestroy and current. It decides which EventSystem handles
// touches; processFrame in any other returns early.
Ref<EventSystem>& inUse() {
  static Ref<EventSystem> r;
  return r;
}

Button* enabledButton(const SceneObject& o) {
  Button* b = o.getComponent<Button>();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

std::vector<PointerHandler*> handlersOn(const SceneObject& o) {
  std::vector<PointerHandler*> out;
  for (const auto& c : o.components())
    if (auto* h = componentCast<PointerHandler>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The click target of a hit: the nearest button at or above it (interactable or not, so a
// disabled button still swallows the click).
Button* buttonFor(SceneObject* hit) {
  // Hits usually land on a label or icon inside the button, so the walk climbs from there. A null
  // hit falls straight through to nullptr.
  for (SceneObject* o = hit; o; o = o->parent())
    if (Button* b = enabledButton(*o)) return b;
  return nullptr;
}

// The object that receives pointer-down/up: the nearest one with handlers or a button.
SceneObject* handlerObjectFor(SceneObject* hit) {
  // A button without handlers ends the walk too, so handlers further up hear nothing of a press on
  // it.
  for (SceneObject* o = hit; o; o = o->parent())
    if (!handlersOn(*o).empty() || enabledButton(*o)) return o;
  return nullptr;
}

}  // namespace

// --- presses --------------------------------------------------------------------------------

EventSystem* EventSystem::current() { return inUse().get(); }

// An EventSystem in use is returned only when it belongs to this very scene; otherwise a new
// object is made and marked to outlive scene loads.
EventSystem& EventSystem::ensure(Scene& scene) {
  if (EventSystem* es = current(); es && es->sceneObject().scene() == &scene) return *es;
  SceneObject& o = scene.createObject("EventSystem");
  dontDestroyOnLoad(o);
  return o.addComponent<EventSystem>();
}

SceneObject* EventSystem::widgetAt(Vec2 screen) {
  Engine* e = Engine::currentOrNull();
  return e ? topmostWidgetAt(e->scene(), screen) : nullptr;
}

// The first to wake keeps the slot; later ones leave it alone and stay idle.
void EventSystem::awake() {
  if (!current()) inUse() = this;
}

// Only the holder empties the slot, so destroying a spare one does not stop touch handling.
void EventSystem::onDestroy() {
  if (current() == this) inUse().reset();
}

void EventSystem::update() { processFrame(); }

EventSystem::Pointer* EventSystem::find(int fingerId) {
  for (Pointer& p : pointers_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

// Runs processFrame first, so a caller that updates before this component still sees presses begun
// this frame.
SceneObject* EventSystem::pressTarget(int fingerId) {
  processFrame();
  const Pointer* p = find(fingerId);
  return p ? p->pressTarget.get() : nullptr;
}

// Unlike pressTarget this does not process touches; it answers from the last processed frame.
bool EventSystem::isPressing(const Button& button) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const Pointer& p) { return !p.released && p.overButton && p.clickButton.get() == &button; });
}

void EventSystem::processFrame() {
  Engine* engine = Engine::currentOrNull();
  if (!engine || current() != this || !sceneObject().scene()) return;
  const std::uint64_t frame = engine->time().frameCount();
  if (frame == processedFrame_) return;
  // Set before any callback runs: a handler that calls pressTarget re-enters processFrame and
  // returns at the check above instead of handling the touches twice.
  processedFrame_ = frame;
  // Presses released in the previous processed frame go now, which is what lets pressTarget answer
  // through the frame of release.
  std::erase_if(pointers_, [](const Pointer& p) { return p.released; });

  Scene& scene = *sceneObject().scene();
  // Handlers are looked up at each send, so one enabled between press and release gets only the
  // up. A target that no longer resolves gets nothing.
  auto send = [](const Ref<SceneObject>& target, const PointerEvent& e, bool down) {
    if (SceneObject* o = target.get())
      for (PointerHandler* h : handlersOn(*o)) down ? h->onPointerDown(e) : h->onPointerUp(e);
  };
  auto press = [&](const Touch& t) {
    // Mouse or touch play hides the keyboard's ring; the finger keys play with does not.
    if (t.fingerId != kCommandFingerId) focusShown_ = false;
    // A new press replaces any record left for the same finger, without a pointer-up, so find has
    // one match per finger id.
    std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == t.fingerId; });
    SceneObject* hit = topmostWidgetAt(scene, t.position);
    Pointer p;
    p.fingerId = t.fingerId;
    p.pressPosition = t.position;
    p.pressTarget = hit;
    p.handlerObject = handlerObjectFor(hit);
    p.clickButton = buttonFor(hit);
    p.overButton = static_cast<bool>(p.clickButton);
    // Stored before the down event is sent, so a handler that asks pressTarget or isPressing
    // already sees this press.
    pointers_.push_back(p);
    send(p.handlerObject, {t.fingerId, t.position, t.position, p.pressTarget, p.pressTarget, false}, true);
  };

  // Callbacks may change the widgets, so every hit test looks at them afresh.
  const std::vector<Touch> touches = engine->input().everyFinger();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        press(t);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Sliding off the button clears the pressed look and sliding back restores it. Another
        // button under the finger does not count, and a press that began on no button never gains
        // one.
        if (Pointer* p = find(t.fingerId); p && p->clickButton)
          p->overButton = buttonFor(topmostWidgetAt(scene, t.position)) == p->clickButton.get();
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        // A tap that began and ended within one frame arrives as an end only.
        if (!find(t.fingerId)) press(t);
        Pointer& p = *find(t.fingerId);
        // A second end for this finger in the same frame stops here, so one press cannot click
        // twice.
        if (p.released) break;
        // Marked before the callbacks: during pointer-up and the click isPressing is already
        // false, while pressTarget still finds the press.
        p.released = true;
        p.overButton = false;
        SceneObject* hit = topmostWidgetAt(scene, t.position);
        const bool canceled = t.phase == TouchPhase::Canceled;
        const Ref<Button> button = p.clickButton;
        // Press and release must resolve to the same button, not the same widget: down on its
        // label and up on its icon clicks, up on a neighbouring button does not. This is settled
        // before pointer-up handlers can move things.
        const bool clicks = !canceled && button && buttonFor(hit) == button.get();
        send(p.handlerObject, {t.fingerId, t.position, p.pressPosition, p.pressTarget, hit, canceled}, false);
        if (clicks && button && button->isInteractable()) button->onClick.invoke();
        break;
      }
    }
  }
}

// --- keyboard focus -------------------------------------------------------------------------

namespace {

// Fails without a RectTransform or canvas, because screenCenter would then give (0, 0) and pass
// for a real point.
bool centreOf(const Button& b, Vec2& out) {
  const RectTransform* rt = b.sceneObject().getComponent<RectTransform>();
  if (!rt || !rt->canvas()) return false;
  out = rt->screenCenter();
  return true;
}

}  // namespace

// Hit-tests the centre as a finger would, so a button covered there by another widget is
// unreachable. A child label on top is fine, since buttonFor climbs from it.
bool EventSystem::tapReaches(const Button& button) {
  Engine* e = Engine::currentOrNull();
  Vec2 at;
  if (!e || !button.isInteractable() || !centreOf(button, at)) return false;
  return buttonFor(topmostWidgetAt(e->scene(), at)) == &button;
}

bool EventSystem::pressAsTap(Button& button) {
  if (!tapReaches(button)) return false;
  button.onClick.invoke();
  return true;
}

std::vector<Button*> EventSystem::reachableButtons() {
  struct Entry {
    Button* button;
    Vec2 at;
    float height;
  };
  std::vector<Entry> found;
  Engine* e = Engine::currentOrNull();
  if (!e) return {};
  for (Button* b : e->scene().findComponents<Button>()) {
    Vec2 at;
    if (!tapReaches(*b) || !centreOf(*b, at)) continue;
    // tapReaches has already required a RectTransform through centreOf, so the pointer is not null
    // here.
    found.push_back({b, at, b->sceneObject().getComponent<RectTransform>()->screenRect().h});
  }
  // One row while centres are within half the smaller button's height of each other.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    // With heights 40 and 60 the slack is 20: centres at y 100 and 115 share a row and sort by x,
    // while 100 and 125 are separate rows.
    const float rowSlack = 0.5f * std::min(a.height, b.height);
    if (std::abs(a.at.y - b.at.y) > rowSlack) return a.at.y < b.at.y;
    return a.at.x < b.at.x;
  });
  std::vector<Button*> out;
  out.reserve(found.size());
  for (const Entry& f : found) out.push_back(f.button);
  return out;
}

bool EventSystem::pressCancel() {
  for (Button* b : reachableButtons())
    if (b->cancel) return pressAsTap(*b);
  return false;
}

// An unreachable button only hides the focus from callers; focus_ is kept and counts again once a
// tap can reach it.
Button* EventSystem::focused() const {
  Button* b = focus_.get();
  return focusShown_ && b && tapReaches(*b) ? b : nullptr;
}

bool EventSystem::showKeptFocus() {
  if (focusShown_ || !focus_ || !tapReaches(*focus_)) return false;
  focusShown_ = true;
  return true;
}

void EventSystem::focusStep(int delta) {
  // When the ring was hidden and the kept button is still reachable, this key only reveals it and
  // does not move.
  if (showKeptFocus()) return;
  const std::vector<Button*> all = reachableButtons();
  if (all.empty()) {
    focusShown_ = false;
    return;
  }
  const auto it = std::find(all.begin(), all.end(), focused());
  // The size is added before delta so that stepping back from index 0 wraps: with 4 buttons, (0 +
  // 4 - 1) % 4 = 3.
  std::size_t next;
  if (it == all.end())
    next = delta > 0 ? 0 : all.size() - 1;
  else
    next = (static_cast<std::size_t>(it - all.begin()) + all.size() + static_cast<std::size_t>(delta)) % all.size();
  focus_ = all[next];
  focusShown_ = true;
}

// Leaves focusShown_ alone, so a hidden ring stays hidden until a key is used.
void EventSystem::focus(Button& button) { focus_ = &button; }

void EventSystem::focusNext() { focusStep(1); }
void EventSystem::focusPrevious() { focusStep(-1); }

void EventSystem::focusToward(Vec2 direction) {
  Button* from = focused();
  Vec2 origin;
  if (!from || !centreOf(*from, origin)) {
    focusStep(1);
    return;
  }
  // Along the direction, sideways distance counting double: the button most nearly in line.
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : reachableButtons()) {
    Vec2 at;
    if (b == from || !centreOf(*b, at)) continue;
    // For direction (1, 0), an offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to (120, 0)
    // with 120. An offset of (20, 50) is dropped, as 50 exceeds twice 20.
    const Vec2 d = at - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    const float side = std::abs(d.x * direction.y - d.y * direction.x);
    if (along <= 0.5f || side > 2 * along) continue;
    const float score = along + 2 * side;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  // Nothing that way (a column of buttons and a sideways arrow): on in reading order.
  if (best)
    focus_ = best;
  else
    focusStep(direction.x + direction.y > 0 ? 1 : -1);
}

// Without a visible focus the first press only brings up the ring, so nothing is clicked unseen.
bool EventSystem::pressFocused() {
  Button* b = focused();
  if (!b) {
    focusStep(1);
    return false;
  }
  return pressAsTap(*b);
}

}  // namespace tamrix
