// Scene objects: lifecycle order, destruction and activation while iterating, handles,
// hierarchy lookups and cloning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/task/frame_task.h"
#include "platform/time/time.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Records lifecycle callbacks as "id.event" strings and compares the whole sequence with the
// expected one. Components write through this one pointer, which the fixture aims at its own
// vector for the length of a test, so the order across objects is kept in a single list. Tests
// build a scene, step frames or change objects directly, then look at the list, at handles or at
// transforms. Building and stepping have to be kept apart when reading the results, because awake
// and enable come at the end of the build while start and update wait for a frame.
std::vector<std::string>* g_events = nullptr;
// Drops the event when no test is recording, so components can outlive the recording without harm.
void note(const std::string& who, const char* what) {
  if (g_events) g_events->push_back(who + "." + what);
}

struct Probe : ComponentOf<Probe> {
  std::string id;
  explicit Probe(std::string i = "") : id(std::move(i)) {}
  void awake() override { note(id, "awake"); }
  void onEnable() override { note(id, "enable"); }
  void start() override { note(id, "start"); }
  void update() override { note(id, "update"); }
  void lateUpdate() override { note(id, "late"); }
  void onDisable() override { note(id, "disable"); }
  void onDestroy() override { note(id, "destroy"); }
};

// In update, does one thing to a target: destroy it, deactivate it, or destroy itself.
struct Saboteur : ComponentOf<Saboteur> {
  // The default is only a starting value; the test picks the action before the first update.
  enum Action { DestroyTarget, DeactivateTarget, DestroySelf } action = DestroyTarget;
  Ref<SceneObject> target;
  void update() override {
    note("sab", "update");
    // The handle is tested first because it turns null once its target is destroyed, and a later
    // frame would otherwise dereference it.
    if (action == DestroyTarget && target) destroy(*target);
    if (action == DeactivateTarget && target) target->setActive(false);
    if (action == DestroySelf) destroy(sceneObject());
  }
};

// Holds references in each shape a clone has to handle: single handles, a list, and handles inside
// a struct.
struct Linker : ComponentOf<Linker> {
  struct Row {
    Ref<SceneObject> object;
    Ref<Probe> probe;
  };
  Ref<SceneObject> inside;
  Ref<SceneObject> outside;
  Ref<Probe> probe;
  std::vector<Ref<SceneObject>> list;  // one inside, one outside
  std::vector<Row> rows;
  // Works on the copy's fields: a handle to something inside the cloned tree moves to its
  // counterpart in the copy, and one to anything else stays as it was.
  void remap(const CloneMap& map) override {
    map.remap(inside, outside, probe, list);
    // Rows are plain structs, so the map is told which members are handles through pointers to
    // members.
    map.remapEach(rows, &Row::object, &Row::probe);
  }
};

class SceneLifecycle : public ::testing::Test {
 protected:
  // The harness is a member and already built by now, so its own construction is not recorded.
  void SetUp() override { g_events = &events; }
  // Runs before the members are destroyed, so the callbacks of a scene torn down with the harness
  // are not recorded.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  test::HeadlessEngine h;
};

TEST_F(SceneLifecycle, CallOrderFromBuildToDestroy) {
  h.buildScene("s", [](Scene& s) {
    SceneObject& a = s.createObject("a");
    a.addComponent<Probe>("a");
    a.createChild("b").addComponent<Probe>("b");
    note("build", "done");  // nothing awakes while the scene is being built
  });
  // Two frames show that start comes once, before the first update, and that every update of a
  // frame precedes every late update.
  h.step(2);
  // No step follows, so the last four events must happen inside this call: the whole tree is
  // disabled first, then destroyed, parent before child both times.
  destroy(*h.findObject("a"));
  EXPECT_EQ(events, (std::vector<std::string>{"build.done", "a.awake", "a.enable", "b.awake", "b.enable",  // build end
                                              "a.start", "b.start", "a.update", "b.update", "a.late", "b.late",
                                              "a.update", "b.update", "a.late", "b.late",  // frame 2
                                              "a.disable", "b.disable", "a.destroy", "b.destroy"}));
}

TEST_F(SceneLifecycle, DestroyAndDeactivateFromUpdateAreSafe) {
  struct Case {
    Saboteur::Action action;
    bool targetFoundAfter;
  };
  for (Case c : {Case{Saboteur::DestroyTarget, false}, Case{Saboteur::DeactivateTarget, false},
                 Case{Saboteur::DestroySelf, true}}) {
    events.clear();
    h.buildScene("s" + std::to_string(c.action), [&](Scene& s) {
      auto& sab = s.createObject("sab").addComponent<Saboteur>();
      sab.action = c.action;
      // Created after the saboteur, so its update comes later in the same pass and the saboteur
      // can act on it first.
      sab.target = &s.createObject("victim");
      s.findObject("victim", true)->addComponent<Probe>("v");
    });
    // Drops what building this scene recorded, leaving only the events of the frame under test.
    events.clear();
    Ref<Probe> victim = h.find<Probe>();
    h.step(1);
    // The victim, later in the same pass, gets no update once destroyed or deactivated.
    const bool victimUpdated = std::find(events.begin(), events.end(), "v.update") != events.end();
    EXPECT_EQ(victimUpdated, c.action == Saboteur::DestroySelf) << c.action;
    // The plain lookup skips inactive objects, so a deactivated victim is as hard to find as a
    // destroyed one; the handle below tells the two apart.
    EXPECT_EQ(h.findObject("victim") != nullptr, c.targetFoundAfter) << c.action;
    // Deactivation leaves the component alive and its handle set; only destruction clears it.
    EXPECT_EQ(static_cast<bool>(victim), c.action != Saboteur::DestroyTarget) << c.action;
    h.step(1);  // frees at the end of the frame; ASan catches any stale use
  }
}

TEST_F(SceneLifecycle, RefGoesNullOnDestroyAndMemoryWaitsForFrameEnd) {
  h.buildScene("s", [](Scene& s) { s.createObject("x").addComponent<Probe>("x"); });
  Ref<SceneObject> obj = h.findObject("x");
  Ref<Probe> comp = h.find<Probe>();
  ASSERT_TRUE(obj && comp);
  destroy(*obj);
  EXPECT_FALSE(obj);
  // Destroying the object also clears handles to its components, at once and not at the end of the
  // frame.
  EXPECT_FALSE(comp);
  EXPECT_EQ(obj.get(), nullptr);
  EXPECT_EQ(h.findObject("x"), nullptr);
  h.step(1);
  // Asked again after the memory was freed: the handle must answer null without touching the old
  // component.
  EXPECT_FALSE(comp);
  // This style runs the test program anew for the dying child instead of continuing from a bare
  // fork, which suits a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)*comp, "destroyed");
}

TEST_F(SceneLifecycle, HierarchyOrderLookups) {
  h.buildScene("s", [](Scene& s) {
    SceneObject& root = s.createObject("root");
    root.addComponent<Probe>("root");
    SceneObject& a = root.createChild("a");
    a.addComponent<Probe>("a");
    a.createChild("a1").addComponent<Probe>("a1");
    SceneObject& b = root.createChild("b");
    b.addComponent<Probe>("b");
    b.setActive(false);
    b.createChild("b1").addComponent<Probe>("b1");
    root.createChild("c").addComponent<Probe>("c");
  });
  auto ids = [](const std::vector<Probe*>& v) {
    std::vector<std::string> out;
    for (auto* p : v) out.push_back(p->id);
    return out;
  };
  SceneObject& root = *h.findObject("root");
  // Depth first, parent before children, siblings in creation order. The inactive b hides b1 as
  // well.
  EXPECT_EQ(ids(root.getComponentsInChildren<Probe>()), (std::vector<std::string>{"root", "a", "a1", "c"}));
  EXPECT_EQ(ids(root.getComponentsInChildren<Probe>(true)),
            (std::vector<std::string>{"root", "a", "a1", "b", "b1", "c"}));
  EXPECT_EQ(h.findObject("b1"), nullptr);
  EXPECT_NE(h.findObject("b1", true), nullptr);
  EXPECT_EQ(h.findObject("b"), nullptr);
  // The object searched from counts too: b is inactive, so its own component is skipped unless
  // inactive ones are asked for.
  EXPECT_EQ(h.findObject("b", true)->getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(h.findObject("b", true)->getComponentInChildren<Probe>(true)->id, "b");
  // b1 was never switched off itself; it is inactive only through its parent, so the two flags
  // differ.
  EXPECT_FALSE(h.findObject("b1", true)->activeInHierarchy());
  EXPECT_TRUE(h.findObject("b1", true)->activeSelf());
}

TEST_F(SceneLifecycle, ActivationCallsEnableOnceAndAwakeOnFirstActivation) {
  h.buildScene("s", [](Scene& s) {
    SceneObject& p = s.createObject("p");
    p.setActive(false);
    p.createChild("c").addComponent<Probe>("c");
  });
  // The child is active by its own flag, but under an inactive parent it is not even awakened.
  EXPECT_TRUE(events.empty());
  SceneObject& p = *h.findObject("p", true);
  p.setActive(true);
  // Already active, so this must add no event; the later off and on repeats enable but not awake.
  p.setActive(true);
  p.setActive(false);
  p.setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(SceneLifecycle, CloneRemapsInsideReferencesAndAwakesCopies) {
  h.buildScene("s", [](Scene& s) { s.createObject("outside"); });
  auto tpl = SceneObject::createTemplate("piece");
  SceneObject& square = tpl->createChild("square");
  square.transform().setLocalPosition({0.5f, -0.5f});
  auto& probe = square.addComponent<Probe>("sq");
  auto& link = tpl->addComponent<Linker>();
  link.inside = &square;
  link.outside = h.findObject("outside");
  link.probe = &probe;
  link.list = {&square, h.findObject("outside")};
  // The second row pairs an outside object with an empty handle, so remapping has to cope with
  // null as well.
  link.rows = {{&square, &probe}, {h.findObject("outside"), Ref<Probe>()}};
  EXPECT_TRUE(events.empty());  // templates never awake

  SceneObject& copy = instantiate(*tpl, h.scene());
  auto* cl = copy.getComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->inside.get(), copy.findChild("square"));
  EXPECT_EQ(cl->probe.get(), copy.findChild("square")->getComponent<Probe>());
  EXPECT_EQ(cl->outside.get(), h.findObject("outside"));
  EXPECT_EQ(cl->list, (std::vector<Ref<SceneObject>>{copy.findChild("square"), h.findObject("outside")}));
  ASSERT_EQ(cl->rows.size(), 2u);
  EXPECT_EQ(cl->rows[0].object.get(), copy.findChild("square"));
  // Both fields pointed at one probe in the template, so both must lead to the same copied probe.
  EXPECT_EQ(cl->rows[0].probe.get(), cl->probe.get());
  EXPECT_EQ(cl->rows[1].object.get(), h.findObject("outside"));
  EXPECT_EQ(link.inside.get(), &square);  // the template is untouched
  EXPECT_EQ(copy.findChild("square")->transform().position(), (Vec3{0.5f, -0.5f, 0}));
  // Only the copied square has a Probe; the copy awakes as soon as it is placed in the scene,
  // without a step.
  EXPECT_EQ(events, (std::vector<std::string>{"sq.awake", "sq.enable"}));

  SceneObject& parent = h.scene().createObject("parent");
  parent.transform().setLocalPosition({10, 0});
  SceneObject& second = instantiate(*tpl, parent);
  // The template's offsets are kept relative to the new parent: 10 + 0.5 = 10.5 across, and -0.5
  // unchanged.
  EXPECT_EQ(second.findChild("square")->transform().position(), (Vec3{10.5f, -0.5f, 0}));
}

TEST_F(SceneLifecycle, WorldTransformThroughParents) {
  h.buildScene("s", [](Scene& s) {
    SceneObject& p = s.createObject("p");
    p.transform().setLocalPosition({1, 2});
    p.transform().setLocalScale({2, 2, 1});
    p.transform().setLocalEulerZ(90);
    p.createChild("c").transform().setLocalPosition({1, 0});
  });
  SceneObject& c = *h.findObject("c");
  // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and the
  // parent's (1, 2) brings it to (1, 4).
  const Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  // Setting a world position has to undo the parent's transform: (5, 5) less (1, 2) is (4, 3),
  // turned back (3, -4), halved to a local (1.5, -2).
  c.transform().setPosition({5, 5});
  EXPECT_NEAR(c.transform().position().x, 5, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 5, 1e-5);
  EXPECT_EQ(c.transform().lossyScale(), (Vec3{2, 2, 1}));
  // Detaching keeps the place in the world, so the local position becomes the world one, 5 instead
  // of 1.5.
  c.setParent(nullptr);
  EXPECT_NEAR(c.transform().localPosition().x, 5, 1e-5);
}

}  // namespace
}  // namespace tamrix
