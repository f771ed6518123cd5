// No advertisement left over from an earlier harness (see session_run_reset.cpp).
#include "services/ad_mob_manager.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

const bool registered = HeadlessEngine::addRunWideReset({.beforeEngine = [] { CAdMobManager::DestroyAllAds(); }});

}  // namespace
}  // namespace tamrix::test
