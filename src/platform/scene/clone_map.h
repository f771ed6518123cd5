#pragma once
// While cloning: which original object or component became which copy.
// A component's remap() points its references at the copies when they were inside
// the cloned hierarchy; references outside keep their target.
#include <unordered_map>
#include <vector>

#include "platform/scene/ref.h"

namespace tamrix {

class CloneMap {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  template <class T>
  void remap(Ref<T>& ref) const {
    if (Object* copy = find(ref.raw())) ref = static_cast<T*>(copy);
  }
  template <class T>
  void remap(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) remap(r);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace tamrix
