// The event system: presses reach the topmost widget, clicks need the press and the
// release on an interactable button, pointer-down/up go to handlers on the hit widget or
// its parents, and the game can ask what a point or a finger's press landed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

// A widget of the given size centred at a canvas point (canvas units, y up; at 720 x 1280
// screen x equals canvas x and screen y is 1280 minus canvas y).
RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  auto& rt = parent.createChild(name).addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return rt;
}

Button& button(SceneObject& parent, const std::string& name, Vec2 centre, std::vector<std::string>* clicks) {
  SceneObject& o = widget(parent, name, centre, {200, 100}).sceneObject();
  o.addComponent<Image>();
  Button& b = o.addComponent<Button>();
  b.onClick.addListener([clicks, name] { clicks->push_back(name); });
  return b;
}

Canvas& canvas(Scene& s, const std::string& name, int order = 0) {
  Canvas& c = s.createObject(name).addComponent<Canvas>();
  c.sortingOrder = order;
  return c;
}

Vec2 screenOf(Vec2 canvasPoint) { return {canvasPoint.x, 1280 - canvasPoint.y}; }

class UiEvents : public ::testing::Test {
 protected:
  void press(Vec2 canvasPoint, int finger = 0) { push(InputEvent::Kind::FingerDown, canvasPoint, finger); }
  void move(Vec2 canvasPoint, int finger = 0) { push(InputEvent::Kind::FingerMove, canvasPoint, finger); }
  void release(Vec2 canvasPoint, int finger = 0) { push(InputEvent::Kind::FingerUp, canvasPoint, finger); }
  void push(InputEvent::Kind k, Vec2 p, int finger) {
    h.engine().input().push({k, finger, screenOf(p)});
    h.step();
  }

  test::HeadlessEngine h;
  std::vector<std::string> clicks;
};

TEST_F(UiEvents, FirstCanvasCreatesOneEventSystemKeptAcrossLoads) {
  h.buildScene("a", [](Scene& s) {
    canvas(s, "C1");
    canvas(s, "C2");
  });
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(h.scene().findComponents<EventSystem>().size(), 1u);
  h.buildScene("b", [](Scene& s) { canvas(s, "C3"); });
  EXPECT_EQ(EventSystem::current(), es);
  EXPECT_EQ(h.scene().findComponents<EventSystem>().size(), 1u);
}

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnAnInteractableButton) {
  struct Case {
    const char* name;
    Vec2 pressAt, releaseAt;
    bool interactable, groupInteractable;
    bool clicks;
  };
  const Vec2 on{360, 640}, onEdge{455, 680}, off{360, 300};
  const Case cases[] = {
      {"press and release on it", on, on, true, true, true},
      {"release elsewhere on it", on, onEdge, true, true, true},
      {"not interactable", on, on, false, true, false},
      {"group not interactable", on, on, true, false, false},
      {"press started elsewhere", off, on, true, true, false},
      {"release ended elsewhere", on, off, true, true, false},
  };
  for (const Case& c : cases) {
    clicks.clear();
    h.buildScene(c.name, [&](Scene& s) {
      Canvas& cv = canvas(s, "Canvas");
      cv.sceneObject().addComponent<CanvasGroup>().interactable = c.groupInteractable;
      button(cv.sceneObject(), "Play", {360, 640}, &clicks).interactable = c.interactable;
    });
    press(c.pressAt);
    release(c.releaseAt);
    EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.name;
  }
}

TEST_F(UiEvents, OnlyTheTopmostButtonClicks) {
  // Overlapping buttons: later sibling over earlier, higher sorting order over lower,
  // overlay canvas over a camera canvas with a higher order.
  h.buildScene("ui", [&](Scene& s) {
    Camera& cam = s.createObject("Camera").addComponent<Camera>();
    Canvas& world = canvas(s, "World", 50);
    world.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    world.worldCamera = &cam;
    button(world.sceneObject(), "WorldButton", {100, 100}, &clicks);
    Canvas& high = canvas(s, "High", 5);
    button(high.sceneObject(), "HighButton", {360, 640}, &clicks);
    Canvas& low = canvas(s, "Low", 1);  // later in the hierarchy, but lower order
    button(low.sceneObject(), "LowButton", {360, 640}, &clicks);
    button(low.sceneObject(), "Earlier", {100, 100}, &clicks);
    button(low.sceneObject(), "Later", {100, 100}, &clicks);
  });
  ASSERT_TRUE(test::click(h, "HighButton"));
  ASSERT_TRUE(test::click(h, "Earlier"));  // its centre is under "Later"
  EXPECT_EQ(clicks, (std::vector<std::string>{"HighButton", "Later"}));

  h.findObject("Later")->setActive(false);
  h.findObject("Earlier")->setActive(false);
  ASSERT_TRUE(test::click(h, "WorldButton"));
  EXPECT_EQ(clicks.back(), "WorldButton");
  EXPECT_FALSE(test::click(h, "Earlier"));  // inactive: no such widget
  EXPECT_FALSE(test::click(h, "Nothing"));
}

TEST_F(UiEvents, RaycastTargetsAndBlockingDecideWhatCoversAButton) {
  struct Case {
    const char* name;
    bool coverRaycast;      // the cover image is a raycast target
    bool coverGroupBlocks;  // its CanvasGroup blocks raycasts
    bool coverActive;
    bool clicks;
  };
  const Case cases[] = {
      {"covered", true, true, true, false},
      {"cover not a raycast target", false, true, true, true},
      {"cover group lets presses through", true, false, true, true},
      {"cover hidden", true, true, false, true},
  };
  for (const Case& c : cases) {
    clicks.clear();
    h.buildScene(c.name, [&](Scene& s) {
      Canvas& cv = canvas(s, "Canvas");
      button(cv.sceneObject(), "Play", {360, 640}, &clicks);
      SceneObject& cover = widget(cv.sceneObject(), "Cover", {360, 640}, {720, 1280}).sceneObject();
      cover.addComponent<Image>().raycastTarget = c.coverRaycast;
      cover.addComponent<CanvasGroup>().blocksRaycasts = c.coverGroupBlocks;
      cover.setActive(c.coverActive);
    });
    ASSERT_TRUE(test::click(h, "Play"));
    EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.name;
    EXPECT_EQ(EventSystem::isPointerOverWidget({360, 640}), true) << c.name;
  }
}

TEST_F(UiEvents, PointerDownAndUpReachTheNearestHandlerWhereverTheFingerLifts) {
  std::vector<std::string> events;
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    SceneObject& review = widget(cv.sceneObject(), "Review", {360, 640}, {300, 300}).sceneObject();
    auto& pe = review.addComponent<PointerEvents>();
    pe.pointerDown = [&events](const PointerEvent& e) { events.push_back("down " + e.pressTarget->name()); };
    pe.pointerUp = [&events](const PointerEvent& e) {
      events.push_back(std::string("up ") + (e.current ? e.current->name() : "none") + (e.canceled ? " canceled" : ""));
    };
    // A label on the handler's object: the press hits the label, the handler is its parent.
    widget(review, "Label", {150, 150}, {100, 40}).sceneObject().addComponent<Text>();
  });
  press({360, 640});
  EXPECT_EQ(events, (std::vector<std::string>{"down Label"}));
  move({100, 100});
  release({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"down Label", "up none"}));

  press({360, 640}, 3);
  h.engine().setApplicationPaused(true);  // cancels every touch
  h.step();
  EXPECT_EQ(events.back(), "up Label canceled");
  h.engine().setApplicationPaused(false);

  events.clear();
  press({100, 100});  // nothing there
  release({100, 100});
  EXPECT_TRUE(events.empty());
}

TEST_F(UiEvents, HandlersOnAButtonObjectStopTheSearchThere) {
  // Like a parent listening for presses on its children: the child button takes the event.
  int parentDowns = 0;
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    SceneObject& panel = widget(cv.sceneObject(), "Panel", {360, 640}, {720, 1280}).sceneObject();
    panel.addComponent<Image>();
    panel.addComponent<PointerEvents>().pointerDown = [&](const PointerEvent&) { ++parentDowns; };
    button(panel, "Close", {360, 640}, &clicks);
  });
  ASSERT_TRUE(test::click(h, "Close"));
  EXPECT_EQ(parentDowns, 0);
  press({50, 50});
  release({50, 50});
  EXPECT_EQ(parentDowns, 1);
}

TEST_F(UiEvents, PressTargetsPerFingerAndPointQueriesForTheGame) {
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    button(cv.sceneObject(), "Pause", {100, 1200}, &clicks);
  });
  EventSystem& es = *EventSystem::current();
  EXPECT_EQ(EventSystem::widgetAt(screenOf({100, 1200})), h.findObject("Pause"));
  EXPECT_FALSE(EventSystem::isPointerOverWidget(screenOf({360, 640})));

  press({100, 1200}, 0);
  press({360, 640}, 1);
  EXPECT_EQ(es.pressTarget(0), h.findObject("Pause"));
  EXPECT_EQ(es.pressTarget(1), nullptr);
  EXPECT_TRUE(es.pressTaken(0));
  release({100, 1200}, 0);
  EXPECT_EQ(es.pressTarget(0), h.findObject("Pause"));  // still known in the release frame
  h.step();
  EXPECT_EQ(es.pressTarget(0), nullptr);
  EXPECT_EQ(clicks.size(), 1u);
}

// Multi-touch off narrows what the game reads to the first finger; a button still takes a
// second finger's tap while the first is held (a skip while a piece is in the finger).
TEST_F(UiEvents, ASecondFingerClicksWithMultiTouchOff) {
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    button(cv.sceneObject(), "Skip", {100, 1200}, &clicks);
  });
  h.engine().input().setMultiTouchEnabled(false);
  press({360, 640}, 0);
  press({100, 1200}, 1);
  ASSERT_EQ(h.engine().input().touches().size(), 1u);
  EXPECT_EQ(h.engine().input().touches()[0].fingerId, 0);
  EXPECT_EQ(EventSystem::current()->pressTarget(1), h.findObject("Skip"));
  release({100, 1200}, 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Skip"}));
  EXPECT_EQ(h.engine().input().touches().size(), 1u);
}

TEST_F(UiEvents, PressedAndDisabledTintsMultiplyTheTargetGraphic) {
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    button(cv.sceneObject(), "Play", {360, 640}, &clicks);
  });
  auto* b = h.findObject("Play")->getComponent<Button>();
  auto* img = h.findObject("Play")->getComponent<Image>();
  h.step();
  EXPECT_EQ(img->tint(), b->normalColor);
  press({360, 640});
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(img->tint(), b->pressedColor);
  move({360, 100});  // dragged off: no longer pressed-looking
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(img->tint(), b->normalColor);
  release({360, 100});
  b->interactable = false;
  h.step();
  EXPECT_EQ(img->tint(), b->disabledColor);
  EXPECT_EQ(img->color, (Color{1, 1, 1, 1}));  // the tint never overwrites the colour
}

TEST_F(UiEvents, AListenerMayDestroyItsButton) {
  h.buildScene("ui", [&](Scene& s) {
    Canvas& cv = canvas(s, "Canvas");
    Button& b = button(cv.sceneObject(), "Once", {360, 640}, &clicks);
    Ref<SceneObject> self = &b.sceneObject();
    b.onClick.addListener([self] { destroy(*self); });
  });
  ASSERT_TRUE(test::click(h, "Once"));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(h.findObject("Once"), nullptr);
  h.step();
}

}  // namespace
}  // namespace tamrix
