// The game's run-wide values, reset by every harness of the game's tests. Linked as an object
// into each of those executables, so this registration always runs; the engine's own tests
// link none of the game.
#include "audio/background_music.h"
#include "board/block_sprites.h"
#include "services/ad_mob_manager.h"
#include "session/session.h"
#include "support/headless_engine.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix::test {
namespace {

const bool registered = [] {
  HeadlessEngine::runWideResets().push_back({
      [] {
        Session::reset();
        TutorialManager::isShowingTutorial = false;
        CAdMobManager::DestroyAllAds();
      },
      [] {
        // The skin and whether its art and the music are here are run-wide, like the session.
        BlockSkins::otherSkinsArrived();
        BackgroundMusic::trackArrived();
        BlockSkins::use(BlockSkins::kDefault);
      },
  });
  return true;
}();

}  // namespace
}  // namespace tamrix::test
