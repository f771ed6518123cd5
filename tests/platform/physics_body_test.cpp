// Rigid bodies in the engine's fixed steps: a released body's flight, kinematic bodies
// following their transforms, fixtures rebuilt on scale, destruction between steps, and
// the world's lifetime.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine_module.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Counts fixed steps and can act in them (it runs just before the physics world does).
struct StepProbe : EngineModule {
  int steps = 0;
  std::function<void(int)> onStep;
  void fixedStep(Engine&, float) override {
    ++steps;
    if (onStep) onStep(steps);
  }
};

SceneObject& addBody(Scene& s, const char* name, Vec3 at, Vec2 size, bool kinematic) {
  auto& o = s.createObject(name);
  o.transform().setLocalPosition(at);
  auto& rb = o.addComponent<Rigidbody2D>();
  rb.isKinematic = kinematic;
  o.addComponent<BoxCollider2D>().size = size;
  return o;
}

TEST(PhysicsBody, ReleasedBodyWithGravityScaleFiveFallsAndSpins) {
  StepProbe probe;
  test::HeadlessEngine h;
  h.engine().addModule(probe);
  h.buildScene("fling", [](Scene& s) {
    // Under a turned, moved parent, so write-back has to go world to local.
    auto& board = s.createObject("Board");
    board.transform().setLocalPosition({1, 2, 0});
    board.transform().setLocalEulerZ(90);
    auto& cell = board.createChild("Cell");
    cell.transform().setLocalPosition({0, 0, 3});
    auto& rb = cell.addComponent<Rigidbody2D>();
    rb.isKinematic = true;
    rb.constraints = FreezeAll;
    cell.addComponent<BoxCollider2D>();  // 1 x 1: inertia 1/6 for mass 1
  });
  h.step(10);
  SceneObject& cell = *h.findObject("Cell");
  EXPECT_EQ(cell.transform().position(), Vec3(1, 2, 3));  // kinematic: gravity does not touch it

  auto& rb = *cell.getComponent<Rigidbody2D>();
  cell.getComponent<BoxCollider2D>()->isTrigger = true;
  rb.isKinematic = false;
  rb.constraints = FreezeNone;
  rb.gravityScale = 5;
  rb.addImpulse({2, 12});
  rb.addTorqueImpulse(360);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4);
  EXPECT_NEAR(rb.velocity().y, 12, 1e-4);
  EXPECT_NEAR(rb.angularVelocity(), 360 * 6, 0.05);

  const int before = probe.steps;
  h.step(60);
  const int n = probe.steps - before;
  ASSERT_EQ(n, 50);  // one second of 0.02 s steps
  // Box2D integrates velocity, then position: y_n = y0 + n h v0 - g h^2 n (n + 1) / 2.
  const float hs = 0.02f, g = 9.81f * 5, steps = static_cast<float>(n);
  const Vec3 p = cell.transform().position();
  EXPECT_NEAR(p.x, 1 + steps * hs * 2, 1e-3);
  EXPECT_NEAR(p.y, 2 + steps * hs * 12 - g * hs * hs * steps * (steps + 1) / 2, 1e-3);
  EXPECT_LT(p.y, 2 - 10);  // well below where it started
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_NEAR(cell.transform().eulerZ(), 90 + steps * hs * 2160, 0.5);
  // Local values are relative to the turned parent.
  const Vec3 local = cell.transform().localPosition();
  EXPECT_NEAR(local.x, p.y - 2, 1e-3);
  EXPECT_NEAR(local.y, -(p.x - 1), 1e-3);
  EXPECT_LT(rb.velocity().y, 0);
  h.engine().removeModule(probe);
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndCarriesWhatRestsOnIt) {
  test::HeadlessEngine h;
  h.buildScene("lift", [](Scene& s) {
    addBody(s, "Lift", {0, 0, 0}, {4, 0.5f}, /*kinematic=*/true);
    addBody(s, "Box", {0, 0.8f, 0}, {1, 1}, /*kinematic=*/false);
  });
  h.step(30);  // settle
  SceneObject& lift = *h.findObject("Lift");
  SceneObject& box = *h.findObject("Box");
  EXPECT_NEAR(box.transform().position().y, 0.75f, 0.05);
  for (int i = 1; i <= 60; ++i) {
    const float y = static_cast<float>(i) / 60.0f;
    lift.transform().setLocalPosition({0, y, 0});
    h.step();
    ASSERT_EQ(lift.transform().position(), Vec3(0, y, 0));  // never written by physics
  }
  h.step(10);
  EXPECT_NEAR(box.transform().position().y, 1.75f, 0.05);
  EXPECT_NEAR(box.transform().position().x, 0, 0.05);
}

TEST(PhysicsBody, ScaleChangeRebuildsTheBox) {
  struct Case {
    float groundScaleX;
    bool lands;
  };
  for (const Case c : {Case{1, false}, Case{5, true}}) {
    SCOPED_TRACE(c.groundScaleX);
    test::HeadlessEngine h;
    h.buildScene("ground", [](Scene& s) {
      auto& ground = s.createObject("Ground");
      ground.addComponent<BoxCollider2D>();  // static: no body of its own
      addBody(s, "Box", {1.5f, 3, 0}, {0.5f, 0.5f}, false);
    });
    h.step(3);  // the unit box is built in the first fixed step
    ASSERT_EQ(PhysicsWorld::find(h.engine())->fixtureCount(), 2u);
    h.findObject("Ground")->transform().setLocalScale({c.groundScaleX, 1, 1});
    h.step(90);
    const float y = h.findObject("Box")->transform().position().y;
    if (c.lands)
      EXPECT_NEAR(y, 0.75f, 0.05);
    else
      EXPECT_LT(y, -5);
  }
}

TEST(PhysicsBody, FrozenAxesHoldWhileFreeOnesMove) {
  test::HeadlessEngine h;
  h.buildScene("frozen", [](Scene& s) {
    auto& o = addBody(s, "B", {0, 0, 0}, {1, 1}, false);
    o.getComponent<Rigidbody2D>()->constraints = FreezePositionY | FreezeRotation;
  });
  auto& rb = *h.findObject("B")->getComponent<Rigidbody2D>();
  rb.addImpulse({3, 5});
  rb.addTorqueImpulse(100);
  h.step(30);
  const Transform& t = h.findObject("B")->transform();
  EXPECT_FLOAT_EQ(t.position().y, 0);
  EXPECT_FLOAT_EQ(t.eulerZ(), 0);
  EXPECT_NEAR(t.position().x, 3 * 0.5f, 0.03);
}

TEST(PhysicsBody, DestroyingBodiesBetweenStepsOfAFrameIsSafe) {
  StepProbe probe;
  test::HarnessOptions options;
  options.dt = 0.05;  // two or three fixed steps per frame
  test::HeadlessEngine h(options);
  h.engine().addModule(probe);
  h.buildScene("many", [](Scene& s) {
    addBody(s, "Gone", {0, 0, 0}, {1, 1}, false);
    addBody(s, "LosesBody", {3, 0, 0}, {1, 1}, false);
    auto& parent = s.createObject("Parent");
    auto& child = parent.createChild("Child");
    child.addComponent<Rigidbody2D>();
    child.addComponent<BoxCollider2D>();
    addBody(s, "Stays", {6, 0, 0}, {1, 1}, false);
  });
  PhysicsWorld* world = PhysicsWorld::find(h.engine());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->colliders().size(), 4u);
  int firstStepOfFrame = -1;
  probe.onStep = [&](int n) {
    if (firstStepOfFrame < 0 && Time::frameCount() == 2) firstStepOfFrame = n;
    if (n != firstStepOfFrame + 1) return;  // the second step of frame 2
    destroy(*h.findObject("Gone"));
    destroy(*h.findObject("LosesBody")->getComponent<Rigidbody2D>());
    destroy(*h.findObject("Parent"));
  };
  h.step(4);
  ASSERT_GT(firstStepOfFrame, 0);
  // Stays: its body; LosesBody: a static body for the collider left behind.
  EXPECT_EQ(world->bodyCount(), 2u);
  EXPECT_EQ(world->colliders().size(), 2u);
  const float losesY = h.findObject("LosesBody")->transform().position().y;
  h.step(4);
  EXPECT_EQ(h.findObject("LosesBody")->transform().position().y, losesY);  // static now
  EXPECT_LT(h.findObject("Stays")->transform().position().y, losesY);      // still falling
  h.engine().removeModule(probe);
}

TEST(PhysicsBody, WorldLeavesWhenItsLastColliderGoesAndComesBack) {
  test::HeadlessEngine h;
  h.buildScene("one", [](Scene& s) { addBody(s, "B", {0, 0, 0}, {1, 1}, false); });
  ASSERT_NE(PhysicsWorld::find(h.engine()), nullptr);
  h.findObject("B")->setActive(false);
  h.step();  // removal waits for the end of the frame
  EXPECT_EQ(PhysicsWorld::find(h.engine()), nullptr);

  h.findObject("B", true)->setActive(true);  // back at its transform, stepping again
  PhysicsWorld* world = PhysicsWorld::find(h.engine());
  ASSERT_NE(world, nullptr);
  const float y0 = h.findObject("B")->transform().position().y;
  h.step(10);
  EXPECT_LT(h.findObject("B")->transform().position().y, y0);
  EXPECT_EQ(world->bodyCount(), 1u);
  EXPECT_EQ(world->fixtureCount(), 1u);
}

TEST(PhysicsBody, ImpulseOnKinematicOrInactiveBodyDoesNothing) {
  test::HeadlessEngine h;
  h.buildScene("two", [](Scene& s) {
    addBody(s, "K", {0, 0, 0}, {1, 1}, true);
    addBody(s, "Off", {5, 0, 0}, {1, 1}, false).setActive(false);
  });
  auto& k = *h.findObject("K")->getComponent<Rigidbody2D>();
  k.addImpulse({0, 10});
  auto& off = *h.findObject("Off", true)->getComponent<Rigidbody2D>();
  off.addImpulse({0, 10});
  EXPECT_EQ(off.velocity(), Vec2{});
  h.step(10);
  EXPECT_EQ(h.findObject("K")->transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(k.velocity(), Vec2{});
}

}  // namespace
}  // namespace tamrix
