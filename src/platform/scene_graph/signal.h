#pragma once
// Signal<Args...>: the one way an object tells others that something happened. A listener
// connects a function, optionally with an owner (a scene object or component): that
// connection ends when its owner is destroyed, so a listener that is gone hears nothing.
// A signal with no connection does nothing when emitted. Connections run in the order
// made; one made or ended while the signal emits counts from the next emit. A copy of a
// signal (a cloned component) keeps its connections, as a copied function field did.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene_graph/object.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  // For as long as the signal lives.
  void connect(Slot f) { add({Ref<Object>(), false, std::move(f)}); }
  // Until `owner` is destroyed.
  void connect(Object& owner, Slot f) { add({Ref<Object>(&owner), true, std::move(f)}); }
  void disconnectAll() { connections_.clear(); }
  // Some connection is still live.
  bool connected() const {
    for (const Connection& c : connections_)
      if (c.live()) return true;
    return false;
  }

  void emit(Args... args) const {
    // A copy: a listener may connect, disconnect or destroy an owner while this runs.
    const std::vector<Connection> now = connections_;
    for (const Connection& c : now)
      if (c.live()) c.slot(args...);
  }

 private:
  struct Connection {
    Ref<Object> owner;
    bool owned = false;
    Slot slot;
    bool live() const { return slot && (!owned || owner); }
  };

  void add(Connection c) {
    std::erase_if(connections_, [](const Connection& k) { return !k.live(); });
    connections_.push_back(std::move(c));
  }

  std::vector<Connection> connections_;
};

}  // namespace tamrix
