// What widgets draw: filled-image geometry, draw items with group alpha and layers, text
// cached until it changes, and (with the software renderer) the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_draw_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_rasterizer.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Adds half the absolute cross product of each triple's edges, so either winding counts as
// positive. Overlapping triangles count twice, which lets a wrong triangulation show up as too
// much area. The bound i + 2 < size skips a leftover point or two and copes with an empty list
// without unsigned wraparound.
float area(const std::vector<Vec2>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Judges each fill by total area and bounding box instead of exact vertices, so the triangulation
// may change as long as the covered region stays the same.
TEST(UiFill, FilledPartCoversTheExpectedRegion) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    RectF bounds;  // x, y = min corner in the unit square (y up)
  };
  // The radial rows stick to multiples of an eighth of a turn, because only there does the swept
  // angle's share equal the area's share of a square. An eighth from the right is the triangle
  // (0.5, 0.5), (1, 0.5), (1, 1) with area 0.125, while a sixteenth would cover about 0.052, not
  // 0.0625.
  const Case cases[] = {
      {"left 0.3", FillMethod::Horizontal, OriginLeft, true, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
      {"right 0.3", FillMethod::Horizontal, OriginRight, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
      {"bottom 0.5", FillMethod::Vertical, OriginBottom, true, 0.5f, 0.5f, {0, 0, 1, 0.5f}},
      {"top 0.25", FillMethod::Vertical, OriginTop, true, 0.25f, 0.25f, {0, 0.75f, 1, 0.25f}},
      {"radial top clockwise quarter",
       FillMethod::Radial360,
       Origin360Top,
       true,
       0.25f,
       0.25f,
       {0.5f, 0.5f, 0.5f, 0.5f}},
      {"radial top counter-clockwise quarter",
       FillMethod::Radial360,
       Origin360Top,
       false,
       0.25f,
       0.25f,
       {0, 0.5f, 0.5f, 0.5f}},
      {"radial bottom clockwise half", FillMethod::Radial360, Origin360Bottom, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
      {"radial right eighth", FillMethod::Radial360, Origin360Right, false, 0.125f, 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"radial left three quarters", FillMethod::Radial360, Origin360Left, true, 0.75f, 0.75f, {0, 0, 1, 1}},
      {"radial full", FillMethod::Radial360, Origin360Bottom, true, 1, 1, {0, 0, 1, 1}},
      {"above one clamps", FillMethod::Horizontal, OriginLeft, true, 1.5f, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const auto tris = Image::fillTriangles(c.method, c.origin, c.clockwise, c.amount);
    // An empty list would leave the box below inside out, so the test stops here instead of
    // reporting four misleading bounds.
    ASSERT_FALSE(tris.empty()) << c.name;
    EXPECT_EQ(tris.size() % 3, 0u) << c.name;
    EXPECT_NEAR(area(tris), c.area, 1e-4f) << c.name;
    // The box starts inverted, minimums at 1 and maximums at 0, so any point in the unit square
    // can tighten it. A point outside the square still widens it and fails the comparison.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const Vec2 p : tris) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(x0, c.bounds.x, 1e-4f) << c.name;
    EXPECT_NEAR(y0, c.bounds.y, 1e-4f) << c.name;
    // The table stores a corner and a size, so the far edge is their sum: for "right 0.3" it is
    // 0.7 + 0.3 = 1.
    EXPECT_NEAR(x1, c.bounds.x + c.bounds.w, 1e-4f) << c.name;
    EXPECT_NEAR(y1, c.bounds.y + c.bounds.h, 1e-4f) << c.name;
  }
  // At zero or below the result is an empty list, not a set of flat triangles. The clamp at the
  // other end is covered by the 1.5 row of the table.
  EXPECT_TRUE(Image::fillTriangles(FillMethod::Radial360, 0, true, 0).empty());
  EXPECT_TRUE(Image::fillTriangles(FillMethod::Vertical, 0, true, -0.5f).empty());
}

// A test rasterizer: a 6 x pixelSize block per character, counting its calls.
struct BlockRasterizer : TextRasterizer {
  int calls = 0;
  // The bold flag has no effect on the block, so a change of weight shows up in the call count and
  // not in the picture. Width goes by bytes, which equals characters for the ASCII texts used with
  // it: "120" at 40 gives 18 x 40.
  std::shared_ptr<PixelImage> rasterize(const std::string& s, int px, bool) override {
    ++calls;
    return std::make_shared<PixelImage>(PixelImage::filled(static_cast<int>(s.size()) * 6, px, {1, 1, 1, 1}));
  }
};

// Tests build a scene, then call items() to get a fresh draw list from the components' present
// state, so they can change a field and look again without stepping the engine. Expected positions
// assume a 720 x 1280 display, whose centre is (360, 640).
class UiDraw : public ::testing::Test {
 protected:
  // Setting a rasterizer hands back the previous one. The engine member is constructed before this
  // runs, so whatever its start-up installed is what gets saved, and each test begins with none.
  void SetUp() override { installed_ = setTextRasterizer(nullptr); }
  // The rasterizer and the display size are global and outlive the fixture, so both are put back
  // here. This runs even when an ASSERT ends the test early, for example after the window was
  // enlarged to 1080 x 1920.
  void TearDown() override {
    setTextRasterizer(installed_);
    Camera::setDisplaySize({720, 1280});
  }
  std::shared_ptr<TextRasterizer> installed_;
  // The camera pointer is assigned before the callback runs, so a callback that captures the
  // fixture can already attach the camera to a canvas. The pointer belongs to the scene built
  // last.
  void build(const std::function<void(Scene&, SceneObject& canvas)>& more) {
    h.buildScene("ui", [&](Scene& s) {
      camera = &s.createObject("Camera").addComponent<Camera>();
      SceneObject& c = s.createObject("Canvas");
      // A recognisable order, so a draw item that carries 4 can be traced back to this canvas.
      c.addComponent<Canvas>().sortingOrder = 4;
      more(s, c);
    });
  }
  // Returns a copy of the items, because the list they are built into ends with this call.
  std::vector<DrawItem> items() {
    DrawList list;
    buildDrawList(h.scene(), *camera, list);
    return list.items();
  }
  // Sets just the size. With anchors and position left at their defaults the widget sits at the
  // centre of its parent, which is what the expected coordinates in the tests rest on.
  static RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 size) {
    auto& rt = parent.createChild(name).addComponent<RectTransform>();
    rt.sizeDelta = size;
    return rt;
  }

  test::HeadlessEngine h;
  Camera* camera = nullptr;
};

TEST_F(UiDraw, ImagesDrawAsQuadsWithGroupAlphaMultiplied) {
  build([](Scene&, SceneObject& c) {
    c.addComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& panel = widget(c, "Panel", {300, 200}).sceneObject();
    panel.addComponent<CanvasGroup>().alpha = 0.5f;
    panel.addComponent<Image>().color = {1, 0.5f, 0, 0.8f};
    widget(panel, "Icon", {50, 50}).sceneObject().addComponent<Image>();
  });
  auto got = items();
  // Items come out in hierarchy order, so the panel is first and its child icon second.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].layer, DrawLayer::Overlay);
  EXPECT_EQ(got[0].sortingOrder, 4);
  EXPECT_EQ(got[0].image, nullptr);  // no sprite: a solid rectangle
  EXPECT_NEAR(got[0].center.x, 360, 0.01f);
  EXPECT_NEAR(got[0].center.y, 640, 0.01f);
  EXPECT_NEAR(got[0].size.x, 300, 0.01f);
  // The image's own alpha is multiplied by both groups, 0.8 x 0.5 x 0.5 = 0.2. The colour channels
  // stay as they are, as the green of 0.5 shows.
  EXPECT_NEAR(got[0].color.a, 0.8f * 0.25f, 1e-5f);
  EXPECT_NEAR(got[0].color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(got[1].color.a, 0.25f, 1e-5f);  // the child inherits both groups

  // The panel's group now cuts off the canvas's group above it, so the icon gets 1 x 0.5 instead
  // of 1 x 0.5 x 0.5.
  h.findObject("Panel")->getComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_NEAR(items()[1].color.a, 0.5f, 1e-5f);
  // A zero on the panel's group takes out its own image and the icon below it, so the list is
  // empty and holds no transparent items.
  h.findObject("Panel")->getComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(items().empty());  // invisible widgets draw nothing
}

TEST_F(UiDraw, NestedCanvasesSortOnTheirOwnOrHideTheirWidgets) {
  build([](Scene&, SceneObject& c) {
    SceneObject& popup = widget(c, "Popup", {100, 100}).sceneObject();
    popup.addComponent<Canvas>();
    popup.addComponent<Image>();
    widget(c, "After", {10, 10}).sceneObject().addComponent<Image>();
  });
  Canvas& nested = *h.findObject("Popup")->getComponent<Canvas>();
  EXPECT_FALSE(nested.isRootCanvas());
  auto got = items();
  ASSERT_EQ(got.size(), 2u);
  // Until it overrides sorting, the nested canvas leaves its widgets at the root's order, so the
  // popup stays ahead of the later sibling.
  EXPECT_EQ(got[0].sortingOrder, 4);  // the parent's order
  nested.overrideSorting = true;
  nested.sortingOrder = 9;
  // Order 9 now beats the sibling's 4, which moves the popup from index 0 to index 1. Its width of
  // 100 identifies it, since the sibling is 10 wide.
  got = items();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].sortingOrder, 9);  // now drawn over its later sibling
  EXPECT_NEAR(got[1].size.x, 100, 0.01f);
  // Disabling the nested canvas component hides the image on the same object, although the object
  // itself stays active. The sibling under the root canvas is the one item left.
  nested.setEnabled(false);
  EXPECT_EQ(items().size(), 1u);
}

TEST_F(UiDraw, FilledImagesDrawTrianglesInScreenPixels) {
  // The fill direction is left at its default, which the quadrant checked below shows to be
  // clockwise.
  build([](Scene&, SceneObject& c) {
    auto& img = widget(c, "Timer", {200, 200}).sceneObject().addComponent<Image>();
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = Origin360Top;
    img.fillAmount = 0.25f;
  });
  auto got = items();
  ASSERT_EQ(got.size(), 1u);
  // The timer spans x 260 to 460 and y 540 to 740 on screen. Fill geometry has y up but the screen
  // has y down, so the upper half of the square becomes the smaller y values, 540 to 640.
  for (const DrawVertex& v : got[0].triangles) {  // the top-right quadrant on screen
    EXPECT_GE(v.pos.x, 360 - 0.01f);
    EXPECT_LE(v.pos.x, 460 + 0.01f);
    EXPECT_GE(v.pos.y, 540 - 0.01f);
    EXPECT_LE(v.pos.y, 640 + 0.01f);
  }
  // An empty fill produces no draw item at all, not an item without triangles.
  h.findObject("Timer")->getComponent<Image>()->fillAmount = 0;
  EXPECT_TRUE(items().empty());
}

TEST_F(UiDraw, CameraCanvasesDrawInTheWorldLayerOnlyForTheirCamera) {
  // Captures the fixture for its camera, which build() has already set when this body runs.
  build([&](Scene& s, SceneObject& c) {
    c.getComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    c.getComponent<Canvas>()->worldCamera = camera;
    widget(c, "Board", {100, 100}).sceneObject().addComponent<Image>();
    SceneObject& shot = s.createObject("ShotCamera");
    Camera& sc = shot.addComponent<Camera>();
    // Keeps the second camera from competing for the main role; its target texture makes it draw
    // off screen.
    sc.isMain = false;
    sc.targetTexture = RenderTexture::create(64, 64);
    SceneObject& overlay = s.createObject("Overlay");
    overlay.addComponent<Canvas>();
    widget(overlay, "Hud", {10, 10}).sceneObject().addComponent<Image>();
  });
  auto got = items();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].layer, DrawLayer::World);
  EXPECT_EQ(got[0].sortingOrder, 4);
  EXPECT_EQ(got[1].layer, DrawLayer::Overlay);

  DrawList shotList;
  // The same scene seen through the other camera: the board's canvas is bound to the main camera
  // and the overlay is kept off render targets, so neither contributes.
  buildDrawList(h.scene(), *h.findObject("ShotCamera")->getComponent<Camera>(), shotList);
  EXPECT_TRUE(shotList.items().empty());  // overlays stay off render targets
}

TEST_F(UiDraw, TextIsRasterizedOnceUntilItChanges) {
  auto raster = std::make_shared<BlockRasterizer>();
  build([](Scene&, SceneObject& c) {
    auto& t = widget(c, "Score", {400, 100}).sceneObject().addComponent<Text>();
    t.text = "120";
    t.fontSize = 40;
    t.alignment = TextAnchor::MiddleCenter;
  });
  Text& text = *h.find<Text>();
  EXPECT_TRUE(items().empty());  // no rasterizer: nothing drawn, nothing breaks
  // The text was already drawn once without a rasterizer. Installing one now must still give it a
  // picture on the next draw, so the earlier miss may not be remembered as a result.
  setTextRasterizer(raster);

  auto got = items();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].center.x, 360, 0.01f);
  EXPECT_NEAR(got[0].center.y, 640, 0.01f);
  // The item has the size of the rasterized block, 3 characters x 6 by 40, and not the 400 x 100
  // rectangle, which just positions it.
  EXPECT_NEAR(got[0].size.x, 18, 0.01f);
  EXPECT_NEAR(got[0].size.y, 40, 0.01f);
  items();
  h.step(3);
  // Three draw lists and three engine steps share the first picture.
  EXPECT_EQ(raster->calls, 1);

  struct Change {
    const char* name;
    std::function<void()> apply;
    // A running total since the rasterizer was installed, so the rows depend on their order; a new
    // row shifts the numbers of those after it.
    int calls;
  };
  const Change changes[] = {
      {"same text again", [&] { text.text = "120"; }, 1},
      {"colour",
       [&] {
         // Colour is applied when the picture is drawn and is not part of it, so a new colour
         // needs no new rasterization.
         text.color = {1, 0, 0, 1};
       },
       1},
      {"new text", [&] { text.text = "130"; }, 2},
      {"font size", [&] { text.fontSize = 20; }, 3},
      {"bold", [&] { text.bold = true; }, 4},
      {"bigger window: canvas scale 1.5",
       [&] {
         // Both sides grow by 1.5, so the text needs glyphs at 30 pixels instead of a stretched 20
         // pixel picture, and that costs one more call.
         Camera::setDisplaySize({1080, 1920});
       },
       5},
  };
  // Each change is drawn twice: the first draw may rasterize, the second must reuse the result.
  // One extra call would throw off this row and those after it.
  for (const Change& c : changes) {
    c.apply();
    items();
    items();
    EXPECT_EQ(raster->calls, c.calls) << c.name;
  }
  EXPECT_NEAR(items()[0].size.y, 30, 0.01f);  // 20 units at 1.5 px per unit
}

TEST_F(UiDraw, TextAlignsItsLinesInsideTheRectangle) {
  setTextRasterizer(std::make_shared<BlockRasterizer>());
  build([](Scene&, SceneObject& c) {
    auto& t = widget(c, "Label", {400, 200}).sceneObject().addComponent<Text>();  // x 160..560, y 540..740
    t.text = "ab\nabcd";
    t.fontSize = 30;
  });
  Text& text = *h.find<Text>();
  struct Case {
    TextAnchor anchor;
    float firstLeft, firstTop;  // first line's screen position
  };
  // "ab" is 12 pixels wide and the two lines are 60 high. Centred, the first line starts at 360 -
  // 6 = 354 and 640 - 30 = 610; at the lower right it starts at 560 - 12 = 548 and 740 - 60 = 680.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 160, 540},
      {TextAnchor::MiddleCenter, 354, 610},
      {TextAnchor::LowerRight, 548, 680},
  };
  for (const Case& c : cases) {
    text.alignment = c.anchor;
    auto got = items();
    // Each line is an item of its own, which lets lines of different widths be aligned separately.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].center.x - got[0].size.x / 2, c.firstLeft, 0.01f);
    EXPECT_NEAR(got[0].center.y - got[0].size.y / 2, c.firstTop, 0.01f);
    EXPECT_NEAR(got[1].center.y - got[0].center.y, 30, 0.01f);  // next line below
  }
}

TEST_F(UiDraw, WrappingTextBreaksLinesToTheRectangleWidth) {
  setTextRasterizer(std::make_shared<BlockRasterizer>());  // 6 pixels a character
  build([](Scene&, SceneObject& c) {
    auto& t = widget(c, "Label", {60, 200}).sceneObject().addComponent<Text>();  // 10 characters wide
    t.fontSize = 20;
    t.wrap = true;
  });
  Text& text = *h.find<Text>();
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A line that fills the width exactly still fits: "three four" has 10 characters, while "one two
  // three" would need 13. Newlines in the text break first, and each part then wraps by itself. A
  // path may break after a slash, but its leading slash is not left behind on the line before,
  // even though "Saved to /" would fit in 10.
  const Case cases[] = {
      {"fits here", {"fits here"}},
      {"one two three four", {"one two", "three four"}},
      {"a\nbb cc dd ee", {"a", "bb cc dd", "ee"}},
      {"Saved to /tmp/abc/defgh.png", {"Saved to", "/tmp/abc/", "defgh.png"}},
      {"unbreakablewords", {"unbreakablewords"}},  // too wide, but nowhere to break
  };
  for (const Case& c : cases) {
    text.text = c.text;
    // At canvas scale 1 the font size and the rectangle width carry over directly as 20 and 60, so
    // this direct call must give the same lines as the draw that follows.
    EXPECT_EQ(text.layoutLines(20, 60), c.lines) << c.text;
    EXPECT_EQ(items().size(), c.lines.size()) << c.text;  // drawn as laid out
  }
  // Without wrapping the 18 characters take 108 pixels and run past the 60 pixel rectangle as one
  // line.
  text.wrap = false;
  text.text = "one two three four";
  EXPECT_EQ(items().size(), 1u);
}

// Glyphs as wide as half their size: a line's width grows with the size, as a font's does.
struct ScaledBlockRasterizer : TextRasterizer {
  std::shared_ptr<PixelImage> rasterize(const std::string& s, int px, bool) override {
    // Multiplies before halving, so an odd size is not rounded down per character: six characters
    // at 33 give 99, where 6 x (33 / 2) would give 96.
    return std::make_shared<PixelImage>(PixelImage::filled(static_cast<int>(s.size()) * px / 2, px, {1, 1, 1, 1}));
  }
};

// The canvas's text scale grows a text as far as its rectangle holds its lines, never
// below its own size; the glyphs' drawn rectangle follows.
TEST_F(UiDraw, ATextScaleGrowsTextsAsFarAsTheirRectangleHoldsThem) {
  setTextRasterizer(std::make_shared<ScaledBlockRasterizer>());
  build([](Scene&, SceneObject& c) {
    auto& t = widget(c, "Label", {400, 200}).sceneObject().addComponent<Text>();
    t.fontSize = 30;
    t.alignment = TextAnchor::MiddleCenter;
  });
  Text& text = *h.find<Text>();
  Canvas& canvas = *h.find<Canvas>();
  RectTransform& rect = *text.sceneObject().getComponent<RectTransform>();
  struct Case {
    const char* name;
    float scale;
    Vec2 size;
    const char* text;
    int drawnAt;
  };
  // The drawn size is the largest whole number up to 30 x scale that fits, but at least 30. Six
  // characters at 33 are 99 wide and fit in 100, while 34 would give 102. Two lines in a height of
  // 70 get 35 each. In the 20 x 20 rectangle nothing fits, so the text stays at 30 and overflows.
  const Case cases[] = {
      {"room to grow", 1.5f, {400, 200}, "ab", 45},
      {"its own size without a scale", 1, {400, 200}, "ab", 30},
      {"as wide as the rectangle", 1.5f, {100, 200}, "abcdef", 33},
      {"as tall as the rectangle", 1.5f, {400, 40}, "ab", 40},
      {"two lines in the height", 1.5f, {400, 70}, "ab\ncd", 35},
      {"never below its own size", 1.5f, {20, 20}, "abcdef", 30},
  };
  for (const Case& c : cases) {
    canvas.textScale = c.scale;
    rect.sizeDelta = c.size;
    text.text = c.text;
    (void)items();
    // The drawn size and rectangle are read after items(), because they describe the latest draw
    // and not the fields just set.
    EXPECT_EQ(text.drawnPixelSize(), c.drawnAt) << c.name;
    const RectF drawn = text.drawnRect();
    // Index 2 exists in every row: it is the terminator of "ab", a letter in "abcdef" and the
    // newline in "ab\ncd", which is the one text with two lines.
    EXPECT_NEAR(drawn.h, static_cast<float>(c.drawnAt) * (c.text[2] == '\n' ? 2 : 1), 0.01f) << c.name;
    EXPECT_NEAR(drawn.x + drawn.w / 2, 360, 0.01f) << c.name;  // centred in the rectangle
  }
}

TEST_F(UiDraw, RawImageShowsItsTextureAndNothingWithoutOne) {
  auto tex = std::make_shared<PixelImage>(PixelImage::filled(8, 8, {0, 1, 0, 1}));
  build([](Scene&, SceneObject& c) { widget(c, "Shot", {100, 100}).sceneObject().addComponent<RawImage>(); });
  // Unlike an Image without a sprite, which draws a solid rectangle, a RawImage without a texture
  // adds no item.
  EXPECT_TRUE(items().empty());
  RawImage& raw = *h.find<RawImage>();
  raw.texture = tex;
  raw.uvRect = {0, 0, 0.5f, 1};
  auto got = items();
  ASSERT_EQ(got.size(), 1u);
  // Compares addresses, so the item must refer to the very image the test assigned and not to a
  // copy.
  EXPECT_EQ(got[0].image, tex.get());
  EXPECT_NEAR(got[0].uvRect.w, 0.5f, 1e-6f);
}

// --- Pixels, through SDL's software renderer -------------------------------------------

test::HarnessOptions videoOptions() {
  test::HarnessOptions o;
  o.video = true;
  return o;
}

// The packed pixel keeps alpha in its lowest byte, so shifting by 8 leaves 0xRRGGBB, for example
// 0xff0000 for red. Fractions of the position are cut off, and the point must lie inside the
// image.
std::uint32_t rgbOf(const PixelImage& img, Vec2 p) {
  return img.pixel(static_cast<int>(p.x), static_cast<int>(p.y)) >> 8;
}

TEST(UiPixels, RadialQuarterFillsOneQuadrantAndLayersInterleave) {
  test::HeadlessEngine h(videoOptions());
  h.buildScene("ui", [](Scene& s) {
    Camera& cam = s.createObject("Camera").addComponent<Camera>();
    cam.backgroundColor = {0, 0, 0, 1};
    // A blue sprite over the camera canvas (order 3 < 5), under the overlay.
    auto sprite = makeSprite("blue", std::make_shared<PixelImage>(PixelImage::filled(100, 100, {0, 0, 1, 1})));
    SceneObject& so = s.createObject("Sprite");
    // One world unit is 100 pixels here and world y points up, so the position becomes 360 - 100 =
    // 260 and 640 + 300 = 940.
    so.transform().setPosition({-1, -3, 0});  // screen 260, 940
    auto& sr = so.addComponent<SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = 5;

    Canvas& world = s.createObject("World").addComponent<Canvas>();
    world.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    world.worldCamera = &cam;
    world.sortingOrder = 3;
    auto& under = world.sceneObject().createChild("Under").addComponent<RectTransform>();
    under.anchoredPosition = {-100, -300};  // screen 260, 940: under the sprite
    under.sceneObject().addComponent<Image>().color = {0, 1, 0, 1};

    Canvas& overlay = s.createObject("Overlay").addComponent<Canvas>();
    auto& timer = overlay.sceneObject().createChild("Timer").addComponent<RectTransform>();
    timer.sizeDelta = {200, 200};
    auto& img = timer.sceneObject().addComponent<Image>();
    img.color = {1, 0, 0, 1};
    img.type = ImageType::Filled;
    img.fillOrigin = Origin360Top;
    img.fillAmount = 0.25f;
    auto& over = overlay.sceneObject().createChild("Over").addComponent<RectTransform>();
    over.anchoredPosition = {-100, -300};
    // Small on purpose: it covers 250 to 270 by 930 to 950, so the sample at (225, 910) still sees
    // the blue sprite around it.
    over.sizeDelta = {20, 20};
    over.sceneObject().addComponent<Image>().color = {1, 1, 1, 1};
  });
  h.step();
  const PixelImage f = h.frame();
  ASSERT_FALSE(f.empty());
  // The four samples lie 50 pixels from the timer's centre on both axes, one in each quadrant and
  // well away from the edges, so edge rounding cannot affect them.
  EXPECT_EQ(rgbOf(f, {410, 590}), 0xff0000u);  // top-right quadrant of the timer
  EXPECT_EQ(rgbOf(f, {310, 590}), 0x000000u);
  EXPECT_EQ(rgbOf(f, {310, 690}), 0x000000u);
  EXPECT_EQ(rgbOf(f, {410, 690}), 0x000000u);
  EXPECT_EQ(rgbOf(f, {225, 910}), 0x0000ffu);  // sprite over the camera canvas
  EXPECT_EQ(rgbOf(f, {260, 940}), 0xffffffu);  // overlay over the sprite
}

TEST(UiPixels, SdlTextDrawsGlyphsAndAMissingFontLogsOnce) {
  test::HeadlessEngine h(videoOptions());
  installSdlTextRasterizer();  // the backend does this once per run; again is harmless
  // The cast confirms which rasterizer is active, so that a leftover test double cannot produce
  // the pixels counted below.
  ASSERT_NE(dynamic_cast<SdlTextRasterizer*>(textRasterizer()), nullptr);
  h.buildScene("ui", [](Scene& s) {
    s.createObject("Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    Canvas& c = s.createObject("Canvas").addComponent<Canvas>();
    auto& rt = c.sceneObject().createChild("Label").addComponent<RectTransform>();
    rt.sizeDelta = {400, 100};
    auto& t = rt.sceneObject().addComponent<Text>();
    t.text = "Best 1234";
    t.fontSize = 48;
    t.alignment = TextAnchor::MiddleCenter;
  });
  h.step();
  const PixelImage f = h.frame();
  int lit = 0;
  // Scans the label's rectangle, 400 x 100 around (360, 640). The top byte is red, which is enough
  // to tell white strokes from a black background.
  for (int y = 590; y < 690; ++y)
    for (int x = 160; x < 560; ++x) lit += (f.pixel(x, y) >> 24) > 128;
  // A lower bound and no exact count, since the number of lit pixels depends on how the font is
  // rendered.
  EXPECT_GT(lit, 500);  // glyph strokes, white on black

  SdlTextRasterizer missing("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
  EXPECT_EQ(missing.rasterize("a", 20, false), nullptr);
  EXPECT_EQ(missing.rasterize("b", 30, true), nullptr);
  // Both requests fail, at different sizes and weights, yet the regular file's message appears
  // once: the failure is remembered, not retried and logged for each text.
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Font not found: /nonexistent/DejaVuSans.ttf"), 1);
}

// Counts pixels more than half opaque, reading every fourth byte from index 3, where the alpha of
// an RGBA pixel lies.
int litPixels(const PixelImage& img) {
  int lit = 0;
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) lit += img.rgba[i] > 128;
  return lit;
}

// Two null pictures do not count as equal, so a pair of failed rasterizations cannot pass as a
// match. The dimensions are compared too, because a 2 x 8 and a 4 x 4 image can hold the same
// bytes.
bool sameImage(const std::shared_ptr<PixelImage>& a, const std::shared_ptr<PixelImage>& b) {
  return a && b && a->width == b->width && a->height == b->height && a->rgba == b->rgba;
}

const char* const kNameLetters[] = {"\u00e9", "\u0142", "\u03a9", "\u0416"};  // é ł Ω Ж
// Neither may exist in the fonts under test, because the picture of the first serves as the
// reference for the missing box.
const char* const kNoFaceHasIt[] = {"\u4e00", "\U0001f525"};                  // CJK, an emoji

// Players' names in other letters draw with glyphs in the desktop font, regular and bold,
// and what no face holds draws as a visible box, never as nothing.
TEST(UiPixels, NamesInOtherLettersDrawTheirGlyphsAndMissingOnesABox) {
  SdlTextRasterizer text;
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    // Taken anew for each weight, since the box of the bold face need not look like the regular
    // one.
    const auto box = text.rasterize(kNoFaceHasIt[0], 40, bold);
    ASSERT_NE(box, nullptr);
    EXPECT_GT(litPixels(*box), 20) << "a missing character shows its box";
    // Two unrelated characters giving the same picture shows that it is the common box and not a
    // glyph of either.
    EXPECT_TRUE(sameImage(text.rasterize(kNoFaceHasIt[1], 40, bold), box));
    for (const char* letter : kNameLetters) {
      const auto glyph = text.rasterize(letter, 40, bold);
      ASSERT_NE(glyph, nullptr) << letter;
      EXPECT_GT(litPixels(*glyph), 20) << letter;
      EXPECT_FALSE(sameImage(glyph, box)) << letter << " drew as the missing box";
    }
    // The first ends in a lead byte without its continuation, the second is half of a four-byte
    // character, and the third starts with bytes that never occur in UTF-8. Each must still give a
    // picture instead of null.
    for (const char* broken : {"Zo\xc3", "\xf0\x9f", "\xff\xfeZo"})  // cut or stray bytes
      EXPECT_NE(text.rasterize(broken, 40, bold), nullptr) << "draws what it can";
    const std::string name = std::string("Zo") + kNameLetters[0] + kNameLetters[1] + kNameLetters[2] + kNameLetters[3];
    // "Zo" is common to both strings, so a difference in width must come from the last four
    // characters. This shows that measuring, like drawing, uses the letters' own glyphs and not
    // the box.
    EXPECT_NE(text.measure(name, 40, bold),
              text.measure(std::string("Zo") + kNoFaceHasIt[0] + kNoFaceHasIt[0] + kNoFaceHasIt[0] + kNoFaceHasIt[0],
                           40, bold));
  }
}

// A bold file with fewer letters than the regular one (the browser's holds the game's own
// texts only; the fixture is DejaVu Sans Bold cut to ASCII): its own letters keep the bold
// face, and a text with one it lacks draws in the regular face, emboldened.
TEST(UiPixels, ABoldFaceWithoutALetterDrawsItInTheRegularFaceEmboldened) {
  const std::string regular = SdlTextRasterizer::defaultFontPath(false);
  SdlTextRasterizer cut(regular, std::string(TAMRIX_TEST_FIXTURES) + "/fonts/DejaVuSans-Bold-ascii.ttf");
  // With no bold file to load, this one has to make bold from the regular face, which gives the
  // reference picture for the fallback.
  SdlTextRasterizer emboldened(regular, "/nonexistent/DejaVuSans-Bold.ttf");
  // Shows first that the cut file's own bold face is in use and differs from the emboldened one.
  // Without this, the matches below would also hold if the file had failed to load.
  EXPECT_FALSE(sameImage(cut.rasterize("Best", 40, true), emboldened.rasterize("Best", 40, true)));
  for (const char* letter : kNameLetters) {
    const std::string word = std::string("Zo") + letter;
    // The whole word must match, including "Zo", which the cut face does have: one lacking letter
    // moves the entire text to the regular face, so weights are not mixed within a word.
    EXPECT_TRUE(sameImage(cut.rasterize(word, 40, true), emboldened.rasterize(word, 40, true))) << letter;
    EXPECT_EQ(cut.measure(word, 40, true), emboldened.measure(word, 40, true)) << letter;
  }
  // A character neither face holds is no reason to leave the bold face.
  const std::string cjk = std::string("Best") + kNoFaceHasIt[0];
  // Falling back would not help here, as the regular face lacks the character too, so "Best" keeps
  // its real bold glyphs and the pictures differ.
  EXPECT_FALSE(sameImage(cut.rasterize(cjk, 40, true), emboldened.rasterize(cjk, 40, true)));
}

}  // namespace
}  // namespace tamrix
