#pragma once
// The daily challenge: one deal a UTC day for everyone, one ranked attempt a day, a streak.
//
//   DailyRecord     what the player has done, as plain data: the days whose ranked attempt
//                   finished (date, its score, the day's best with practice), the latest day
//                   whose ranked attempt began, the best streak. Streaks are counted from
//                   the stored dates, never kept as a running counter.
//   DailyChallenge  the record in the stored settings, today from the engine's clock, and
//                   the daily game in progress (its own saved-game keys, its date, whether
//                   it is the ranked attempt).
//
// A ranked attempt is offered only for a day after every day already begun, so moving the
// clock back never gives a day a second ranked attempt, nor an earlier day one at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/stored_keys.h"

namespace tamrix {

struct DailyResult {
  std::string date;  // YYYY-MM-DD
  int score = 0;     // the ranked attempt's
  int best = 0;      // the day's best, practice included
  friend bool operator==(const DailyResult&, const DailyResult&) = default;
};

class DailyRecord {
 public:
  static constexpr std::size_t kMaxDays = 400;

  // Reads the stored text; entries that do not parse are dropped and `damaged` says so.
  static DailyRecord decode(std::string_view results, std::string_view rankedThrough, int bestStreak,
                            int earlierRun = 0);
  std::string encodeResults() const;

  // Whether a new ranked attempt may begin on `today`.
  bool mayRank(std::string_view today) const;
  // The ranked attempt of `date` begins (a later date is never taken back).
  void beginRanked(std::string_view date);
  // The ranked attempt of `date` ended with `score`; only the first result of a date counts.
  void finishRanked(std::string_view date, int score);
  // A practice game of `date` ended: it may raise the day's best, never the ranked score.
  void finishPractice(std::string_view date, int score);

  // Days in a row up to the latest day played, while that is today or yesterday (or later
  // than today: a clock moved back does not end it); 0 once a day was missed.
  int currentStreak(std::string_view today) const;
  int bestStreak() const;
  const DailyResult* resultOf(std::string_view date) const;

  const std::vector<DailyResult>& days() const { return days_; }
  const std::string& rankedThrough() const { return rankedThrough_; }
  bool damaged() const { return damaged_; }
  // Days in a row just before the oldest day kept, when the list had to let them go.
  int earlierRun() const { return earlierRun_; }

 private:
  int runEndingAt(std::size_t index) const;

  std::vector<DailyResult> days_;  // ascending by date, unique
  std::string rankedThrough_;
  int bestStreak_ = 0;
  int earlierRun_ = 0;
  bool damaged_ = false;
};

// What the menu's Daily button tells about today.
enum class DailyToday { notPlayed, inProgress, finished };

class DailyChallenge {
 public:
  DailyChallenge() = delete;

  static inline const std::string resultsPrefString = StoredKeys::kDailyResults;
  static inline const std::string resultsSetAsidePrefString = StoredKeys::kDailyResultsSetAside;
  static inline const std::string rankedThroughPrefString = StoredKeys::kDailyRankedThrough;
  static inline const std::string bestStreakPrefString = StoredKeys::kDailyBestStreak;
  static inline const std::string earlierRunPrefString = StoredKeys::kDailyEarlierRun;
  static inline const std::string resultReplayPrefString = StoredKeys::kDailyResultReplay;
  static inline const std::string gameDatePrefString = StoredKeys::kDailyGameDate;
  static inline const std::string gameRankedPrefString = StoredKeys::kDailyGameRanked;
  static inline const std::string playingPrefString = StoredKeys::kDailyPlaying;

  // Today's UTC date and the seconds left until the next daily, from the engine's clock.
  static std::string today();
  static std::int64_t secondsToNextDaily();

  // The stored record; a damaged one is set aside (kept under its own key) with one log
  // line, and what could be read of it is kept.
  static DailyRecord load();
  static void store(const DailyRecord& record);

  // The daily game saved under the daily's own keys: its date and score, if one waits.
  static std::optional<std::string> savedGameDate();
  static int savedGameScore();
  static bool savedGameRanked();

  static DailyToday todayState();

  // A daily game ended (by the rules or given up): the ranked attempt records its day and
  // keeps its replay for sharing; practice may raise the day's best.
  static void finishGame(std::string_view date, bool ranked, int score, const std::string& replayText);
};

// A day on the calendar of the current UTC month.
enum class CalendarDayState { played, today, missed, future };
struct CalendarDay {
  std::string date;
  CalendarDayState state = CalendarDayState::future;  // today played shows as played
  int score = 0;                                      // the ranked score of a played day
  bool practice = false;                              // one of the days before today that may be played as practice
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};
constexpr int kPracticeDays = 30;
// The days of the month of `today`, the first of the month first.
std::vector<CalendarDay> dailyCalendar(const DailyRecord& record, std::string_view today);
// Under a day's number: its score, "today", "-" for a day missed, nothing for a day to come.
std::string calendarDetail(const CalendarDay& day);

class PieceSet;
// The first `count` pieces the daily of `date` deals, by template name: the first three are
// its opening offer, each refill takes the next.
std::vector<std::string> dailyDeal(const PieceSet& set, std::string_view date, int count);

// "HH:MM:SS" for a count of seconds (hours not bounded).
std::string formatCountdown(std::int64_t seconds);

}  // namespace tamrix
