// The score counters count one unit at a time towards the score keeper's values, and the
// best-score popup grows, holds and shrinks away.
#include <gtest/gtest.h>

#include <string>

#include "flow/score_handler.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/highscore_popup.h"
#include "screens/highscore_text.h"
#include "screens/score_text.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

template <class Counter>
Counter& counter(SceneObject& canvas, const char* name, const char* caption, float delay) {
  SceneObject& o = canvas.createChild(name);
  o.addComponent<RectTransform>();
  o.addComponent<Text>().text = caption;
  Counter& c = o.addComponent<Counter>();
  c.incrementDelay = delay;
  return c;
}

class Counters : public ::testing::Test {
 protected:
  // withKeeper false leaves the score keeper out, as a screen shown before it exists.
  void build(float delay, bool withKeeper = true) {
    h.buildScene("Counters", [&](Scene& s) {
      if (withKeeper) keeper = &s.createObject("Score Handler").addComponent<ScoreHandler>();
      SceneObject& c = s.createObject("Canvas");
      c.addComponent<Canvas>();
      score = &counter<ScoreText>(c, "Score", "Score: ", delay);
      best = &counter<HighscoreText>(c, "Best", "Best ", delay);
    });
  }
  std::string label(Component& c) { return c.sceneObject().getComponent<Text>()->text; }

  test::HeadlessEngine h;
  ScoreHandler* keeper = nullptr;
  ScoreText* score = nullptr;
  HighscoreText* best = nullptr;
};

struct FormatCase {
  int value;
  const char* text;
};

// Plain decimal digits at every size: no exponent (1e+05), no grouping, a minus sign.
constexpr FormatCase kFormatCases[] = {
    {0, "0"},
    {9, "9"},
    {10, "10"},
    {99999, "99999"},
    {100000, "100000"},
    {200000, "200000"},
    {1000000, "1000000"},
    {16777217, "16777217"},
    {2147483647, "2147483647"},
    {-1, "-1"},
    {-2147483647 - 1, "-2147483648"},
};

TEST(ScoreFormat, WholeNumbersAsPlainDecimalDigits) {
  for (const FormatCase& c : kFormatCases) EXPECT_EQ(ScoreText::formatScore(c.value), c.text) << c.value;
  EXPECT_EQ(ScoreText::formatScore(-0.0), "0");
  EXPECT_EQ(ScoreText::formatScore(2.5), "2.5");
}

TEST_F(Counters, BothLabelsShowEveryScoreAsPlainDigits) {
  build(0);
  for (const FormatCase& c : kFormatCases) {
    keeper->score = c.value;
    keeper->highScore = c.value;
    h.step(2);
    EXPECT_EQ(label(*score), std::string("Score: ") + c.text);
    EXPECT_EQ(label(*best), std::string("Best ") + c.text);
  }
}

// Every value the label passes through while counting is written in plain digits, up to
// the largest score (a float counter would stall at 2^24 and print 1e+05).
TEST_F(Counters, ValuesReachedWhileCountingArePlainDigits) {
  build(0.001f);
  struct Run {
    int from, to;
  };
  for (const Run run :
       {Run{99990, 100010}, Run{999995, 1000003}, Run{16777210, 16777220}, Run{2147483640, 2147483647}, Run{3, -3}}) {
    score->scoreToShow = run.from;
    keeper->score = run.to;
    for (int frame = 0; frame < 120 && score->scoreToShow != run.to; ++frame) {
      const auto shownBefore = static_cast<long long>(
          score->scoreToShow);  // the label is written before the count steps
      h.step();
      EXPECT_EQ(label(*score), "Score: " + std::to_string(shownBefore)) << frame;
    }
    h.step();
    EXPECT_EQ(label(*score), "Score: " + std::to_string(run.to));
  }
}

TEST_F(Counters, CaptionsAreReadFromTheLabels) {
  build(0);
  EXPECT_EQ(score->originalText, "Score: ");
  EXPECT_EQ(best->originalText, "Best ");
}

TEST_F(Counters, WithoutDelayTheLabelEqualsTheTargetEveryFrame) {
  build(0);
  keeper->score = 42;
  keeper->highScore = 99;
  h.step();
  EXPECT_EQ(score->scoreToShow, 42.0f);
  EXPECT_EQ(best->scoreToShow, 99.0f);
  h.step();  // the label writes in the frame's update, before the counter's end-of-frame step
  EXPECT_EQ(label(*score), "Score: 42");
  EXPECT_EQ(label(*best), "Best 99");
  keeper->score = 7;
  h.step();
  EXPECT_EQ(score->scoreToShow, 7.0f);
}

TEST_F(Counters, CountsUpOneUnitPerStepAndStopsAtTheTarget) {
  build(0.02f);
  h.step();
  keeper->increaseScore(30);
  double last = score->scoreToShow;
  for (int frame = 0; frame < 30; ++frame) {
    h.step();
    EXPECT_LE(score->scoreToShow - last, 1.0f) << frame;  // one unit at a time
    EXPECT_GE(score->scoreToShow, last);
    last = score->scoreToShow;
  }
  EXPECT_LT(score->scoreToShow, 30.0f);  // each step takes 0.02 s plus the rest of a frame
  h.step(60);
  EXPECT_EQ(score->scoreToShow, 30.0f);
  EXPECT_EQ(label(*score), "Score: 30");
  h.step(30);
  EXPECT_EQ(score->scoreToShow, 30.0f);
}

TEST_F(Counters, CountsDownToATargetBelowTheShownValue) {
  build(0.05f);
  score->scoreToShow = 10;
  keeper->score = 5;
  double lowest = 10;
  for (int frame = 0; frame < 120; ++frame) {
    h.step();
    lowest = std::min(lowest, score->scoreToShow);
  }
  EXPECT_EQ(score->scoreToShow, 5.0f);
  EXPECT_EQ(lowest, 5.0f);
}

TEST_F(Counters, ScoreTextRestartsFromZeroWhenEnabledAgain) {
  build(0.02f);
  keeper->score = 20;
  h.step(120);
  ASSERT_EQ(score->scoreToShow, 20.0f);
  score->sceneObject().setActive(false);
  EXPECT_EQ(score->scoreToShow, 0.0f);
  score->sceneObject().setActive(true);
  h.step(3);
  EXPECT_GT(score->scoreToShow, 0.0f);
  EXPECT_LT(score->scoreToShow, 20.0f);
  h.step(120);
  EXPECT_EQ(score->scoreToShow, 20.0f);
}

TEST_F(Counters, HighscoreTextJumpsOnActivationAndStopsFollowingAfterADeactivation) {
  h.settings().set("HIGHSCORE", 50);
  build(0.02f);
  h.step();
  EXPECT_EQ(best->scoreToShow, 50.0f);  // jumped when first enabled
  keeper->highScore = 53;
  h.step(30);
  EXPECT_EQ(best->scoreToShow, 53.0f);  // counted while its first task lives

  best->sceneObject().setActive(false);
  best->sceneObject().setActive(true);
  EXPECT_EQ(best->scoreToShow, 53.0f);
  keeper->highScore = 60;
  h.step(60);
  EXPECT_EQ(best->scoreToShow, 53.0f);  // its counting task is not started again
  EXPECT_EQ(label(*best), "Best 53");
}

TEST_F(Counters, BothCountersWaitForAScoreKeeperThatIsNotThereYet) {
  h.settings().set("HIGHSCORE", 12);
  build(0.02f, /*withKeeper=*/false);
  score->scoreToShow = 4;
  h.step(10);
  EXPECT_EQ(score->scoreToShow, 4.0f);
  EXPECT_EQ(best->scoreToShow, 0.0f);
  EXPECT_EQ(label(*best), "Best 0");

  ScoreHandler& late = h.scene().createObject("Late Score Handler").addComponent<ScoreHandler>();
  late.score = 6;
  h.step(60);
  EXPECT_EQ(score->scoreToShow, 6.0f);
  EXPECT_EQ(best->scoreToShow, 12.0f);
}

TEST_F(Counters, AFractionalShownValueKeepsStepping) {
  // scoreToShow is a float: a value off the whole numbers never lands on the target and
  // swings around it, one unit at a time.
  build(0.02f);
  keeper->score = 5;
  score->scoreToShow = 2.5f;
  h.step(120);
  EXPECT_TRUE(score->scoreToShow == 4.5f || score->scoreToShow == 5.5f) << score->scoreToShow;
}

class Popup : public ::testing::Test {
 protected:
  void SetUp() override {
    h.buildScene("Popup", [&](Scene& s) {
      SceneObject& c = s.createObject("Canvas");
      c.addComponent<Canvas>();
      SceneObject& p = c.createChild("Best Score Popup");
      p.addComponent<RectTransform>().setLocalScale(kScale);
      popup = &p.addComponent<HighscorePopup>();
    });
    h.step();
  }
  Vec3 scale() const { return popup->rect->localScale(); }

  static constexpr Vec3 kScale{2, 2, 1};
  test::HeadlessEngine h;
  HighscorePopup* popup = nullptr;
};

TEST_F(Popup, GrowsHoldsThreeSecondsShrinksAndDeactivates) {
  EXPECT_EQ(popup->originalScale, kScale);
  popup->startTask(popup->DOPopUp());
  EXPECT_EQ(scale(), (Vec3{0, 0, 0}));

  int grownAt = -1;
  float previous = 0;
  for (int frame = 1; frame <= 20 && grownAt < 0; ++frame) {
    h.step();
    EXPECT_GE(scale().x, previous);
    EXPECT_LE(scale().x, kScale.x);
    previous = scale().x;
    if (scale() == kScale) grownAt = frame;
  }
  EXPECT_GE(grownAt, 11);  // 0.2 s is 12 frames
  EXPECT_LE(grownAt, 13);

  h.step(170);  // most of the three seconds
  EXPECT_EQ(scale(), kScale);
  EXPECT_TRUE(popup->sceneObject().activeSelf());

  int goneAt = -1;
  for (int frame = 1; frame <= 40 && goneAt < 0; ++frame) {
    h.step();
    if (!popup->sceneObject().activeSelf()) goneAt = frame;
  }
  ASSERT_GT(goneAt, 0);
  EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
  const int total = grownAt + 170 + goneAt;
  EXPECT_GE(total, 200);  // about 3.4 s
  EXPECT_LE(total, 210);
}

TEST_F(Popup, PopUpAloneDoesNothing) {
  popup->PopUp();
  h.step(30);
  EXPECT_EQ(scale(), kScale);
  EXPECT_TRUE(popup->sceneObject().activeSelf());
}

}  // namespace
}  // namespace tamrix
