#include "services/leaderboard.h"

#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "session/stored_keys.h"

namespace tamrix {

void Leaderboard::awake() {
  // Kept across scene loads: the first one stays the instance, a later one goes at once.
  if (instance && instance.get() != this) {
    destroy(sceneObject());
    return;
  }
  dontDestroyOnLoad(sceneObject());
  instance = this;
  initialize();
  signIn();
}

void Leaderboard::initialize() {
  Services::games().activate();
  leaderboardIdToUse = googlePlayLeaderboardID;
}

void Leaderboard::signIn() {
  if (!signedIn_) {
    // Answers come on the frame loop; the object may be gone by then.
    signedIn_ = [self = Ref<Leaderboard>(this)](bool ok) {
      Leaderboard* board = self.get();
      if (!board) return;
      board->isLogged = ok;
      if (ok) board->reportScore(Settings::get(StoredKeys::kScoreBest, 0));
    };
  }
  Services::games().authenticate(signedIn_);
}

void Leaderboard::reportScore(std::int64_t score) {
  Services::games().reportScore(leaderboardIdToUse, score, reported_);
}

void Leaderboard::showLeaderboard() {
  Services::games().showLeaderboard(leaderboardIdToUse);
  logLine(kShownLogLine);
}

}  // namespace tamrix
