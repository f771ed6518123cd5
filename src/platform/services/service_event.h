#pragma once
// ServiceEvent: the subscriber list of one service event (an ad closed, a reward earned).
// Subscribers run in subscription order; one may unsubscribe or subscribe others while
// the event fires, which takes effect from the next firing.
#include <functional>
#include <utility>
#include <vector>

namespace tamrix {

template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int subscribe(Handler h) {
    handlers_.push_back({++lastId_, std::move(h)});
    return lastId_;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }

  void fire(Args... args) const {
    const auto snapshot = handlers_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace tamrix
