/*
 * Reads and replaces the clipboard provider through one slot, a function-local static built by
 * whichever of the two functions runs first.
 */
#include "platform/services/clipboard.h"

#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {

ServiceSlot<Clipboard, MemoryClipboard>& slot() {
  static ServiceSlot<Clipboard, MemoryClipboard> s;
  return s;
}

}  // namespace

Clipboard& Services::clipboard() { return slot().get(); }

void setClipboard(std::unique_ptr<Clipboard> clipboard) { slot().set(std::move(clipboard)); }

}  // namespace tamrix
