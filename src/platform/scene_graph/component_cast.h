#pragma once
// componentCast<T>(c): dynamic_cast<T*> for components, resolved once per concrete type.
// Lookups by type run for every component of every object each frame (finding cameras,
// canvases, widgets), and a failing dynamic_cast compares type names along the hierarchy.
// Here each T keeps a small table from a component's concrete type to where its T part
// sits (or that it has none); a miss in the table falls back to dynamic_cast and fills it.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene_graph/component.h"

namespace tamrix {

namespace detail {
struct CastSlot {
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = 0;  // from the Component part to the T part
  bool is = false;
};
}  // namespace detail

template <class T>
T* componentCast(const Component* c) {
  using Plain = std::remove_const_t<T>;
  static detail::CastSlot table[32];
  if (!c) return nullptr;
  auto* base = const_cast<Component*>(c);
  const std::type_info& type = typeid(*base);
  detail::CastSlot& slot = table[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 31];
  if (slot.type != &type) {
    Plain* t = dynamic_cast<Plain*>(base);
    slot.type = &type;
    slot.is = t != nullptr;
    slot.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(base) : 0;
    return t;
  }
  return slot.is ? reinterpret_cast<Plain*>(reinterpret_cast<char*>(base) + slot.offset) : nullptr;
}

}  // namespace tamrix
