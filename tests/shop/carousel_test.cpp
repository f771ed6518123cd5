// The carousel: drag, inertia decaying per frame, the stop at either end, the snap of the
// nearest item to the centre and its enlargement, with touch and with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/input.h"
#include "support/shop_test_scene.h"

namespace tamrix::test {
namespace {

ShopHandler& shop() { return *ShopHandler::instance; }
ScrollHandler& scroll() { return *ScrollHandler::instance; }
float containerX() { return ShopItemContainer::instance->transform().position().x; }

TEST(ScrollPower, DecaysByThreeAFrameAndStopsOnceItRoundsInsideFive) {
  struct Case {
    float start;
    std::vector<float> then;
  };
  const Case cases[] = {
      {20, {17, 14, 11, 8, 5, 0}},
      {-20, {-17, -14, -11, -8, -5, 0}},
      {7.5f, {0}},        // 4.5 rounds to 4 (halves to even)
      {7.6f, {4.6f, 0}},  // 4.6 rounds to 5: one more frame
      {-7.5f, {0}},
      {0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ScrollHandler s;
    s.scrollPower = c.start;
    for (float expected : c.then) {
      s.decreaseScrollPower();
      EXPECT_NEAR(s.scrollPower, expected, 1e-5);
    }
  }
}

// Five items 1.2 units wide, 2.2 apart, seen at 50 pixels a unit; the first is centred.
class CarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.buildScene("Shop", [](Scene& s) {
      buildTestShop(s, {{"A", 0, true}, {"B", 0, true}, {"C", 0, true}, {"D", 0, true}, {"E", 0, true}});
    });
    h.step();
    shop().Activate();
    h.step(2);
  }
  // The pointer, as a finger or as the mouse, in screen pixels.
  void press(float x) { push(mouse ? InputEvent::Kind::MouseDown : InputEvent::Kind::FingerDown, x); }
  void move(float x) { push(mouse ? InputEvent::Kind::MouseMove : InputEvent::Kind::FingerMove, x); }
  void release(float x) { push(mouse ? InputEvent::Kind::MouseUp : InputEvent::Kind::FingerUp, x); }
  void push(InputEvent::Kind kind, float x) { h.engine().input().push({kind, 0, {x, 640}}); }

  // Drags by `step` pixels a frame for `frames` frames, then lets go; the container's x
  // after each frame from the press on.
  std::vector<float> flick(float step, int frames, int framesAfter) {
    std::vector<float> xs;
    float x = 360;
    press(x);
    h.step();
    xs.push_back(containerX());
    for (int i = 0; i < frames; ++i) {
      move(x += step);
      h.step();
      xs.push_back(containerX());
    }
    release(x);
    for (int i = 0; i < framesAfter; ++i) {
      h.step();
      xs.push_back(containerX());
    }
    return xs;
  }

  HeadlessEngine h;
  bool mouse = false;
};

TEST_F(CarouselTest, AFlickGlidesWithDecayingPowerAndTheNearestItemEndsCentredAndEnlargedOnce) {
  for (bool withMouse : {false, true}) {
    SCOPED_TRACE(withMouse ? "mouse" : "touch");
    mouse = withMouse;
    if (withMouse) SetUp();  // a fresh shop
    const float x0 = containerX();
    const std::vector<float> xs = flick(-20, 6, 90);
    // Held: the row follows the pointer by pixels / 50; let go: 17, 14, 11, 8, 5 and then
    // no more pixels a frame.
    std::vector<float> expected{0};
    for (int i = 0; i < 6; ++i) expected.push_back(expected.back() - 0.4f);
    for (float power : {17.f, 14.f, 11.f, 8.f, 5.f, 0.f}) expected.push_back(expected.back() - power / 50);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(xs[i] - x0, expected[i], 1e-4) << "frame " << i;
    for (std::size_t i = expected.size(); i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], xs[expected.size() - 1]);

    // 3.5 units along: C (4.4 away from A) is nearest; the items glided it to the centre.
    ShopItem& c = item(h, "C");
    EXPECT_EQ(shop().selectedItem.get(), &c);
    EXPECT_NEAR(c.transform().position().x, shop().centerScreen().x, 1e-3);
    EXPECT_NEAR(c.transform().localScale().x, 3 * c.originalScale.x, 1e-5);  // once, not 9x
    for (const char* other : {"A", "B", "D", "E"})
      EXPECT_FLOAT_EQ(item(h, other).transform().localScale().x, item(h, other).originalScale.x) << other;
  }
}

TEST_F(CarouselTest, TheGlideStopsAtOnceWhenTheLastItemIsNearest) {
  // A hard flick towards the end: the row would glide on for many units.
  const std::vector<float> xs = flick(-60, 4, 40);
  int stoppedAt = -1;
  for (std::size_t i = 5; i + 1 < xs.size(); ++i)
    if (xs[i + 1] == xs[i]) {
      stoppedAt = static_cast<int>(i);
      break;
    }
  ASSERT_GT(stoppedAt, 0);
  EXPECT_EQ(shop().selectedItem.get(), &item(h, "E"));
  EXPECT_EQ(scroll().scrollPower, 0);
  // Power 57 a frame would have carried it far past E (8.8 units from A).
  EXPECT_GT(xs.back() - xs.front(), -8.8f - 2.0f);
  EXPECT_NEAR(item(h, "E").transform().position().x, shop().centerScreen().x, 1e-3);
}

TEST_F(CarouselTest, APressShrinksTheEnlargedItemAndATapSelectsAtOnceOnRelease) {
  ShopItem& a = item(h, "A");
  ASSERT_NEAR(a.transform().localScale().x, 3 * a.originalScale.x, 1e-5);
  press(100);
  h.step();
  EXPECT_FLOAT_EQ(a.transform().localScale().x, a.originalScale.x);
  release(100);
  h.step();
  EXPECT_EQ(shop().selectedItem.get(), &a);
  EXPECT_NEAR(a.transform().localScale().x, 3 * a.originalScale.x, 1e-5);
}

TEST_F(CarouselTest, ANewPressDoesNotRepeatTheLastPressMovement) {
  flick(-20, 2, 40);
  const float before = containerX();
  press(500);  // far from where the last press ended
  h.step();
  EXPECT_FLOAT_EQ(containerX(), before);
  release(500);
  h.step();
}

TEST_F(CarouselTest, AClosedShopIgnoresDragsAndACutShortGlideDoesNotResume) {
  press(360);
  h.step();
  move(300);
  h.step();
  move(240);
  h.step();
  release(240);
  h.step();  // gliding
  shop().Deactivate();
  const float closedAt = containerX();
  const Vec3 aAt = item(h, "A").transform().position();
  flick(-40, 5, 20);  // a game drag while the shop is closed
  EXPECT_FLOAT_EQ(containerX(), closedAt);
  EXPECT_EQ(item(h, "A").transform().position(), aAt);
  EXPECT_FALSE(ShopCamera::instance->currentCamera->enabled());
  EXPECT_FALSE(scroll().enabled());
  shop().Activate();
  h.step();
  EXPECT_EQ(scroll().scrollPower, 0);
  EXPECT_FLOAT_EQ(containerX(), closedAt);  // no drift: the items snap, the row stays
}

TEST(CarouselSingleItem, TheOnlyItemIsSelectedAsSoonAsThePointerIsReleased) {
  HeadlessEngine h;
  h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Only", 0, true}}); });
  h.step();
  shop().Activate();
  h.engine().input().push({InputEvent::Kind::FingerDown, 0, {360, 640}});
  h.step();
  h.engine().input().push({InputEvent::Kind::FingerMove, 0, {200, 640}});
  h.step();
  h.engine().input().push({InputEvent::Kind::FingerUp, 0, {200, 640}});
  h.step();
  EXPECT_EQ(scroll().scrollPower, 0);
  ShopItem& only = item(h, "Only");
  EXPECT_EQ(shop().selectedItem.get(), &only);
  EXPECT_NEAR(only.transform().localScale().x, 3 * only.originalScale.x, 1e-5);
}

TEST(CarouselCentre, IsTheCentreOfTheShopCameraViewCountedOnce) {
  HeadlessEngine h;
  h.buildScene("Shop", [](Scene& s) {
    buildTestShop(s, {{"A", 0, true}, {"B", 0, true}});
    s.findObject("ShopCamera")->transform().setLocalPosition({500, 7, -10});
    s.findObject("ShopItemContainer")->transform().setLocalPosition({500, 7, 0});
  });
  h.step();
  EXPECT_NEAR(shop().centerScreen().x, 500, 1e-3);
  EXPECT_NEAR(shop().centerScreen().y, 7, 1e-3);
}

}  // namespace
}  // namespace tamrix::test
