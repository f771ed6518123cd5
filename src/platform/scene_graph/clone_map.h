#pragma once
// While cloning: which original object or component became which copy.
// A component's remap() points its references at the copies when they were inside
// the cloned hierarchy; references outside keep their target. A remap() names its
// fields once: map.remap(a, b, c), and map.remapEach(rows, &Row::x, &Row::y) for the
// fields of every element of a list.
#include <unordered_map>
#include <vector>

#include "platform/scene_graph/ref.h"

namespace tamrix {

class CloneMap {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  // Each field a Ref<T> or a list of them.
  template <class... Fields>
  void remap(Fields&... fields) const {
    (remapOne(fields), ...);
  }
  template <class Items, class... Members>
  void remapEach(Items& items, Members... members) const {
    for (auto& item : items) remap((item.*members)...);
  }

 private:
  template <class T>
  void remapOne(Ref<T>& ref) const {
    if (Object* copy = find(ref.raw())) ref = static_cast<T*>(copy);
  }
  template <class T>
  void remapOne(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) remapOne(r);
  }

  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace tamrix
