#pragma once
// UiEvent: a list of argument-less listeners (a button's onClick).
#include <functional>
#include <vector>

namespace tamrix {

class UiEvent {
 public:
  void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Calls every listener in order; a listener may add, clear or destroy the owner.
  void invoke() const {
    const auto copy = listeners_;
    for (const auto& f : copy)
      if (f) f();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace tamrix
