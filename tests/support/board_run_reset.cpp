// The block skin is run-wide, like the session: every skin's art here and the default one in
// use (see session_run_reset.cpp).
#include "board/block_sprites.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

const bool registered = HeadlessEngine::addRunWideReset({.afterEngine = [] {
  BlockSkins::otherSkinsArrived();
  BlockSkins::use(BlockSkins::kDefault);
}});

}  // namespace
}  // namespace tamrix::test
