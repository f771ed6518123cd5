/*
 * Holds the ad provider in one function-local slot, built on first use; access, replacement and
 * the local install all go through it and so share its state.
 */
#include "platform/services/ad_service.h"

#include "platform/services/local_ad_service.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {
ServiceSlot<AdService, LocalAdService>& slot() {
  static ServiceSlot<AdService, LocalAdService> s;
  return s;
}
}  // namespace

AdService& Services::ads() { return slot().get(); }

void setAdService(std::unique_ptr<AdService> service) { slot().set(std::move(service)); }

LocalAdService& installLocalAdService() { return slot().installLocal(); }

}  // namespace tamrix
