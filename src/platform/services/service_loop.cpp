/*
 * Keeps one queue of callbacks per engine, in a component that post() creates on first use and
 * finds again through a process-wide table of slots. update() takes out what is due and runs it.
 * Teardown has two steps: onDestroy() marks the slot closing and empties the queue, then the
 * destructor removes the slot. Nothing here locks, so calls belong on the engine's thread.
 */
#include "platform/services/service_loop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {
namespace {

struct Slot {
  Engine* engine;
  ServiceLoop* loop;
  bool closing;  // its object is being destroyed (engine teardown): posts are dropped
};

std::vector<Slot>& slots() {
  static std::vector<Slot> s;
  return s;
}

}  // namespace

ServiceLoop* ServiceLoop::forCurrentEngine(bool create) {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  auto& all = slots();
  // A closing slot ends the search with null even when `create` is set, so a post during teardown
  // cannot build a second loop object.
  for (Slot& s : all)
    if (s.engine == e) return s.closing ? nullptr : s.loop;
  if (!create) return nullptr;
  SceneObject& o = e->scene().createObject("[ServiceLoop]");
  dontDestroyOnLoad(o);
  ServiceLoop& loop = o.addComponent<ServiceLoop>();
  all.push_back({e, &loop, false});
  return &loop;
}

void ServiceLoop::post(std::function<void()> fn, double delay) {
  ServiceLoop* loop = forCurrentEngine(true);
  if (!loop || !fn) return;
  Engine& e = Engine::current();
  loop->queue_.push_back(
      {std::move(fn), e.time().unscaledTime() + std::max(delay, 0.0), e.time().frameCount(), loop->nextOrder_++});
}

std::size_t ServiceLoop::pending() {
  ServiceLoop* loop = forCurrentEngine(false);
  return loop ? loop->queue_.size() : 0;
}

void ServiceLoop::update() {
  Engine& e = Engine::current();
  const double now = e.time().unscaledTime() + 1e-9;  // summed frame times land a hair short
  const std::uint64_t frame = e.time().frameCount();
  // Take the due ones out first: a callback may post more, or destroy this object.
  std::vector<Item> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->due <= now && it->frame < frame) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest due time first, whatever the posting order: a 0.5 s delay posted at 10.0 is due at
  // 10.5 and runs after a 0.2 s one posted at 10.1. Equal times keep posting order.
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& item : due) item.fn();
}

void ServiceLoop::onDestroy() {
  for (Slot& s : slots())
    if (s.loop == this) s.closing = true;
  queue_.clear();
}

ServiceLoop::~ServiceLoop() {
  // A slot left behind would give a dangling loop to a later engine at the same address.
  std::erase_if(slots(), [this](const Slot& s) { return s.loop == this; });
}

}  // namespace tamrix
