// A frame that would show the picture already on screen is neither drawn nor presented;
// every kind of change is. The rest of the frame (tasks, settings, services) runs as ever.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "platform/input/input.h"
#include "platform/render/render_texture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/services/service_loop.h"
#include "platform/settings/settings_store.h"
#include "platform/task/frame_task.h"
#include "platform/task/task_scheduler.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

// Puts its object where the first finger is, as a dragged piece follows it.
struct FollowFinger : ComponentOf<FollowFinger> {
  void update() override {
    // getTouch(0) needs a finger to be down, so without one the object stays where it was last
    // put.
    if (Input::touchCount() == 0) return;
    transform().setLocalPosition(Camera::main()->screenToWorld(Input::getTouch(0).position));
  }
};

// Moves its object a little every frame while on.
struct Drift : ComponentOf<Drift> {
  bool on = false;
  void update() override {
    if (on) transform().setLocalPosition(transform().localPosition() + Vec3{0.01f, 0, 0});
  }
};

// Waits, then moves its object once.
FrameTask moveLater(Ref<SceneObject> target, double seconds) {
  // The reference is tested after the wait, not before, because the object may be destroyed while
  // the task sleeps.
  co_await waitSeconds(seconds);
  if (target) target->transform().setLocalPosition({-2, -2, 0});
}

// A scene at rest, with a sprite showing a render texture next to the block. The texture is
// declared before the engine, so it exists when the scene is built and outlives it on teardown.
class IdleFrames : public ::testing::Test {
 protected:
  IdleFrames() : h_(videoOptions(360, 640)) {
    h_.buildScene("still", [this](Scene& s) {
      addCamera(s, {0.1f, 0.1f, 0.2f, 1});
      block_ = &addSprite(s, "Block", {0, 0}, {1, 0.5f, 0, 1});
      block_->sceneObject().addComponent<FollowFinger>();
      drift_ = &block_->sceneObject().addComponent<Drift>();
      auto& shown = s.createObject("Shown");
      shown.transform().setLocalPosition({1.5f, 2, 0});
      shown.addComponent<SpriteRenderer>().sprite = makeSprite("target", target_->image, 100);
    });
    // Lets the first picture reach the screen, so the tests start from a still one and their
    // counts leave out the opening frames.
    h_.step(2);
  }
  SdlBackend& backend() { return *h_.engine().backendAs<SdlBackend>(); }
  // Frames presented over the next `frames` steps.
  std::uint64_t presentedOver(int frames) {
    // The backend's counter only has a running total, so the difference over the steps is what
    // counts.
    const std::uint64_t before = backend().presentedFrames();
    h_.step(frames);
    return backend().presentedFrames() - before;
  }

  std::shared_ptr<RenderTexture> target_ = RenderTexture::create(40, 40);
  HeadlessEngine h_;
  SpriteRenderer* block_ = nullptr;
  Drift* drift_ = nullptr;
};

TEST_F(IdleFrames, AStillScreenPresentsNothingWhileTheFrameGoesOn) {
  const PixelImage shown = h_.frame();
  bool served = false;
  // Due after 0.2 s, well inside the 60 steps that follow, which make one second at 1/60 s each.
  ServiceLoop::post([&] { served = true; }, 0.2);
  h_.settings().set("idleKey", 7);
  EXPECT_EQ(presentedOver(60), 0u);
  EXPECT_FALSE(backend().presentedLastFrame());
  EXPECT_EQ(h_.frame().rgba, shown.rgba) << "the screen keeps the last picture";
  EXPECT_TRUE(served) << "services still answer";
  h_.settings().flushNow();
  // A second store on the same folder reads what is on disk, not what the first one holds in
  // memory.
  SettingsStore reread(h_.dataDir(), false);
  EXPECT_EQ(reread.get("idleKey", 0), 7) << "settings are still written";
}

TEST_F(IdleFrames, EveryKindOfChangePresentsInItsFrame) {
  // Applied in turn to one scene without a reset, so each change starts from the picture the
  // previous one left.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"a touch that moves a piece",
       [&] {
         h_.touch().began({1, -1});
       }},
      {"a colour",
       [&] {
         block_->color = {0, 1, 0, 1};
       }},
      {"new pixels in an image",
       [&] {
         // The sprite holds its image as const, hence the cast. The pixels change in place behind
         // an unchanged pointer, and touch() follows the write so that the change can be noticed.
         auto img = std::const_pointer_cast<PixelImage>(block_->sprite->image);
         img->rgba.assign(img->rgba.size(), 200);
         img->touch();
       }},
      {"an object shown", [&] { h_.findObject("Block")->setActive(false); }},
      {"a camera's background",
       [&] {
         Camera::main()->backgroundColor = {0.3f, 0, 0, 1};
       }},
      {"a picture drawn into a target on screen", [&] { Camera::main()->renderOnce(*target_); }},
      {"a resize", [&] { h_.resize(400, 600); }},
  };
  for (const auto& c : changes) {
    // Three quiet frames first show that the previous change has settled, so the single frame
    // counted below belongs to this change alone.
    EXPECT_EQ(presentedOver(3), 0u) << "still before " << c.change;
    const PixelImage before = h_.frame();
    c.apply();
    EXPECT_EQ(presentedOver(1), 1u) << c.change;
    // Presenting is not enough: the pixels have to differ, or the change would prove nothing.
    EXPECT_NE(h_.frame().rgba, before.rgba) << c.change;
    // Lifts the finger again, so that FollowFinger stops placing the block during the changes that
    // follow.
    if (std::string(c.change) == "a touch that moves a piece") h_.touch().ended();
  }
}

TEST_F(IdleFrames, AnAnimationPresentsEveryFrameAndATaskTheFrameItMovesIn) {
  drift_->on = true;
  EXPECT_EQ(presentedOver(10), 10u) << "an animation";
  drift_->on = false;
  EXPECT_EQ(presentedOver(5), 0u) << "stopped";

  // Half a second is 30 frames of 1/60 s. The first 29 must stay still; the next two are taken
  // together, so rounding in the summed time cannot decide the test, and just one of them
  // presents.
  block_->startTask(moveLater(Ref<SceneObject>(block_->sceneObject()), 0.5));
  EXPECT_EQ(presentedOver(29), 0u) << "the task waits";
  EXPECT_EQ(presentedOver(2), 1u) << "the task moved the block";
  EXPECT_EQ(presentedOver(5), 0u);
}

TEST(IdleTargets, ATargetWhoseViewStandsStillIsNotDrawnAgainWhenTheScreenIs) {
  HeadlessEngine h(videoOptions(360, 640));
  auto picture = RenderTexture::create(64, 64);
  h.buildScene("s", [&](Scene& s) {
    addCamera(s, {0.1f, 0.1f, 0.2f, 1});
    auto& far = s.createObject("Far");
    // Far from the main view, so this camera sees only "Seen" and the main one only "Here" and
    // "Shown". Moving one sprite therefore changes one view at a time.
    far.transform().setLocalPosition({100, 0, -10});
    auto& cam = far.addComponent<Camera>();
    cam.isMain = false;
    cam.depth = -1;
    cam.fitPlayArea = false;
    cam.orthographicSize = 1;
    cam.targetTexture = picture;
    addSprite(s, "Seen", {100, 0}, {1, 0, 0, 1});
    addSprite(s, "Here", {0, -3}, {0, 1, 0, 1});
    auto& shown = s.createObject("Shown");
    shown.transform().setLocalPosition({0, 2, 0});
    shown.addComponent<SpriteRenderer>().sprite = makeSprite("picture", picture->image, 32);
  });
  h.step(2);
  auto& renderer = h.engine().backendAs<SdlBackend>()->renderer();
  const PixelImage before = picture->readPixels();
  // Taken once and not reset, so the two counts checked below are running totals from here.
  const std::uint64_t drawn = renderer.itemsDrawn();
  h.findObject("Here")->transform().setLocalPosition({0.5f, -3, 0});
  h.step();
  EXPECT_EQ(renderer.itemsDrawn() - drawn, 2u) << "the screen's two items, not the picture's";
  EXPECT_EQ(picture->readPixels().rgba, before.rgba) << "the picture kept";

  h.findObject("Seen")->transform().setLocalPosition({100.5f, 0, 0});
  // Half a unit keeps the sprite partly within the view of a camera of size 1, so its picture
  // changes. One item is drawn for the picture and two for the screen that shows it, 3 on top of
  // the earlier 2.
  h.step();
  EXPECT_EQ(renderer.itemsDrawn() - drawn, 2u + 3u) << "the picture's view moved: drawn again, and the screen";
  EXPECT_NE(picture->readPixels().rgba, before.rgba);
}

TEST(IdleWake, TheSchedulerTellsHowLongAnIdleLoopMaySleep) {
  HeadlessEngine h;
  h.buildScene("s", [](Scene& s) { s.createObject("Host").addComponent<FollowFinger>(); });
  auto* host = h.find<FollowFinger>();
  TaskScheduler& tasks = h.engine().tasks();
  EXPECT_EQ(tasks.secondsToNextWake(), std::numeric_limits<double>::infinity()) << "nothing waits";

  // The seconds are a parameter, not a capture: a coroutine lambda's captures live in the lambda
  // object, which is gone after this statement, while parameters are kept in the coroutine frame.
  TaskHandle later = host->startTask([](double s) -> FrameTask { co_await waitSeconds(s); }(2.0));
  // 30 steps of 1/60 s use up 0.5 of the 2 seconds, which leaves 1.5.
  h.step(30);
  EXPECT_NEAR(tasks.secondsToNextWake(), 1.5, 1e-6) << "a timed wait, half a second of it gone";

  TaskHandle framely = host->startTask([]() -> FrameTask {
    for (;;) co_await nextFrame();
  }());
  // The nearest wake decides: the timed task still has 1.5 s to go, but a frame wait allows no
  // sleep at all.
  EXPECT_EQ(tasks.secondsToNextWake(), 0) << "a task that runs every frame";
  stopTask(framely);
  h.step();
  // One more step has passed since the last reading, so the timed wait is 1/60 s shorter.
  EXPECT_NEAR(tasks.secondsToNextWake(), 1.5 - 1.0 / 60, 1e-6) << "stopped, it no longer counts";
  stopTask(later);
  EXPECT_EQ(tasks.secondsToNextWake(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace tamrix::test
