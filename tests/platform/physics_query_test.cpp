// Point queries and collider bounds: order, triggers, what is left out, and same-frame
// moves and activations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

BoxCollider2D& addBox(SceneObject& o, Vec2 size, bool trigger = false) {
  auto& c = o.addComponent<BoxCollider2D>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

std::vector<std::string> namesAt(Vec2 p) {
  std::vector<std::string> out;
  for (BoxCollider2D* c : Physics2D::overlapPointAll(p)) out.push_back(c->sceneObject().name());
  return out;
}

// Overlapping boxes around the origin at several depths; a parent and child share a z.
void buildLayers(Scene& s) {
  auto& back = s.createObject("Back");
  back.transform().setLocalPosition({0, 0, 5});
  addBox(back, {8, 8});
  auto& front = s.createObject("Front");
  front.transform().setLocalPosition({0, 0, -1});
  addBox(front, {2, 2}, /*trigger=*/true);
  auto& parent = s.createObject("Parent");
  addBox(parent, {4, 4});
  auto& child = parent.createChild("Child");
  child.transform().setLocalPosition({1, 0, 0});
  addBox(child, {1, 1});
  auto& later = s.createObject("Later");  // same z as Parent, later in hierarchy order
  addBox(later, {6, 0.5f}, /*trigger=*/true);
  auto& rotated = s.createObject("Rotated");
  rotated.transform().setLocalPosition({20, 0, 0});
  rotated.transform().setLocalEulerZ(45);
  addBox(rotated, {2, 2});
  auto& scaled = s.createObject("Scaled");  // a unit box under a scaled parent
  scaled.transform().setLocalPosition({-20, 0, 0});
  scaled.transform().setLocalScale({3, 0.5f, 1});
  auto& inner = scaled.createChild("Inner");
  addBox(inner, {1, 1});
}

TEST(PhysicsQuery, OrderIsNearestZThenHierarchyWithTriggersIncluded) {
  test::HeadlessEngine h;
  h.buildScene("layers", buildLayers);
  struct Case {
    Vec2 point;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{0, 0}, {"Front", "Parent", "Later", "Back"}},
      {{1, 0}, {"Front", "Parent", "Child", "Later", "Back"}},
      {{1.4f, 0}, {"Parent", "Child", "Later", "Back"}},
      {{1.5f, 0.5f}, {"Parent", "Child", "Back"}},  // corner of Child counts as inside
      {{2.5f, 0}, {"Later", "Back"}},
      {{3.9f, 3.9f}, {"Back"}},
      {{4.1f, 0}, {}},
      {{20.0f + 1.3f, 0}, {"Rotated"}},  // inside the diagonal of the turned square
      {{20.9f, 0.9f}, {}},               // inside its unturned outline, outside the square
      {{-21.4f, 0.2f}, {"Inner"}},
      {{-20.0f, 0.3f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y);
    EXPECT_EQ(namesAt(c.point), c.expected);
    BoxCollider2D* first = Physics2D::overlapPoint(c.point);
    if (c.expected.empty()) {
      EXPECT_EQ(first, nullptr);
    } else {
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->sceneObject().name(), c.expected.front());
    }
  }
}

TEST(PhysicsQuery, DisabledColliderAndInactiveObjectAreNotFound) {
  test::HeadlessEngine h;
  h.buildScene("layers", buildLayers);
  h.findObject("Front")->getComponent<BoxCollider2D>()->setEnabled(false);
  h.findObject("Parent")->setActive(false);  // its child goes with it
  EXPECT_EQ(namesAt({1, 0}), (std::vector<std::string>{"Later", "Back"}));
  h.step();
  EXPECT_EQ(namesAt({1, 0}), (std::vector<std::string>{"Later", "Back"}));

  h.findObject("Parent", true)->setActive(true);
  h.findObject("Front")->getComponent<BoxCollider2D>()->setEnabled(true);
  EXPECT_EQ(namesAt({1, 0}), (std::vector<std::string>{"Front", "Parent", "Child", "Later", "Back"}));
}

TEST(PhysicsQuery, SeesMovesAndActivationsOfTheSameFrame) {
  test::HeadlessEngine h;
  h.buildScene("one", [](Scene& s) {
    auto& a = s.createObject("A");
    addBox(a, {1, 1});
    auto& b = s.createObject("B");
    b.setActive(false);
    b.transform().setLocalPosition({5, 5, 0});
    addBox(b, {1, 1});
  });
  h.step();
  SceneObject& a = *h.findObject("A");
  a.transform().setPosition({10, 0, 0});  // no step in between
  EXPECT_EQ(namesAt({10.2f, 0}), std::vector<std::string>{"A"});
  EXPECT_TRUE(namesAt({0, 0}).empty());

  h.findObject("B", true)->setActive(true);
  EXPECT_EQ(namesAt({5, 5}), std::vector<std::string>{"B"});
}

TEST(PhysicsQuery, BoundsFollowScaleRotationAndOffset) {
  test::HeadlessEngine h;
  h.buildScene("one", [](Scene& s) {
    auto& parent = s.createObject("P");
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalScale({2, 2, 1});
    auto& o = parent.createChild("O");
    o.transform().setLocalEulerZ(90);
    auto& c = addBox(o, {2, 1});
    c.offset = {1, 0};
  });
  const Bounds2 b = h.findObject("O")->getComponent<BoxCollider2D>()->bounds();
  // Local box x in [0, 2], y in [-0.5, 0.5]; turned a quarter: x in [-0.5, 0.5], y in
  // [0, 2]; doubled and moved by (1, 2).
  EXPECT_NEAR(b.min.x, 0, 1e-5);
  EXPECT_NEAR(b.max.x, 2, 1e-5);
  EXPECT_NEAR(b.min.y, 2, 1e-5);
  EXPECT_NEAR(b.max.y, 6, 1e-5);
}

TEST(PhysicsQuery, TemplatesAndZeroScaleAreNeverHit) {
  test::HeadlessEngine h;
  h.buildScene("one", [](Scene& s) {
    auto& flat = s.createObject("Flat");
    flat.transform().setLocalScale({0, 1, 1});
    addBox(flat, {1, 1});
  });
  auto tmpl = SceneObject::createTemplate("T");
  addBox(*tmpl, {10, 10});
  EXPECT_TRUE(namesAt({0, 0}).empty());
  h.step(3);  // a collapsed box must not upset the world either
  EXPECT_TRUE(namesAt({0, 0}).empty());
}

}  // namespace
}  // namespace tamrix
