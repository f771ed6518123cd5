#pragma once
// ServiceSlot: the one provider of a service for the process. It starts empty and makes
// its local provider on first use, so every screen works offline; a platform layer or a
// test replaces it.
#include <memory>

namespace tamrix {

template <class Service, class LocalProvider>
class ServiceSlot {
 public:
  Service& get() {
    if (!provider_) provider_ = std::make_unique<LocalProvider>();
    return *provider_;
  }
  void set(std::unique_ptr<Service> provider) { provider_ = std::move(provider); }
  // A fresh local provider in the slot, for tests to steer.
  LocalProvider& installLocal() {
    auto p = std::make_unique<LocalProvider>();
    LocalProvider& ref = *p;
    provider_ = std::move(p);
    return ref;
  }

 private:
  std::unique_ptr<Service> provider_;
};

}  // namespace tamrix
