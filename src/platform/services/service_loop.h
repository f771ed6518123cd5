#pragma once
// ServiceLoop: hands service results (ad loads, sign-in, popup answers) back on the frame
// loop. A posted callback runs in a later frame's update phase, never inside the call
// that posted it and never on another thread, once `delay` unscaled seconds have passed
// (pausing the game does not hold up an ad closing).
//
// It lives on a hidden root object, "[ServiceLoop]", kept across scene loads, so pending
// answers survive a reload and die with the engine. Without a running engine, or while
// that object is being destroyed (engine teardown), a post is dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene_graph/component.h"

namespace tamrix {

class ServiceLoop final : public ComponentOf<ServiceLoop> {
 public:
  static void post(std::function<void()> fn, double delay = 0);
  // Callbacks still waiting in the running engine.
  static std::size_t pending();

  void update() override;
  void onDestroy() override;
  ~ServiceLoop() override;

 private:
  struct Item {
    std::function<void()> fn;
    double due;           // unscaled engine time
    std::uint64_t frame;  // posted in this frame: runs in a later one
    std::uint64_t order;
  };
  static ServiceLoop* forCurrentEngine(bool create);
  std::vector<Item> queue_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace tamrix
