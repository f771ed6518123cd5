#pragma once
// Base of everything a Ref can point at: scene objects and components.
// The life token outlives its object while handles exist, so a handle can tell that
// its target is gone without touching freed memory.
#include <cstdint>

namespace tamrix {

struct LifeToken {
  std::uint32_t refs = 1;  // the object's own reference plus one per handle
  bool alive = true;
  static LifeToken* acquire(LifeToken* t) {
    if (t) ++t->refs;
    return t;
  }
  static void release(LifeToken* t) {
    if (t && --t->refs == 0) delete t;
  }
};

class Object {
 public:
  Object() : life_(new LifeToken) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(new LifeToken) {}
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Object() {
    life_->alive = false;
    LifeToken::release(life_);
  }
  bool alive() const { return life_->alive; }
  LifeToken* lifeToken() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  LifeToken* life_;
};

}  // namespace tamrix
