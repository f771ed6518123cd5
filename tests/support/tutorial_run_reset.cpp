// No tutorial showing (see session_run_reset.cpp).
#include "support/headless_engine.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix::test {
namespace {

const bool registered = HeadlessEngine::addRunWideReset(
    {.beforeEngine = [] { TutorialManager::isShowingTutorial = false; }});

}  // namespace
}  // namespace tamrix::test
