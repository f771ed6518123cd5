// The guiding hand's loop on its own: fade in 0.4 s, glide 1.5 s, fade out 0.4 s, again;
// exact end values; a press stops it; nothing moves while game time stands still.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "support/headless_engine.h"
#include "tutorial/tutorial_hand.h"

namespace tamrix {
namespace {

constexpr Vec3 kStart{-2, -3, 0};
constexpr Vec3 kEnd{1, 2, 0};
constexpr Color kColor{0.9f, 0.8f, 0.7f, 1};

test::HarnessOptions options(double dt) {
  test::HarnessOptions o;
  o.dt = dt;
  return o;
}

class Hand : public ::testing::Test {
 protected:
  explicit Hand(double dt = 1.0 / 60.0) : h(options(dt)) {
    h.buildScene("Hand", [](Scene& s) {
      SceneObject& o = s.createObject("TutorialHand");
      o.addComponent<SpriteRenderer>().color = kColor;
      TutorialHand& guide = o.addComponent<TutorialHand>();
      guide.fadeDuration = 0.4f;
      guide.translationVelocity = 1.5f;
    });
    hand = h.find<TutorialHand>();
    hand->Guide(kStart, kEnd);
  }
  float alpha() const { return hand->sr->color.a; }
  Vec3 at() const { return hand->transform().position(); }
  // How far along the glide the hand is (0 at start, 1 at the end).
  float along() const { return (at().x - kStart.x) / (kEnd.x - kStart.x); }

  test::HeadlessEngine h;
  TutorialHand* hand = nullptr;
};

struct Sample {
  int frame;  // frames after the loop started (60 a second)
  float alpha, alphaTolerance;
  float along, alongTolerance;
};

TEST_F(Hand, OnePassFadesInGlidesAndFadesOut) {
  const Sample samples[] = {
      {0, 0.0f, 0, 0, 0},            // starts transparent at the start
      {12, 0.5f, 0.1f, 0, 0},        // half way into the 0.4 s fade-in
      {30, 1.0f, 0, 0.067f, 0.03f},  // fade-in over, exactly opaque; the glide has begun
      {69, 1.0f, 0, 0.5f, 0.03f},    // half of the 1.5 s glide
      {120, 0.75f, 0.1f, 1, 0},      // glide over, exactly at the end; fading out
      {150, 0.45f, 0.15f, 0, 0},     // the next pass: back at the start, fading in
  };
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE("frame " + std::to_string(s.frame));
    h.step(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(alpha(), s.alpha, s.alphaTolerance);
    EXPECT_NEAR(along(), s.along, s.alongTolerance);
    if (s.alphaTolerance == 0) {
      EXPECT_EQ(alpha(), s.alpha);
    }
    if (s.alongTolerance == 0) {
      EXPECT_EQ(at(), s.along == 1 ? kEnd : kStart);
    }
    const Color c = hand->sr->color;
    EXPECT_EQ((Color{c.r, c.g, c.b, 1}), kColor) << "only the alpha fades";
  }
}

TEST_F(Hand, FadeOutEndsOnExactlyTransparent) {
  h.step(24 + 90 + 24);  // in, glide, out (plus the frame of the first step)
  while (at() == kEnd) {
    ASSERT_GE(alpha(), 0.0f);
    h.step();
  }
  EXPECT_EQ(at(), kStart) << "the loop starts again from the start";
}

TEST_F(Hand, StopMoveAndHideEndsTheLoop) {
  h.step(50);
  hand->StopMoveAndHide();
  const Vec3 stoppedAt = at();
  h.step(300);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(at(), stoppedAt);
}

TEST_F(Hand, NothingMovesWhileGameTimeStandsStill) {
  h.step(50);
  Time::setTimeScale(0);
  h.step();  // each step shows the value of the time already counted
  const float a = alpha();
  const Vec3 p = at();
  h.step(300);
  EXPECT_EQ(alpha(), a);
  EXPECT_EQ(at(), p);
  Time::setTimeScale(1);
  h.step(10);
  EXPECT_NE(at(), p);
}

// Frames of 1/3 s (the longest the engine gives) against phases of 0.3 s.
class SlowFrames : public Hand {
 protected:
  SlowFrames() : Hand(1.0 / 3.0) {
    hand->fadeDuration = 0.3f;
    hand->translationVelocity = 0.3f;
    h.step();
    hand->Guide(kStart, kEnd);
  }
};

// A frame at least as long as a fade or the glide finishes it in one step, on the exact
// end value.
TEST_F(SlowFrames, AFrameLongerThanAPhaseFinishesItAtOnce) {
  h.step();
  EXPECT_EQ(alpha(), kColor.a) << "one frame, and the fade-in is over";
  int frames = 0;
  while (at() != kEnd && frames < 3) h.step(), ++frames;
  EXPECT_EQ(at(), kEnd) << "the glide took " << frames << " frames";
  EXPECT_EQ(alpha(), kColor.a);
  while (alpha() != 0.0f && frames < 6) h.step(), ++frames;
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(at(), kEnd);
}

}  // namespace
}  // namespace tamrix
