#pragma once
// The daily's screens: the window opened by the main menu's Daily button (today's date and
// state, the streak, the countdown to the next daily, play, share), the button's own state
// line, and the in-game tag that names a daily and marks its practice.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/daily_challenge.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "screens/gui_window.h"

namespace tamrix {

class Text;
class Image;
class SceneObject;

class DailyGUI : public ComponentOf<DailyGUI, SceneSingleton<DailyGUI, GUIWindow>> {
 public:
  static constexpr const char* kPlayLabel = "Play";
  static constexpr const char* kContinueLabel = "Continue";
  static constexpr const char* kPracticeLabel = "Practice";
  static constexpr const char* kCopiedNote = "Result copied: paste it anywhere";
  static constexpr const char* kNotCopiedNote = "Could not copy the result";

  Ref<Text> dateText;
  Ref<Text> stateText;
  Ref<Text> rankText;  // the ranked score's place on the local board, once there is one
  Ref<Text> streakText;
  Ref<Text> countdownText;
  Ref<Text> playButtonText;
  Ref<SceneObject> shareButton;  // shown once today's ranked attempt is over
  Ref<Text> noteText;

  void onEnable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  // Closes the window and plays: the daily in progress, today's ranked attempt, or practice.
  void OnPlayButtonClick();
  // Copies today's result as text to the clipboard; the note says whether it went.
  void OnShareButtonClick();
  // The text the share button copies ("" when today has no ranked result yet).
  static std::string ShareText();
  // "Rank N on your board": the place `score` takes among the local leaderboard's entries
  // (after every higher score, level with an equal one); "" without a local board.
  static std::string RankLine(int score);
  // "world rank N": the day's rank on the shared board once the server has said it; "".
  static std::string WorldRankLine(const std::string& date);

 private:
  void refresh();
  std::int64_t shownCountdown_ = -1;
};

// The calendar the daily window opens: the current UTC month's days, played (with the
// score), today, missed; a tap on one of the days before today (the last 30) plays its deal
// as practice.
class DailyCalendarGUI : public ComponentOf<DailyCalendarGUI, SceneSingleton<DailyCalendarGUI, GUIWindow>> {
 public:
  static constexpr const char* kRankedWaitsNote = "Finish the daily in progress first";

  struct Cell {
    Ref<SceneObject> object;  // hidden where the month has no day
    Ref<Image> background;
    Ref<Text> dayText;
    Ref<Text> detailText;
  };
  Ref<Text> monthText;
  std::vector<Cell> cells;  // 6 weeks of 7 days, Monday first
  Ref<Text> noteText;

  void onEnable() override;
  void update() override;
  void remap(const CloneMap& map) override;

  // The day shown in the cell, if any.
  const CalendarDay* dayAt(int cell) const;
  // A tap on a cell: a practice day closes the calendar and the daily window and plays it.
  void OnCellClick(int cell);

 private:
  void refresh();
  std::string shownToday_;
  std::vector<CalendarDay> days_;
  int firstCell_ = 0;  // the cell of the month's first day
};

// On the main menu's Daily button: today's state under its caption ("Not played",
// "In progress · 340", or the score and the streak with its flame: "5140 · 12").
class DailyButton : public ComponentOf<DailyButton> {
 public:
  static constexpr const char* kNotPlayed = "Not played";
  static constexpr const char* kInProgress = "In progress";

  Ref<Text> stateText;
  Ref<Image> flame;

  void lateUpdate() override;
  void remap(const CloneMap& map) override;
  // The line for today's state.
  static std::string StateLine();
};

// On the in-game display: "Daily <date>" during a daily ("· practice" when it is not the
// ranked attempt); during a ranked daily the tutorial and restart buttons are not offered.
class DailyTag : public ComponentOf<DailyTag> {
 public:
  static constexpr const char* kPracticeMark = " \u00B7 practice";
  // "Daily <date>", with the practice mark unless it is the date's ranked attempt.
  static std::string TagLine(const std::string& date, bool ranked);

  Ref<Text> tagText;
  Ref<SceneObject> tutorialButton;
  Ref<SceneObject> refreshButton;

  void lateUpdate() override;
  void remap(const CloneMap& map) override;
};

}  // namespace tamrix
