// Each of these *_run_reset.cpp files puts one game folder's run-wide values back for every
// harness. Linked as objects into the executables of that folder's tests and those above, so
// the registration runs wherever the folder is linked, and nowhere below it.
#include "session/session.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

const bool registered = HeadlessEngine::addRunWideReset({.beforeEngine = [] { Session::reset(); }});

}  // namespace
}  // namespace tamrix::test
