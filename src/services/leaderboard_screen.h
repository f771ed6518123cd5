#pragma once
// LeaderboardScreen: the leaderboard window the game draws, with three tabs. "Mine" is the
// local games service's board (the best scores with the dates they were reached, the
// current standing marked); "Today" and "All time" are the shared server's boards (the
// day's daily and classic of all time: ranks, names, scores, a mark on verified entries,
// and the player's own entry with its neighbours when it is below the top shown). A shared
// tab shows a loading line until its answer, the server's one-line state when it is
// offline, and says calmly that it needs a server when none is configured. It opens when
// the local service is asked to show a leaderboard and closes the service's screen with
// its close button; with another games service installed (which draws its own) it shows
// nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/signal.h"

namespace tamrix {

class Image;
class SceneObject;
class Text;
class TextField;
struct SharedBoard;
struct SharedEntry;

class LeaderboardScreen : public ComponentOf<LeaderboardScreen> {
 public:
  enum class Tab { Mine, Today, AllTime };
  static constexpr int kTabCount = 3;
  static constexpr const char* kLoadingLine = "Loading\u2026";
  static constexpr const char* kNeedsServerLine = "The shared boards need a leaderboard server";
  static constexpr const char* kEmptyShared = "No scores on this board yet.";
  static constexpr const char* kSavingName = "Saving your name\u2026";
  static constexpr const char* kNameRefused = "That name was not taken";
  static constexpr std::size_t kShownNameLetters = 14;  // longer names end in "…"
  static constexpr double kOfflineRetrySeconds = 5;     // an offline tab asks again this often

  struct Row {
    Ref<SceneObject> root;
    Ref<Text> rank;
    Ref<Text> score;
    Ref<Text> date;          // the date on Mine, the player's name on a shared board
    Ref<Image> mark;         // the current standing on Mine, the player's own entry on a shared board
    Ref<Text> verified;      // shown on an entry the server replayed
    Ref<SceneObject> watch;  // shown when the game behind the entry can be watched
  };
  struct TabControl {
    Ref<SceneObject> root;
    Ref<Image> background;  // the chosen tab stands out
    Ref<Text> label;
  };

  Ref<SceneObject> window;
  std::vector<Row> rows;
  std::vector<TabControl> tabs;  // Mine, Today, All time
  SpritePtr chosenTabArt, otherTabArt;
  Color chosenTabText{0, 0, 0, 1}, otherTabText{1, 1, 1, 1};
  Ref<Text> emptyText;   // shown while no score is on the board
  Ref<Text> stateText;   // loading, offline, the player's own rank
  Ref<Text> playerText;  // who the player is on Mine
  // On a shared board: the player's display name, edited in place, and the player's id.
  Ref<TextField> nameField;
  Ref<Text> playerIdText;
  // Plays a replay's text (connected by the scene: the game watches it).
  Signal<const std::string&> watchReplay;  // the replay text

  void lateUpdate() override;
  void remap(const CloneMap& map) override;
  void OnCloseButtonClick();
  // The watch control of row `row`: the game behind that entry.
  void OnWatchClick(int row);
  void ShowTab(Tab tab);
  // The name field's Enter: asks the server for the new name; a refusal shows its reason.
  void OnNameSubmitted(const std::string& name);
  Tab shownTab() const { return tab_; }

  // "23 Dec 2026" on the local calendar; "-" for an unknown time (0).
  static std::string FormatDate(double epochSeconds);
  // "offline, will send N results later"; without anything waiting, "offline".
  static std::string OfflineLine(int pendingResults);
  // A name cut to kShownNameLetters letters (whole UTF-8 letters), "…" after a cut one.
  static std::string ShownName(const std::string& name);

 private:
  void fillMine(const std::string& leaderboardId);
  void askBoard();
  void followServer();
  void fillShared(const SharedBoard& board);
  void showRow(std::size_t i, const SharedEntry& e);
  void showTabs();
  void hideRowsFrom(std::size_t first);
  void setState(const std::string& line);
  void showPlayer();

  Tab tab_ = Tab::Mine;
  std::uint64_t request_ = 0;  // answers to an older request are dropped
  int shownPending_ = -1;      // the count the offline line was made with
  bool offline_ = false;
  int lastPending_ = 0;                    // results waiting when the shared tab last looked
  double retryAt_ = 0;                     // when an offline tab asks again (unscaled time)
  bool waiting_ = false;                   // the shown tab's board is asked for and not answered yet
  std::vector<std::int64_t> shownScores_;  // Mine: the score behind each row
  std::vector<std::uint64_t> shownRuns_;   // shared: the run behind each row
};

}  // namespace tamrix
