#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {
namespace {

// Position in hierarchy order: the path of root and sibling indices down to the object
// (a parent's path is a prefix of its children's, so it sorts first), then the
// component's index on its object.
struct HierarchyKey {
  std::vector<int> path;
  int component = 0;
  bool operator<(const HierarchyKey& o) const { return path != o.path ? path < o.path : component < o.component; }
};

HierarchyKey hierarchyKey(const BoxCollider2D& c) {
  HierarchyKey key;
  const SceneObject& o = c.sceneObject();
  const auto& comps = o.components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) key.component = static_cast<int>(i);
  const SceneObject* p = &o;
  for (; p->parent(); p = p->parent()) key.path.push_back(p->siblingIndex());
  int root = 0;
  if (Scene* s = p->scene())
    for (std::size_t i = 0; i < s->rootCount(); ++i)
      if (&s->root(i) == p) root = static_cast<int>(i);
  key.path.push_back(root);
  std::reverse(key.path.begin(), key.path.end());
  return key;
}

}  // namespace

std::vector<BoxCollider2D*> Physics2D::overlapPointAll(Vec2 world) {
  std::vector<BoxCollider2D*> hits;
  Engine* e = Engine::currentOrNull();
  PhysicsWorld* w = e ? PhysicsWorld::find(*e) : nullptr;
  if (!w) return hits;
  // Straight from the transforms, so moves and activations of this frame count.
  for (BoxCollider2D* c : w->colliders())
    if (c->isActiveAndEnabled() && c->overlapPoint(world)) hits.push_back(c);
  if (hits.size() < 2) return hits;
  struct Keyed {
    float z;
    HierarchyKey key;
    BoxCollider2D* c;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(hits.size());
  for (BoxCollider2D* c : hits) keyed.push_back({c->transform().position().z, hierarchyKey(*c), c});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.key < b.key;  // a parent's key is a prefix of its children's: parent first
  });
  for (std::size_t i = 0; i < hits.size(); ++i) hits[i] = keyed[i].c;
  return hits;
}

BoxCollider2D* Physics2D::overlapPoint(Vec2 world) {
  auto all = overlapPointAll(world);
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::gravity() { return {0.0f, -9.81f}; }

}  // namespace tamrix
