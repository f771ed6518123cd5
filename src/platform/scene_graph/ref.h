#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null as soon as the
// target is destroyed; dereferencing a dead handle asserts instead of touching freed memory.
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "platform/scene_graph/object.h"

namespace tamrix {

[[noreturn]] inline void deadRefAbort(const char* what) {
  std::fprintf(stderr, "tamrix: dereferenced a %s handle whose target was destroyed; check it first\n", what);
  std::abort();
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? LifeToken::acquire(p->lifeToken()) : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}
  Ref(const Ref& o) : ptr_(o.ptr_), life_(LifeToken::acquire(o.life_)) {}
  Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), life_(std::exchange(o.life_, nullptr)) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(ptr_, o.ptr_);
    std::swap(life_, o.life_);
    return *this;
  }
  ~Ref() { LifeToken::release(life_); }

  // The target, or nullptr once it is destroyed.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) deadRefAbort(ptr_ ? "dead" : "null");
    return *p;
  }
  // The address it was set to, alive or not (for identity checks and clone remapping).
  T* raw() const { return ptr_; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  LifeToken* life_ = nullptr;
};

}  // namespace tamrix
