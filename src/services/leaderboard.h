#pragma once
// Leaderboard: signs the player in to the games service (Services::games()), reports scores
// to one leaderboard and opens the leaderboard screen. One object for the whole run: it
// survives scene loads, and a copy that a later scene load creates destroys itself.
//
// "scoreBest" is stored by the game over whether or not its report got through, so the
// stored best is reported again after every successful sign-in (the board keeps the
// maximum): a report that failed is not lost.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

struct GPGSIds {
  static constexpr const char* leaderboard_rank = "tamrix_leaderboard_rank";
};

class Leaderboard : public ComponentOf<Leaderboard, SceneSingleton<Leaderboard>> {
 public:
  static constexpr const char* kShownLogLine = "Displaying Leaderboard";

  std::string googlePlayLeaderboardID;
  std::string gameCenterLeaderboardID;  // a second service's id; nothing reads it
  std::string leaderboardIdToUse;
  bool isLogged = false;

  void awake() override;

  void initialize();
  void signIn();
  void reportScore(std::int64_t score);
  void showLeaderboard();

 private:
  // The shared completion callbacks, made once.
  std::function<void(bool)> signedIn_;
  std::function<void(bool)> reported_ = [](bool) {};  // failures are ignored
};

}  // namespace tamrix
