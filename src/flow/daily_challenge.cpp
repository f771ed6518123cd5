// DailyChallenge. Sections: the record · the stored record · the daily game.
#include "flow/daily_challenge.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "flow/game_state_serializer.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "rules/calendar_date.h"
#include "rules/deal.h"
#include "rules/piece_set.h"
#include "rules/replay.h"

namespace tamrix {
namespace {

// Accepts plain non-negative decimals only. Nine digits at most always fit a 32-bit int, and the
// end check refuses trailing text, so "12x", "-5" and an empty string all fail.
bool parseInt(std::string_view t, int& out) {
  if (t.empty() || t.size() > 9) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size() && out >= 0;
}

// "YYYY-MM-DD:score:best"
std::optional<DailyResult> parseEntry(std::string_view e) {
  const std::size_t a = e.find(':');
  // With no first colon, b takes npos from a, so the one test below covers either colon missing. A
  // third colon stays in the last part and makes parseInt refuse it.
  const std::size_t b = a == std::string_view::npos ? a : e.find(':', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  DailyResult r;
  r.date = std::string(e.substr(0, a));
  if (!isCalendarDate(r.date) || !parseInt(e.substr(a + 1, b - a - 1), r.score) || !parseInt(e.substr(b + 1), r.best))
    return std::nullopt;
  // Keeps best at or above score: an entry ending ":50:30" is read with best 50.
  r.best = std::max(r.best, r.score);
  return r;
}

}  // namespace

// --- the record -----------------------------------------------------------------------------

DailyRecord DailyRecord::decode(std::string_view results, std::string_view rankedThrough, int bestStreak,
                                int earlierRun) {
  DailyRecord r;
  std::size_t from = 0;
  // The <= lets a trailing comma produce one last empty entry, which fails to parse and marks the
  // record damaged. Wholly empty text skips the loop, so a player with no results is not reported
  // as damaged.
  while (from <= results.size() && !results.empty()) {
    std::size_t sep = results.find(',', from);
    if (sep == std::string_view::npos) sep = results.size();
    if (auto e = parseEntry(results.substr(from, sep - from))) {
      r.days_.push_back(std::move(*e));
    } else {
      r.damaged_ = true;
    }
    from = sep + 1;
  }
  // Fixed-width YYYY-MM-DD text sorts in calendar order, so dates are compared as strings here and
  // in the methods below. Sorting must come first, because std::unique only removes neighbours.
  std::sort(r.days_.begin(), r.days_.end(), [](const auto& x, const auto& y) { return x.date < y.date; });
  const auto dup = std::unique(r.days_.begin(), r.days_.end(),
                               [](const auto& x, const auto& y) { return x.date == y.date; });
  if (dup != r.days_.end()) r.damaged_ = true;
  r.days_.erase(dup, r.days_.end());
  // The list is ascending, so cutting from the front keeps the newest kMaxDays.
  if (r.days_.size() > kMaxDays) r.days_.erase(r.days_.begin(), r.days_.end() - kMaxDays);
  if (isCalendarDate(rankedThrough)) {
    r.rankedThrough_ = std::string(rankedThrough);
  } else if (!rankedThrough.empty()) {
    r.damaged_ = true;
  }
  // The latest day played was begun, whatever the other key says.
  if (!r.days_.empty() && r.days_.back().date > r.rankedThrough_) r.rankedThrough_ = r.days_.back().date;
  r.bestStreak_ = std::max(0, bestStreak);
  // The earlier run extends the oldest day kept, so it means nothing without one.
  r.earlierRun_ = r.days_.empty() ? 0 : std::max(0, earlierRun);
  return r;
}

std::string DailyRecord::encodeResults() const {
  std::string out;
  for (const DailyResult& d : days_) {
    if (!out.empty()) out += ',';
    out += d.date + ':' + std::to_string(d.score) + ':' + std::to_string(d.best);
  }
  return out;
}

bool DailyRecord::mayRank(std::string_view today) const { return rankedThrough_.empty() || today > rankedThrough_; }

void DailyRecord::beginRanked(std::string_view date) {
  if (date > rankedThrough_) rankedThrough_ = std::string(date);
}

// Inserts the day in date order, then trims the list to kMaxDays. A date that already has a result
// returns at once, so its score stays as first recorded.
void DailyRecord::finishRanked(std::string_view date, int score) {
  if (resultOf(date)) return;
  beginRanked(date);
  const auto at = std::lower_bound(days_.begin(), days_.end(), date,
                                   [](const auto& d, std::string_view v) { return d.date < v; });
  days_.insert(at, DailyResult{std::string(date), score, score});
  // Before the oldest days go: a run longer than the list still counts as the best.
  bestStreak_ = bestStreak();
  if (days_.size() <= kMaxDays) return;
  const std::size_t drop = days_.size() - kMaxDays;
  // The run leading up to the new oldest day must be counted before the erase, while the old
  // earlierRun_ still applies. Going from 401 days to 400, drop is 1; if the two oldest days are
  // consecutive and earlierRun_ was 5, runEndingAt(0) gives 6. A gap between them resets it to 0.
  const bool joined = dayNumber(days_[drop - 1].date) + 1 == dayNumber(days_[drop].date);
  earlierRun_ = joined ? runEndingAt(drop - 1) : 0;
  days_.erase(days_.begin(), days_.begin() + static_cast<std::ptrdiff_t>(drop));
}

void DailyRecord::finishPractice(std::string_view date, int score) {
  for (DailyResult& d : days_)
    if (d.date == date) d.best = std::max(d.best, score);
}

// Walks back from index while each date is one day after the one before; day numbers make this
// work across month ends. Reaching the oldest day adds the run that left the list: three
// consecutive days with earlierRun_ 4 give 7. The index must be valid, so callers check for an
// empty list first.
int DailyRecord::runEndingAt(std::size_t index) const {
  int run = 1;
  while (index > 0 && dayNumber(days_[index - 1].date) + 1 == dayNumber(days_[index].date)) {
    ++run;
    --index;
  }
  return index == 0 ? run + earlierRun_ : run;
}

int DailyRecord::currentStreak(std::string_view today) const {
  if (days_.empty()) return 0;
  // A latest day of yesterday still counts, since today can yet be played. Last played on the
  // 10th, the streak holds on the 11th (10 < 10 is false) and is 0 on the 12th (10 < 11).
  if (dayNumber(days_.back().date) < dayNumber(today) - 1) return 0;
  return runEndingAt(days_.size() - 1);
}

// One forward pass that counts runs as runEndingAt does, starting from the stored best because a
// longer run may have left the list.
int DailyRecord::bestStreak() const {
  int best = bestStreak_, run = 0;
  for (std::size_t i = 0; i < days_.size(); ++i) {
    run = i == 0 ? 1 + earlierRun_ : dayNumber(days_[i - 1].date) + 1 == dayNumber(days_[i].date) ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

const DailyResult* DailyRecord::resultOf(std::string_view date) const {
  for (const DailyResult& d : days_)
    if (d.date == date) return &d;
  return nullptr;
}

// --- the stored record ----------------------------------------------------------------------

std::string DailyChallenge::today() { return utcDateOf(Time::wallClock()); }

std::int64_t DailyChallenge::secondsToNextDaily() { return secondsToNextUtcMidnight(Time::wallClock()); }

DailyRecord DailyChallenge::load() {
  const std::string results = Settings::get(resultsPrefString, "");
  DailyRecord r = DailyRecord::decode(results, Settings::get(rankedThroughPrefString, ""),
                                      Settings::get(bestStreakPrefString, 0), Settings::get(earlierRunPrefString, 0));
  // The raw text must be copied aside before store() overwrites it. Storing the repaired record at
  // once also means the next load parses in full and does not replace the copy with the reduced
  // text.
  if (r.damaged()) {
    // Kept as it was, once; what could be read goes on.
    logLine("daily: the stored daily results are damaged; set aside under " + resultsSetAsidePrefString);
    Settings::set(resultsSetAsidePrefString, results);
    store(r);
  }
  return r;
}

void DailyChallenge::store(const DailyRecord& record) {
  Settings::set(resultsPrefString, record.encodeResults());
  Settings::set(rankedThroughPrefString, record.rankedThrough());
  // Writes the recomputed best, not the loaded field, so a longer run found in the days is saved
  // too.
  Settings::set(bestStreakPrefString, record.bestStreak());
  Settings::set(earlierRunPrefString, record.earlierRun());
}

// --- the daily game -------------------------------------------------------------------------

std::optional<std::string> DailyChallenge::savedGameDate() {
  // A saved game without a valid date counts as no daily game, so callers get a usable date or
  // nothing.
  if (!GameStateSerializer::HasToResumeGameState(GameStateSerializer::dailyKeys)) return std::nullopt;
  std::string date = Settings::get(gameDatePrefString, "");
  if (!isCalendarDate(date)) return std::nullopt;
  return date;
}

int DailyChallenge::savedGameScore() { return Settings::get(GameStateSerializer::dailyKeys.score, 0); }

bool DailyChallenge::savedGameRanked() { return Settings::get(gameRankedPrefString, 0) != 0; }

DailyToday DailyChallenge::todayState() {
  const std::string day = today();
  // Checked before the results, so a saved game of today shows as in progress even if the day
  // already has a result. An empty optional never equals the day.
  if (savedGameDate() == day) return DailyToday::inProgress;
  // Only the stored text is looked at here: the menu asks every frame.
  const std::string results = Settings::get(resultsPrefString, "");
  // In the stored format a date is followed by a colon only at the start of an entry, so a plain
  // text search finds the day without decoding the list.
  return results.find(day + ':') != std::string::npos ? DailyToday::finished : DailyToday::notPlayed;
}

// Loads, changes and stores the record in one go, so a DailyRecord the caller loaded earlier is
// out of date afterwards. An invalid date changes nothing.
void DailyChallenge::finishGame(std::string_view date, bool ranked, int score, const std::string& replayText) {
  if (!isCalendarDate(date)) return;
  DailyRecord r = load();
  // A second ranked finish for a date is treated as practice, which keeps the first score and its
  // replay together. Practice on a date without a result adds no day.
  if (ranked && !r.resultOf(date)) {
    r.finishRanked(date, score);
    Settings::set(resultReplayPrefString, replayText);
  } else {
    r.finishPractice(date, score);
  }
  store(r);
}

std::vector<CalendarDay> dailyCalendar(const DailyRecord& record, std::string_view today) {
  std::vector<CalendarDay> out;
  const std::int64_t now = dayNumber(today);
  const std::string month(today.substr(0, 8));  // "YYYY-MM-"
  // Steps day by day until the "YYYY-MM-" prefix changes, so no month length is needed: 2024-02-29
  // is followed by 2024-03-01, which ends the loop. The argument must be a valid date.
  for (std::string date = month + "01"; date.compare(0, 8, month) == 0; date = addDays(date, 1)) {
    CalendarDay day;
    day.date = date;
    // Days before today: 0 is today, positive is past, negative is still to come.
    const std::int64_t back = now - dayNumber(date);
    if (const DailyResult* r = record.resultOf(date)) {
      day.state = CalendarDayState::played;
      day.score = r->score;
    } else {
      day.state = back == 0 ? CalendarDayState::today : back > 0 ? CalendarDayState::missed : CalendarDayState::future;
    }
    // Independent of the state, so played and missed days alike can be practised. On the 31st the
    // 1st is exactly 30 days back and still qualifies.
    day.practice = back >= 1 && back <= kPracticeDays;
    out.push_back(std::move(day));
  }
  return out;
}

std::string calendarDetail(const CalendarDay& day) {
  switch (day.state) {
    case CalendarDayState::played:
      return std::to_string(day.score);
    case CalendarDayState::today:
      return "today";
    case CalendarDayState::missed:
      return "-";
    case CalendarDayState::future:
      return {};
  }
  return {};
}

std::vector<std::string> dailyDeal(const PieceSet& set, std::string_view date, int count) {
  // The deal depends only on the set's weights and the date's seed. Each draw indexes the set's
  // templates, and a negative draw ends the list early, so the result may be shorter than count.
  Deal deal(set.weights(), dailySeed(date));
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    const int t = deal.next();
    if (t < 0) break;
    out.push_back(set.templates()[static_cast<std::size_t>(t)].name);
  }
  return out;
}

// Negative counts show as 00:00:00; 3661 gives 01:01:01, and 360000 gives 100:00:00 because the
// width is only a minimum.
std::string formatCountdown(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char out[32];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return out;
}

}  // namespace tamrix
