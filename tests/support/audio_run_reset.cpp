// The music's track is here, as after a desktop start (see session_run_reset.cpp).
#include "audio/background_music.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

const bool registered = HeadlessEngine::addRunWideReset({.afterEngine = [] { BackgroundMusic::trackArrived(); }});

}  // namespace
}  // namespace tamrix::test
