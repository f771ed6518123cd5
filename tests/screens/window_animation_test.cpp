// GUIWindow: the opening and closing animations frame by frame at 1/60 s, the repeated
// and crossing requests a player's double clicks make, and game time standing still.
#include <gtest/gtest.h>

#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/gui_window.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

// Both resting values differ from 1, so a window that animated to full alpha or unit scale instead
// of the values set up in the scene would fail the checks.
constexpr float kRestingAlpha = 0.6f;
constexpr Vec3 kPanelScale{1.5f, 1.5f, 1};
// One frame is 0.01667 / 0.12 = 0.1389 of the way. Seven frames reach 0.972 and the eighth passes
// 1, which is where the frame counts in these tests come from.
constexpr float kStep = (1.0f / 60.0f) / 0.12f;  // progress per frame with the default duration

// Builds a canvas with one closed window, its overlay and its panel. The canvas stays active
// throughout, so tasks can be started on it while the window itself is inactive.
class WindowAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    h.buildScene("Windows", [this](Scene& s) {
      SceneObject& root = s.createObject("Canvas");
      canvas = &root.addComponent<Canvas>();
      SceneObject& w = root.createChild("Settings Window");
      w.addComponent<RectTransform>();
      SceneObject& overlay = w.createChild("Overlay");
      overlay.addComponent<RectTransform>();
      overlay.addComponent<Image>();
      overlay.addComponent<CanvasGroup>().alpha = kRestingAlpha;
      SceneObject& panel = w.createChild("Panel");
      panel.addComponent<RectTransform>().setLocalScale(kPanelScale);
      panel.addComponent<Image>();
      SceneObject& close = panel.createChild("Close Button");
      close.addComponent<RectTransform>().sizeDelta = {80, 80};
      close.addComponent<Image>();
      Button& closeButton = close.addComponent<Button>();
      win = &w.addComponent<GUIWindow>();
      // The listener reads win when the click arrives, not when it is added.
      closeButton.onClick.addListener([this] { win->OnExitButtonClick(); });
      win->window = panel.getComponent<RectTransform>();
      win->backgroundOverlay = overlay.getComponent<CanvasGroup>();
      // Every test begins with the window closed, so its first Show has to activate the object
      // itself.
      w.setActive(false);
    });
    h.step();  // a frame has passed, so the frame delta is 1/60
  }

  Vec3 scale() const { return win->window->localScale(); }
  float alpha() const { return win->backgroundOverlay->alpha; }
  bool active() const { return win->sceneObject().activeSelf(); }
  // Started by a control on an active object, as a button would.
  TaskHandle run(FrameTask body) { return startTask(*canvas, std::move(body)); }
  // The starting call gives the first progress value and seven more frames complete it, so eight
  // steps leave one to spare. A failed assertion here only leaves this helper; the calling test
  // carries on.
  void open() {
    run(win->Show());
    h.step(8);
    ASSERT_TRUE(win->isOpen());
  }

  test::HeadlessEngine h;
  Canvas* canvas = nullptr;
  GUIWindow* win = nullptr;
};

TEST_F(WindowAnimation, OpensOverSevenFramesFromTheFirstDeltaToTheRestingValues) {
  // The task body runs inside this call up to its first wait, which is why the window is already
  // active before any step.
  run(win->Show());
  EXPECT_TRUE(active());
  EXPECT_FLOAT_EQ(scale().x, kPanelScale.x * kStep);  // the first value lands in the starting frame
  EXPECT_FLOAT_EQ(alpha(), kRestingAlpha * kStep);
  for (int frame = 1; frame <= 6; ++frame) {
    h.step();
    // At frame 6 the progress is 7 x 0.1389 = 0.972, a scale of about 1.458, still short of 1.5.
    EXPECT_NEAR(scale().x, kPanelScale.x * kStep * static_cast<float>(frame + 1), 1e-5f) << frame;
  }
  h.step();
  EXPECT_EQ(scale(), kPanelScale);  // exact, not accumulated
  EXPECT_EQ(alpha(), kRestingAlpha);
  EXPECT_TRUE(win->isOpen());
}

TEST_F(WindowAnimation, ClosesOverSevenFramesAndDeactivatesWhenTheFadeEnds) {
  open();
  win->OnExitButtonClick();
  EXPECT_TRUE(win->isClosing());
  // Closing also moves in the call that starts it: 1.5 x (1 - 0.1389) is about 1.292.
  EXPECT_NEAR(scale().x, kPanelScale.x * (1 - kStep), 1e-5f);
  EXPECT_NEAR(alpha(), kRestingAlpha * (1 - kStep), 1e-5f);
  h.step(6);
  EXPECT_TRUE(active());
  // Seven progress values leave 0.028 of the fade, an alpha of about 0.017, so the window must
  // still be active here.
  EXPECT_GT(alpha(), 0.0f);
  h.step();
  EXPECT_FALSE(active());
  EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(WindowAnimation, OverlayComesBackToItsRestingAlphaAfterAClose) {
  open();
  win->OnExitButtonClick();
  h.step(10);
  ASSERT_FALSE(active());
  // The close left alpha at 0. A Show that took its target from the current alpha would fade from
  // 0 to 0 and leave the overlay invisible.
  run(win->Show());
  h.step(8);
  EXPECT_EQ(alpha(), kRestingAlpha);
  EXPECT_EQ(scale(), kPanelScale);
}

TEST_F(WindowAnimation, DoubleClicksActOnce) {
  struct Case {
    const char* name;
    int framesBetween;
  };
  // The cases share one window, so each must end closed for the next to start properly. Four
  // frames in, progress is 5 x 0.1389 = 0.694.
  for (Case c : {Case{"same frame", 0}, Case{"next frame", 1}, Case{"mid animation", 4}}) {
    SCOPED_TRACE(c.name);
    // Two open clicks: the second must not restart the growth.
    win->OnOpenButtonClick();
    h.step(c.framesBetween);
    const Vec3 before = scale();
    win->OnOpenButtonClick();
    EXPECT_EQ(scale(), before);
    h.step(8);
    EXPECT_EQ(scale(), kPanelScale);
    EXPECT_EQ(alpha(), kRestingAlpha);

    // Two close clicks: closed once, fully, and openable again afterwards.
    win->OnExitButtonClick();
    h.step(c.framesBetween);
    win->OnExitButtonClick();
    h.step(8);
    EXPECT_FALSE(active());
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
  }
}

TEST_F(WindowAnimation, TwoClicksOnTheCloseButtonCloseItOnce) {
  open();
  // This goes through the button and its listener, where the other tests call the window directly.
  ASSERT_TRUE(test::click(h, "Close Button"));
  ASSERT_TRUE(win->isClosing());
  EXPECT_TRUE(test::click(h, "Close Button"));  // still there while the panel shrinks
  h.step(8);
  EXPECT_FALSE(active());
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
  run(win->Show());
  h.step(8);
  EXPECT_TRUE(win->isOpen());
  EXPECT_EQ(scale(), kPanelScale);
}

TEST_F(WindowAnimation, OpeningWhileClosingKeepsTheWindowOpen) {
  open();
  win->OnExitButtonClick();
  h.step(3);
  run(win->Show());
  EXPECT_FALSE(win->isClosing());
  // The close was three frames in and would have ended four frames later.
  h.step(20);  // well past the moment the interrupted close would have deactivated it
  EXPECT_TRUE(active());
  EXPECT_EQ(scale(), kPanelScale);
  EXPECT_EQ(alpha(), kRestingAlpha);
  // And it still closes normally afterwards.
  win->OnExitButtonClick();
  h.step(8);
  EXPECT_FALSE(active());
}

TEST_F(WindowAnimation, HideOnAClosedWindowAndShowOnAnOpenOneAreIgnored) {
  TaskHandle hide = run(win->Hide());
  EXPECT_TRUE(hide.finished());
  EXPECT_FALSE(active());
  EXPECT_FALSE(win->isClosing());

  open();
  win->window->setLocalScale({1, 1, 1});  // a mark the animation would overwrite
  TaskHandle show = run(win->Show());
  EXPECT_TRUE(show.finished());
  // Frames pass so that an animation wrongly left running would overwrite the mark.
  h.step(8);
  EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
}

TEST_F(WindowAnimation, GameTimeStoppedHoldsTheAnimationsAtTheirStart) {
  Time::setTimeScale(0);
  // The new time scale reaches the frame delta on the next step. Without it, Show would use the
  // old delta and its first value would not be 0.
  h.step();
  run(win->Show());
  h.step(30);
  EXPECT_TRUE(active());
  EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(alpha(), 0.0f);
  Time::setTimeScale(1);
  // The starting frame added no progress, so eight frames are needed here instead of seven; the
  // ninth is spare.
  h.step(9);
  EXPECT_EQ(scale(), kPanelScale);
  EXPECT_EQ(alpha(), kRestingAlpha);
}

TEST_F(WindowAnimation, ZeroDurationLandsOnTheEndEvenWithoutTime) {
  win->showAnimationDuration = 0;
  Time::setTimeScale(0);
  h.step();
  ASSERT_EQ(Time::deltaTime(), 0.0f);
  // With both delta and duration at 0, dividing them gives no usable progress, so the end value
  // has to be chosen explicitly.
  run(win->Show());
  EXPECT_EQ(scale(), kPanelScale);
  EXPECT_EQ(alpha(), kRestingAlpha);
  win->OnExitButtonClick();
  h.step();
  EXPECT_FALSE(active());
  EXPECT_EQ(alpha(), 0.0f);
  Time::setTimeScale(1);
}

TEST_F(WindowAnimation, InterpolationsWithZeroDurationWriteTheirEndValue) {
  // The window is open and idle, so nothing else writes the panel or overlay while the
  // interpolations are called directly.
  open();
  Time::setTimeScale(0);
  h.step();
  RectTransform& panel = *win->window;
  run(win->DORotateUiRect(&panel, {0, 0, 0}, {0, 0, 90}, 0));
  EXPECT_EQ(panel.localEulerAngles().z, 90.0f);
  run(win->DOScaleUiRect(&panel, {0, 0, 0}, {2, 2, 1}, 0));
  EXPECT_EQ(panel.localScale(), (Vec3{2, 2, 1}));
  run(win->DOFadeUiElement(win->backgroundOverlay, 0.2f, 0.9f, 0));
  EXPECT_EQ(alpha(), 0.9f);
  // With a duration but no time, the start value holds.
  run(win->DOFadeUiElement(win->backgroundOverlay, 0.2f, 0.9f, 0.5f));
  h.step(5);
  EXPECT_EQ(alpha(), 0.2f);
  Time::setTimeScale(1);
}

TEST_F(WindowAnimation, RotationIsLinearInTime) {
  open();
  RectTransform& panel = *win->window;
  run(win->DORotateUiRect(&panel, {0, 0, 0}, {0, 0, 60}, 0.5f));  // 30 frames
  // 60 degrees over 30 frames is 2 per frame, the first within the starting call. Fourteen more
  // frames make 15 x 2 = 30.
  EXPECT_NEAR(panel.localEulerAngles().z, 2.0f, 1e-4f);
  h.step(14);
  EXPECT_NEAR(panel.localEulerAngles().z, 30.0f, 1e-3f);
  h.step(20);
  // The 20 extra frames overrun the end, and the angle must stop at exactly 60.
  EXPECT_EQ(panel.localEulerAngles().z, 60.0f);
}

}  // namespace
}  // namespace tamrix

namespace tamrix {
namespace {

// Reduced motion: the panel stands at its resting size from the first frame and fades in
// and out over the same time as the overlay; full motion again grows it from nothing.
TEST_F(WindowAnimation, WithReducedMotionThePanelFadesAtItsSize) {
  h.settings().set("REDUCE_MOTION", 1);
  run(win->Show());
  const CanvasGroup* panel = win->window->sceneObject().getComponent<CanvasGroup>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(scale(), kPanelScale);
  EXPECT_NEAR(panel->alpha, kStep, 1e-5f);
  EXPECT_NEAR(alpha(), kRestingAlpha * kStep, 1e-5f);
  h.step(8);
  EXPECT_EQ(panel->alpha, 1.0f);
  win->OnExitButtonClick();
  h.step(3);
  EXPECT_EQ(scale(), kPanelScale);
  EXPECT_LT(panel->alpha, 1.0f);
  EXPECT_GT(panel->alpha, 0.0f);
  h.step(8);
  EXPECT_FALSE(active());

  h.settings().set("REDUCE_MOTION", 0);
  run(win->Show());
  EXPECT_EQ(panel->alpha, 1.0f);
  EXPECT_NEAR(scale().x, kPanelScale.x * kStep, 1e-5f);
}

}  // namespace
}  // namespace tamrix
