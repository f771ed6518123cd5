// A manager registers itself when it wakes and clears only its own registration when it goes.
#include <gtest/gtest.h>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_graph/scene_singleton.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

struct Manager : ComponentOf<Manager, SceneSingleton<Manager>> {};

TEST(SceneSingleton, TheLatestToWakeIsTheInstanceAndAnOlderOneGoingLeavesIt) {
  test::HeadlessEngine h;
  SceneObject& first = h.scene().createObject("First");
  Manager& one = first.addComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), &one);
  SceneObject& second = h.scene().createObject("Second");
  Manager& two = second.addComponent<Manager>();  // a reloaded scene's manager
  EXPECT_EQ(Manager::instance.get(), &two);
  destroy(first);
  EXPECT_EQ(Manager::instance.get(), &two) << "the old one's going does not clear the new one";
  destroy(second);
  EXPECT_EQ(Manager::instance.get(), nullptr);
}

}  // namespace
}  // namespace tamrix
