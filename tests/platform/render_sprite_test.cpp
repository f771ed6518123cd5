// Pixels of drawn frames: draw order, interleaving with other draw sources, alpha, masks,
// triangles, transforms.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/draw_list.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// Screen pixel of a world point at the default camera (720x1280, 100 px per unit).
std::uint32_t at(PixelImage& f, float wx, float wy) {
  return f.pixel(static_cast<int>(360 + wx * 100), static_cast<int>(640 - wy * 100));
}

TEST(RenderSprite, SortingOrderThenHierarchyOrder) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    addSprite(s, "high", {0, 0}, kRed, 2);
    addSprite(s, "low", {0.5f, 0}, kBlue, 1);  // later in the hierarchy, lower order
    addSprite(s, "tieA", {0, 2}, kRed, 0);
    addSprite(s, "tieB", {0.5f, 2}, kGreen, 0);  // same order: later draws on top
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, 0.25f, 0), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, 0.75f, 0), rgba(0, 0, 255)));
  EXPECT_TRUE(near(at(f, 0.25f, 2), rgba(0, 255, 0)));
  EXPECT_TRUE(near(at(f, -0.25f, 2), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, 3, -3), rgba(0, 0, 0)));
}

// A rotated sprite keeps its shape and turns the right way: a 2 x 1 sprite, red on its
// left half and blue on its right, turned 90 degrees counter-clockwise stands upright
// with red below and blue above.
TEST(RenderSprite, RotatedSpritesTurnCounterClockwise) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    auto img = std::make_shared<PixelImage>(PixelImage::filled(200, 100, kRed));
    for (int y = 0; y < 100; ++y)
      for (int x = 100; x < 200; ++x) {
        std::uint8_t* p = &img->rgba[static_cast<std::size_t>(y * 200 + x) * 4];
        p[0] = 0;
        p[2] = 255;
      }
    SpriteRenderer& r = addSprite(s, "turned", {0, 0}, kRed);
    r.sprite = makeSprite("halves", img, 100);
    r.transform().setLocalEulerZ(90);
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, 0, -0.5f), rgba(255, 0, 0)));  // the left half, now below
  EXPECT_TRUE(near(at(f, 0, 0.5f), rgba(0, 0, 255)));   // the right half, now above
  EXPECT_TRUE(near(at(f, 0.75f, 0), rgba(0, 0, 0)));    // no longer wide
  EXPECT_TRUE(near(at(f, -0.75f, 0), rgba(0, 0, 0)));
}

// A stand-in for widget canvases: a World item at sorting order 1 and an Overlay item.
class TestSource final : public DrawSource {
 public:
  void collect(Scene&, const Camera& cam, Vec2 screen, DrawList& out) override {
    DrawItem world;
    world.sortingOrder = 1;
    world.center = cam.worldToScreen(Vec3{0, 0, 0});
    world.size = {100, 100};
    world.color = {0, 1, 0, 1};
    out.add(world);
    DrawItem overlay;
    overlay.layer = DrawLayer::Overlay;
    overlay.sortingOrder = -100;
    overlay.center = {screen.x - 50, 50};
    overlay.size = {100, 100};
    overlay.color = {1, 1, 0, 1};
    out.add(overlay);
  }
};

TEST(RenderSprite, OtherSourcesInterleaveBySortingOrderAndOverlayDrawsLast) {
  TestSource source;
  addDrawSource(source);
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    addSprite(s, "below", {-0.5f, 0}, kRed, 0);        // covered by the order-1 item where they overlap
    addSprite(s, "above", {0.5f, 0}, kBlue, 2);        // covers it
    addSprite(s, "corner", {3.1f, 5.9f}, kRed, 1000);  // under the overlay despite its order
  });
  h.step();
  PixelImage f = h.frame();
  removeDrawSource(source);
  EXPECT_TRUE(near(at(f, -0.75f, 0), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, -0.25f, 0), rgba(0, 255, 0)));
  EXPECT_TRUE(near(at(f, 0.25f, 0), rgba(0, 0, 255)));
  EXPECT_TRUE(near(f.pixel(700, 20), rgba(255, 255, 0)));
}

TEST(RenderSprite, ColourAlphaBlendsOverWhatIsBelow) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    addSprite(s, "under", {0, 0}, kBlue, 0);
    addSprite(s, "over", {0, 0}, {1, 1, 1, 1}, 1).color = {1, 0, 0, 0.5f};  // tinted white sprite
    addSprite(s, "image alpha", {2, 0}, {0, 1, 0, 0.25f}, 0);               // alpha in the pixels
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, 0, 0), rgba(128, 0, 127)));
  EXPECT_TRUE(near(at(f, 2, 0), rgba(0, 64, 0)));
}

TEST(RenderSprite, TransformPlacesScalesRotatesAndFlips) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    auto& parent = s.createObject("parent");
    parent.transform().setLocalPosition({-2, 0});
    parent.transform().setLocalScale({2, 1, 1});
    auto& child = parent.createChild("child");
    auto& r = child.addComponent<SpriteRenderer>();
    r.sprite = solidSprite(kRed);
    // Left half red, right half blue; turned 90 degrees counter-clockwise the right half is on top.
    PixelImage img = PixelImage::filled(100, 100, kRed);
    for (int y = 0; y < 100; ++y)
      for (int x = 50; x < 100; ++x) {
        const auto i = static_cast<std::size_t>(y * 100 + x) * 4;
        img.rgba[i] = 0;
        img.rgba[i + 2] = 255;
      }
    auto& rot = s.createObject("rot");
    rot.transform().setLocalPosition({2, 0});
    rot.transform().setLocalEulerZ(90);
    rot.addComponent<SpriteRenderer>().sprite = makeSprite("half", std::make_shared<PixelImage>(img), 100);
    auto& flip = s.createObject("flip");
    flip.transform().setLocalPosition({2, 3});
    flip.transform().setLocalScale({-1, 1, 1});
    flip.addComponent<SpriteRenderer>().sprite = makeSprite("half", std::make_shared<PixelImage>(img), 100);
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, -2.9f, 0), rgba(255, 0, 0)));  // scale 2 in x: 2 units wide
  EXPECT_TRUE(near(at(f, -1.1f, 0), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, -2, 0.7f), rgba(0, 0, 0)));
  EXPECT_TRUE(near(at(f, 2, 0.3f), rgba(0, 0, 255)));
  EXPECT_TRUE(near(at(f, 2, -0.3f), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, 1.7f, 3), rgba(0, 0, 255)));  // mirrored: blue on the left
  EXPECT_TRUE(near(at(f, 2.3f, 3), rgba(255, 0, 0)));
}

TEST(RenderSprite, MaskShowsInsideOrOutside) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    auto& m = s.createObject("mask");
    m.transform().setLocalPosition({0, 2});
    m.transform().setLocalScale({2, 1, 1});
    m.addComponent<SpriteMask>().size = {1, 1};  // 2x1 units around (0, 2)
    addSprite(s, "inside", {0, 2}, kGreen, 0, 400).maskInteraction = MaskInteraction::VisibleInsideMask;
    addSprite(s, "outside", {0, 2}, kRed, 1, 400).maskInteraction = MaskInteraction::VisibleOutsideMask;
    addSprite(s, "plain", {0, -3}, kBlue, 0).maskInteraction = MaskInteraction::None;
  });
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, 0, 2), rgba(0, 255, 0)));
  EXPECT_TRUE(near(at(f, 0.9f, 2.4f), rgba(0, 255, 0)));
  EXPECT_TRUE(near(at(f, 1.2f, 2), rgba(255, 0, 0)));  // beside the mask
  EXPECT_TRUE(near(at(f, 0, 2.7f), rgba(255, 0, 0)));  // above it
  EXPECT_TRUE(near(at(f, 0, 0.2f), rgba(255, 0, 0)));  // below it
  EXPECT_TRUE(near(at(f, 0, -3), rgba(0, 0, 255)));

  // Without an active mask, inside-only sprites vanish and outside-only ones show whole.
  h.findObject("mask")->setActive(false);
  h.step();
  f = h.frame();
  EXPECT_TRUE(near(at(f, 0, 2), rgba(255, 0, 0)));
  h.findObject("outside")->setActive(false);
  h.step();
  f = h.frame();
  EXPECT_TRUE(near(at(f, 0, 2), rgba(0, 0, 0)));
}

class TriangleSource final : public DrawSource {
 public:
  void collect(Scene&, const Camera&, Vec2, DrawList& out) override {
    DrawItem tri;
    const Color y{1, 1, 0, 1};
    tri.triangles = {{{100, 100}, {}, y}, {{300, 100}, {}, y}, {{100, 300}, {}, y}};
    out.add(tri);
  }
};

TEST(RenderSprite, TrianglesFillTheirShape) {
  TriangleSource source;
  addDrawSource(source);
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) { addCamera(s); });
  h.step();
  PixelImage f = h.frame();
  removeDrawSource(source);
  EXPECT_TRUE(near(f.pixel(150, 150), rgba(255, 255, 0)));
  EXPECT_TRUE(near(f.pixel(110, 280), rgba(255, 255, 0)));
  EXPECT_TRUE(near(f.pixel(250, 250), rgba(0, 0, 0)));  // past the hypotenuse
}

TEST(RenderSprite, DisabledRenderersInactiveObjectsAndInvalidSpritesDrawNothing) {
  HeadlessEngine h(videoOptions());
  h.buildScene("s", [](Scene& s) {
    addCamera(s);
    addSprite(s, "off", {0, 0}, kRed).setEnabled(false);
    addSprite(s, "hidden", {1, 0}, kRed).sceneObject().setActive(false);
    addSprite(s, "none", {2, 0}, kRed).sprite = std::make_shared<Sprite>();
  });
  h.step();
  PixelImage f = h.frame();
  for (float x : {0.f, 1.f, 2.f}) EXPECT_TRUE(near(at(f, x, 0), rgba(0, 0, 0))) << x;
}

// Art that comes after start-up replaces a blank file of its size: a sprite drawn from the
// blank shows the new file once reloaded, in the same frame's place and size; the still
// screen is drawn again for it.
TEST(RenderSprite, AReloadedSpriteShowsTheFileThatReplacedIt) {
  TempDir dir;
  HeadlessEngine h(videoOptions());  // sets the assets folder and installs the image codec
  const std::string previousRoot = Resources::root();
  Resources::setRoot(dir.path());
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "sprites");
  const std::string file = dir.path() + "/sprites/late.png";
  ASSERT_TRUE(savePng(PixelImage::filled(100, 100, {0, 0, 0, 0}), file));
  h.buildScene("s", [](Scene& s) {
    addCamera(s, kBlue);
    s.createObject("late").addComponent<SpriteRenderer>().sprite = Resources::loadSprite("late");
  });
  ASSERT_TRUE(Resources::loadSprite("late")->isValid());
  h.step();
  PixelImage blank = h.frame();
  EXPECT_TRUE(near(at(blank, 0, 0), rgba(0, 0, 255)));
  ASSERT_TRUE(savePng(PixelImage::filled(100, 100, kRed), file));
  h.step();
  PixelImage stale = h.frame();
  EXPECT_TRUE(near(at(stale, 0, 0), rgba(0, 0, 255))) << "drawn before the reload";
  Resources::reloadSprite("sprites", "late");
  h.step();
  PixelImage f = h.frame();
  EXPECT_TRUE(near(at(f, 0, 0), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, 0.45f, 0.45f), rgba(255, 0, 0)));
  EXPECT_TRUE(near(at(f, 0.55f, 0), rgba(0, 0, 255)));
  Resources::clearSpriteCache();
  Resources::setRoot(previousRoot);
}

}  // namespace
}  // namespace tamrix::test
