#include "platform/services/ad_service.h"

#include "platform/services/local_ad_service.h"

namespace tamrix {
namespace {
std::unique_ptr<AdService>& slot() {
  static std::unique_ptr<AdService> s;
  return s;
}
}  // namespace

AdService& ads() {
  if (!slot()) slot() = std::make_unique<LocalAdService>();
  return *slot();
}

void setAdService(std::unique_ptr<AdService> service) { slot() = std::move(service); }

LocalAdService& installLocalAdService() {
  auto s = std::make_unique<LocalAdService>();
  LocalAdService& ref = *s;
  setAdService(std::move(s));
  return ref;
}

}  // namespace tamrix
