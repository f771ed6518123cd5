/*
 * Keeps each announced line in a short history, then hands it to the installed provider's speak().
 * The provider lives in a function-local static slot.
 */
#include "platform/services/announcer.h"

#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {

ServiceSlot<Announcer, Announcer>& slot() {
  static ServiceSlot<Announcer, Announcer> s;
  return s;
}

}  // namespace

void Announcer::announce(const std::string& text) {
  if (text.empty()) return;
  recent_.push_back(text);
  while (recent_.size() > kKeptLines) recent_.pop_front();
  // The history is updated first, so speak() already finds the line in recent().
  speak(text);
}

Announcer& Services::announcer() { return slot().get(); }

void setAnnouncer(std::unique_ptr<Announcer> announcer) { slot().set(std::move(announcer)); }

}  // namespace tamrix
