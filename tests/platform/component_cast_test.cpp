// Finding components by type through the per-type table: bases, side interfaces and
// misses stay right however many types share the table, and on every repeat.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/scene_graph/component_cast.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

struct Tagged {  // a side interface, not a component
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Shape : ComponentOf<Shape> {
  int corners = 0;
};
template <int N>
struct Many : ComponentOf<Many<N>, Shape>, Tagged {
  Many() { this->corners = N; }
};

template <int... N>
void addAll(SceneObject& o, std::integer_sequence<int, N...>) {
  (o.addComponent<Many<N>>(), ...);
}

TEST(ComponentCast, BasesSideInterfacesAndMissesStayRightAcrossManyTypesAndRepeats) {
  auto root = SceneObject::createTemplate("Root");
  constexpr int kTypes = 80;  // more concrete types than table slots
  addAll(*root, std::make_integer_sequence<int, kTypes>{});
  root->addComponent<Shape>().corners = -1;
  for (int pass = 0; pass < 3; ++pass) {
    const auto shapes = root->getComponentsInChildren<Shape>(true);
    ASSERT_EQ(shapes.size(), static_cast<std::size_t>(kTypes) + 1);
    for (int i = 0; i < kTypes; ++i) EXPECT_EQ(shapes[static_cast<std::size_t>(i)]->corners, i);
    EXPECT_EQ(shapes.back()->corners, -1);
    const auto tagged = root->getComponentsInChildren<Tagged>(true);
    ASSERT_EQ(tagged.size(), static_cast<std::size_t>(kTypes)) << "the plain Shape is not Tagged";
    for (const Tagged* t : tagged) EXPECT_EQ(t->tag, 7);
    EXPECT_EQ(root->getComponent<Many<41>>()->corners, 41);
    EXPECT_EQ(componentCast<Tagged>(static_cast<const Component*>(shapes.back())), nullptr);
    EXPECT_EQ(componentCast<const Shape>(static_cast<const Component*>(shapes[5])), shapes[5]);
  }
}

}  // namespace
}  // namespace tamrix
