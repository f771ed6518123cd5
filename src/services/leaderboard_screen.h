#pragma once
// LeaderboardScreen: the local games service's leaderboard screen, drawn by the game: the
// best scores with the dates they were reached, the player's current standing marked, and
// a close control. It opens when the service is asked to show a leaderboard and closes the
// service's screen with its close button. With another games service installed (which
// draws its own) it shows nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class Image;
class SceneObject;
class Text;

class LeaderboardScreen : public ComponentOf<LeaderboardScreen> {
 public:
  struct Row {
    Ref<SceneObject> root;
    Ref<Text> rank;
    Ref<Text> score;
    Ref<Text> date;
    Ref<Image> mark;  // shown on the current standing
    Ref<SceneObject> watch;  // shown when the game behind the entry is kept
  };

  Ref<SceneObject> window;
  std::vector<Row> rows;
  Ref<Text> emptyText;  // shown while no score is on the board
  // Plays a kept replay (connected by the scene: the game watches it).
  std::function<void(const std::string& replayText)> watchReplay;

  void lateUpdate() override;
  void remap(const CloneMap& map) override;
  void OnCloseButtonClick();
  // The watch control of row `row`: the kept game behind that entry.
  void OnWatchClick(int row);

  // "23 Dec 2026" on the local calendar; "-" for an unknown time (0).
  static std::string FormatDate(double epochSeconds);

 private:
  void fill(const std::string& leaderboardId);
  std::vector<std::int64_t> shownScores_;
};

}  // namespace tamrix
