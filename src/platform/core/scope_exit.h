#pragma once
// ScopeExit: runs a function when the scope ends, however it ends. A frame task stopped
// between waits is destroyed at its wait, so a guard in its body still runs.
#include <utility>

namespace tamrix {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace tamrix
