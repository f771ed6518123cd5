// Widget layout: anchors, pivot and size onto the letterboxed viewport at several window
// sizes; scale and rotation from the Transform; nested rectangles; world corners.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// The display size is static state in Camera, shared by every test in the process. A test that
// changes it would leave later ones laid out for the wrong window, so TearDown puts back 720 x
// 1280 after each.
class UiLayout : public ::testing::Test {
 protected:
  void TearDown() override { Camera::setDisplaySize({720, 1280}); }

  // A scene with one overlay canvas; returns it once built.
  Canvas& build() {
    h.buildScene("ui", [](Scene& s) { s.createObject("Canvas").addComponent<Canvas>(); });
    return *h.find<Canvas>();
  }
  static RectTransform& widget(SceneObject& parent, const std::string& name) {
    return parent.createChild(name).addComponent<RectTransform>();
  }

  test::HeadlessEngine h;
};

// The tolerance absorbs float rounding from the scale and rotation steps. The text in what names
// the case, since a failure reported from this helper carries only the helper's own line.
void expectRect(RectF got, RectF want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// The two sides of a case use different axes. Anchors, pivot, position and size are canvas units
// with y up, while the expected rectangles are window pixels with y down and x, y at the top-left
// corner. The bottom-left case shows the flip: 20 up from the bottom with height 50 gives y = 1280
// - 20 - 50 = 1210.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  RectF at720x1280;   // scale 1
  RectF at1080x1920;  // scale 1.5
  RectF at1440x1280;  // scale 1, letterboxed: viewport starts at x = 360
};

// The size is the anchor span plus sizeDelta, and the pivot point lands on the anchor plus
// anchoredPosition. Stretched with margins: 720 - 40 = 680 wide and 1280 - 100 = 1180 high,
// centred, so it starts at 20, 50. Top bar: the top edge is the pivot, so a position of -30 puts
// it 30 below the top, at the full width of 720.
const LayoutCase kLayout[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {310, 615, 100, 50},
     {465, 922.5f, 150, 75},
     {670, 615, 100, 50}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {10, 1210, 100, 50},
     {15, 1815, 150, 75},
     {370, 1210, 100, 50}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {610, 20, 100, 50},
     {915, 30, 150, 75},
     {970, 20, 100, 50}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -100},
     {20, 50, 680, 1180},
     {30, 75, 1020, 1770},
     {380, 50, 680, 1180}},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -30},
     {0, 100},
     {0, 30, 720, 100},
     {0, 45, 1080, 150},
     {360, 30, 720, 100}},
    {"pivot top-left at centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {100, 50},
     {360, 640, 100, 50},
     {540, 960, 150, 75},
     {720, 640, 100, 50}},
};

// One canvas serves all three windows, so each rectangle must follow the display size as it is
// now. At 1080 x 1920 everything grows by 1.5: 1210 becomes 1815. At 1440 x 1280 the height allows
// scale 1, and the 720 wide viewport is centred with (1440 - 720) / 2 = 360 pixels on either side.
TEST_F(UiLayout, AnchorsPivotAndSizeMapOntoTheViewportAtEveryWindowSize) {
  Canvas& canvas = build();
  const struct {
    Vec2 window;
    RectF LayoutCase::*want;
  } windows[] = {{{720, 1280}, &LayoutCase::at720x1280},
                 {{1080, 1920}, &LayoutCase::at1080x1920},
                 {{1440, 1280}, &LayoutCase::at1440x1280}};
  for (const auto& w : windows) {
    Camera::setDisplaySize(w.window);
    // The canvas keeps its 720 x 1280 units in every window; only the mapping to pixels changes.
    EXPECT_NEAR(canvas.size().x, 720, 0.01f);
    EXPECT_NEAR(canvas.size().y, 1280, 0.01f);
    for (const LayoutCase& c : kLayout) {
      RectTransform& rt = widget(canvas.sceneObject(), c.name);
      rt.anchorMin = c.anchorMin;
      rt.anchorMax = c.anchorMax;
      rt.pivot = c.pivot;
      rt.anchoredPosition = c.anchoredPosition;
      rt.sizeDelta = c.sizeDelta;
      expectRect(rt.screenRect(), c.*w.want, std::string(c.name) + " at " + std::to_string(int(w.window.x)));
      destroy(rt.sceneObject());
    }
  }
}

TEST_F(UiLayout, ScaleAndRotationComeFromTheTransformAndNest) {
  Canvas& canvas = build();
  RectTransform& panel = widget(canvas.sceneObject(), "Panel");
  panel.sizeDelta = {200, 100};
  RectTransform& dot = widget(panel.sceneObject(), "Dot");
  dot.anchorMin = dot.anchorMax = {1, 0.5f};  // the panel's right middle
  dot.sizeDelta = {20, 20};

  // The panel is centred at 360, 640 and is 200 wide, so its right middle is at 360 + 100 = 460.
  EXPECT_NEAR(dot.screenCenter().x, 460, 0.01f);
  EXPECT_NEAR(dot.screenCenter().y, 640, 0.01f);

  panel.setLocalEulerAngles({0, 0, 90});  // counter-clockwise: the right side goes up
  // The dot's offset of 100 to the right turns into 100 up, which on screen is 640 - 100 = 540.
  EXPECT_NEAR(dot.screenCenter().x, 360, 0.01f);
  EXPECT_NEAR(dot.screenCenter().y, 540, 0.01f);
  // The dot reaches 10 pixels from its centre, so a point 5 away on both axes hits, while its
  // place before the turn no longer does.
  EXPECT_TRUE(dot.containsScreenPoint({365, 545}));
  EXPECT_FALSE(dot.containsScreenPoint({460, 640}));

  panel.setLocalScale({2, 2, 1});
  // The parent's scale applies to the offset as well as to the size: 640 - 2 * 100 = 440, and the
  // 20 wide dot covers 40 pixels, from 340 to 380 across.
  EXPECT_NEAR(dot.screenCenter().y, 440, 0.01f);
  expectRect(dot.screenRect(), {340, 420, 40, 40}, "scaled dot");
  EXPECT_NEAR(dot.size().x, 20, 0.01f);  // the rectangle itself is unscaled

  panel.setLocalScale({0, 0, 0});  // a window animating from nothing holds no point
  EXPECT_FALSE(dot.containsScreenPoint(dot.screenCenter()));
}

TEST_F(UiLayout, StretchedSizeFollowsTheParentAndSetSizeKeepsAnchors) {
  Canvas& canvas = build();
  RectTransform& rt = widget(canvas.sceneObject(), "Bar");
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.sizeDelta = {-20, 80};
  // Stretched across, the width is 720 - 20 = 700. Both vertical anchors are 0, so there the delta
  // is the height itself.
  EXPECT_NEAR(rt.size().x, 700, 0.01f);
  EXPECT_NEAR(rt.size().y, 80, 0.01f);
  // setSize solves for the delta and leaves the anchors alone: 300 - 720 = -420. The bar therefore
  // still follows its parent's width afterwards.
  rt.setSize({300, 40});
  EXPECT_NEAR(rt.sizeDelta.x, -420, 0.01f);
  EXPECT_NEAR(rt.size().x, 300, 0.01f);
  EXPECT_NEAR(rt.size().y, 40, 0.01f);
}

TEST_F(UiLayout, CameraCanvasFollowsItsCameraAndGivesWorldCorners) {
  h.buildScene("ui", [](Scene& s) {
    SceneObject& camObj = s.createObject("Camera");
    camObj.transform().setPosition({3, 1, 0});
    Camera& cam = camObj.addComponent<Camera>();  // 6.4 half-height: 100 px per unit at 1280
    Canvas& c = s.createObject("Canvas").addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    c.worldCamera = &cam;
    c.sceneObject().createChild("Box").addComponent<RectTransform>();  // 100 x 100 at the centre
  });
  const auto* box = h.findObject("Box")->getComponent<RectTransform>();
  const auto w = box->worldCorners();
  // The box sits at the camera's centre, 3, 1. Its 100 pixels are one world unit, so each corner
  // is half a unit away. World y points up, hence the bottom-left corner has the smaller y.
  EXPECT_NEAR(w[0].x, 2.5f, 1e-4f);  // bottom-left
  EXPECT_NEAR(w[0].y, 0.5f, 1e-4f);
  EXPECT_NEAR(w[2].x, 3.5f, 1e-4f);  // top-right
  EXPECT_NEAR(w[2].y, 1.5f, 1e-4f);
  EXPECT_EQ(h.find<Canvas>()->layer(), DrawLayer::World);

  // A disabled camera leaves the canvas without one: it acts as an overlay.
  h.find<Camera>()->setEnabled(false);
  EXPECT_TRUE(h.find<Canvas>()->isOverlay());
  EXPECT_EQ(h.find<Canvas>()->layer(), DrawLayer::Overlay);
}

// A rectangle with no canvas above it must still be safe to ask: it hits no point, yet reports its
// default size of 100.
TEST_F(UiLayout, OutsideACanvasThereIsNoScreenRectangle) {
  h.buildScene("ui", [](Scene& s) { s.createObject("Loose").addComponent<RectTransform>(); });
  const auto* rt = h.findObject("Loose")->getComponent<RectTransform>();
  EXPECT_EQ(rt->canvas(), nullptr);
  EXPECT_FALSE(rt->containsScreenPoint({0, 0}));
  EXPECT_NEAR(rt->size().x, 100, 0.01f);
}

}  // namespace
}  // namespace tamrix
