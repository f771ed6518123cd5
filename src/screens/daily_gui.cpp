// The daily's screens. Sections: the daily window · the calendar · the menu's Daily button ·
// the in-game tag.
#include "screens/daily_gui.h"

#include "flow/daily_challenge.h"
#include "flow/daily_share.h"
#include "flow/game_state_serializer.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/clipboard.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/settings/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rules/calendar_date.h"
#include "rules/replay.h"
#include "services/leaderboard.h"
#include "session/palette.h"

namespace tamrix {
namespace {

// Writes only on a change, so the callers that run every frame leave an unchanged text alone. An
// unset reference is skipped.
void setText(const Ref<Text>& t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

}  // namespace

// --- the daily window -------------------------------------------------------------------------

void DailyGUI::remap(const CloneMap& map) {
  GUIWindow::remap(map);
  map.remap(dateText, stateText, rankText, streakText, countdownText, playButtonText, shareButton, noteText);
}

void DailyGUI::onEnable() {
  // Only a new showing clears the note. refresh() leaves it, so the word on the copy stays
  // readable while the countdown goes on.
  setText(noteText, "");
  shownCountdown_ = -1;
  refresh();
}

void DailyGUI::update() {
  // Once a second is enough: the countdown is the fastest thing here, and midnight turns
  // the whole window to the new day.
  if (DailyChallenge::secondsToNextDaily() != shownCountdown_) refresh();
}

// Reads everything afresh from DailyChallenge and keeps only the countdown, which update()
// compares to decide when to come back here. A world rank that arrives late therefore shows up at
// the next tick.
void DailyGUI::refresh() {
  shownCountdown_ = DailyChallenge::secondsToNextDaily();
  const std::string today = DailyChallenge::today();
  const DailyRecord record = DailyChallenge::load();
  const DailyResult* result = record.resultOf(today);
  const auto saved = DailyChallenge::savedGameDate();
  setText(dateText, today);
  std::string state;
  std::string play = kPlayLabel;
  // The order of the cases matters. A saved game comes first even when today has a result, so an
  // unfinished practice is still offered as Continue. A game saved for another day carries its
  // date in brackets, as midnight may have passed since.
  if (saved) {
    state = (*saved == today ? std::string("In progress") : "In progress (" + *saved + ")") + " \u00B7 " +
            std::to_string(DailyChallenge::savedGameScore());
    play = kContinueLabel;
  } else if (result) {
    state = "Score " + std::to_string(result->score) + " \u00B7 day's best " + std::to_string(result->best);
    play = kPracticeLabel;
  } else if (!record.mayRank(today)) {
    state = "Practice only: a later day was played";
    play = kPracticeLabel;
  } else {
    state = "One ranked attempt today";
  }
  setText(stateText, state);
  // The local place is worked out for the result's score, not for the day's best. Either part may
  // be empty, so the separator goes in only between two.
  std::string rank = result ? RankLine(result->score) : "";
  if (const std::string world = result ? WorldRankLine(today) : ""; !world.empty())
    rank += (rank.empty() ? "" : " \u00B7 ") + world;
  setText(rankText, rank);
  setText(playButtonText, play);
  setText(streakText, "Streak " + std::to_string(record.currentStreak(today)) + " \u00B7 best " +
                          std::to_string(record.bestStreak()));
  setText(countdownText, "Next daily in " + formatCountdown(shownCountdown_));
  if (shareButton && shareButton->activeSelf() != (result != nullptr)) shareButton->setActive(result != nullptr);
}

void DailyGUI::OnPlayButtonClick() {
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  // A second press of the same tap, or one while a game already runs, starts nothing.
  if (!manager || manager->gameState != TamrixGameManager::GameState::menu) return;
  // The label on the button is only text: the manager gets no argument and picks the game to play
  // by itself.
  sceneObject().setActive(false);
  manager->OnDailyFromMenu();
}

std::string DailyGUI::ShareText() {
  const std::string today = DailyChallenge::today();
  const DailyRecord record = DailyChallenge::load();
  if (!record.resultOf(today)) return {};
  const ReplayDecode decoded = decodeReplay(Settings::get(DailyChallenge::resultReplayPrefString, ""));
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  Replay replay;
  // A stored replay counts only if it decodes and its date is today's. One left from an earlier
  // day would otherwise be shared as today's game.
  if (decoded.ok && decoded.replay.mode.date == today) {
    replay = decoded.replay;
  } else {
    // No replay kept for the day (or not this day's): the date and the score still go.
    replay.mode = {GameMode::Kind::daily, today};
    replay.score = record.resultOf(today)->score;
  }
  return dailyShareText(replay, spawner ? spawner->record.pieces() : nullptr, record.currentStreak(today));
}

std::string DailyGUI::RankLine(int score) {
  // The entries are read through the local service's own type. With another games service the cast
  // gives null and the line stays empty.
  auto* games = dynamic_cast<LocalGamesService*>(&Services::games());
  const Leaderboard* board = Leaderboard::instance.get();
  if (!games || !board) return {};
  // One more than the number of strictly higher scores, so equal scores share a place: 700 against
  // 900, 700 and 500 has one above it and gets rank 2. The entries need not be sorted.
  int rank = 1;
  for (const LeaderboardEntry& e : games->entries(board->leaderboardIdToUse))
    if (e.score > score) ++rank;
  return "Rank " + std::to_string(rank) + " on your board";
}

std::string DailyGUI::WorldRankLine(const std::string& date) {
  const std::optional<int> rank = Services::boards().dailyRank(date);
  return rank && *rank > 0 ? "world rank " + std::to_string(*rank) : "";
}

void DailyGUI::OnShareButtonClick() {
  const std::string text = ShareText();
  if (text.empty()) return;
  const bool copied = Services::clipboard().setText(text);
  logLine(copied ? "daily: the result was copied to the clipboard" : "daily: the result could not be copied");
  setText(noteText, copied ? kCopiedNote : kNotCopiedNote);
}

// --- the calendar ------------------------------------------------------------------------------

namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

Color cellColour(const CalendarDay& d) {
  switch (d.state) {
    case CalendarDayState::played:
      return palette::kGreen;
    case CalendarDayState::today:
      return palette::kAccent;
    case CalendarDayState::missed:
      return palette::kCalendarPast;
    case CalendarDayState::future:
      return palette::kCalendarFuture;
  }
  return palette::kCalendarFuture;
}

}  // namespace

void DailyCalendarGUI::remap(const CloneMap& map) {
  GUIWindow::remap(map);
  map.remap(monthText, noteText);
  map.remapEach(cells, &Cell::object, &Cell::background, &Cell::dayText, &Cell::detailText);
}

void DailyCalendarGUI::onEnable() {
  setText(noteText, "");
  shownToday_.clear();
  refresh();
}

void DailyCalendarGUI::update() {
  // Midnight turns the calendar to the new day (and maybe a new month).
  if (DailyChallenge::today() != shownToday_) refresh();
}

void DailyCalendarGUI::refresh() {
  shownToday_ = DailyChallenge::today();
  // Replaces the days, so pointers handed out by dayAt() before this call no longer hold.
  days_ = dailyCalendar(DailyChallenge::load(), shownToday_);
  // The date text has its year at positions 0 to 3 and its month at 5 and 6: "05" becomes 5 and
  // picks kMonths[4], "May".
  const int month = std::stoi(shownToday_.substr(5, 2));
  setText(monthText, std::string(kMonths[month - 1]) + " " + shownToday_.substr(0, 4));
  // Turns the month's first day into a column, with Monday as 0. Day number 0 gives (0 + 10) % 7 =
  // 3, Thursday. The 10 is that 3 plus a 7 that keeps the sum positive when the remainder is
  // negative. Needs at least one day in days_.
  firstCell_ = static_cast<int>((dayNumber(days_.front().date) % 7 + 10) % 7);  // 1970-01-01 was a Thursday
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const CalendarDay* d = dayAt(i);
    const Cell& c = cells[static_cast<std::size_t>(i)];
    // Cells before the first day and after the last are hidden, and their texts are left as they
    // were.
    if (c.object && c.object->activeSelf() != (d != nullptr)) c.object->setActive(d != nullptr);
    if (!d) continue;
    // With firstCell_ at 3, cell 3 shows 1 and cell 33 shows 31. This counts on days_ starting at
    // the first of the month and skipping none.
    setText(c.dayText, std::to_string(i - firstCell_ + 1));
    setText(c.detailText, calendarDetail(*d));
    if (c.background) c.background->color = cellColour(*d);
  }
}

const CalendarDay* DailyCalendarGUI::dayAt(int cell) const {
  const int index = cell - firstCell_;
  return index >= 0 && index < static_cast<int>(days_.size()) ? &days_[static_cast<std::size_t>(index)] : nullptr;
}

void DailyCalendarGUI::OnCellClick(int cell) {
  const CalendarDay* d = dayAt(cell);
  TamrixGameManager* manager = TamrixGameManager::instance.get();
  if (!d || !d->practice || !manager || manager->gameState != TamrixGameManager::GameState::menu) return;
  const std::string date = d->date;  // closing the window may refresh the days
  // Only a saved ranked game blocks the tap; a saved practice does not.
  if (DailyChallenge::savedGameDate() && DailyChallenge::savedGameRanked()) {
    setText(noteText, kRankedWaitsNote);  // a ranked attempt is never thrown away for practice
    return;
  }
  sceneObject().setActive(false);
  // The daily window that opened the calendar has to go too, or it would stay up during the game.
  if (DailyGUI* daily = DailyGUI::instance.get()) daily->sceneObject().setActive(false);
  manager->OnDailyPractice(date);
}

// --- the menu's Daily button -----------------------------------------------------------------

std::string DailyButton::StateLine() {
  switch (DailyChallenge::todayState()) {
    case DailyToday::notPlayed:
      return kNotPlayed;
    case DailyToday::inProgress:
      return std::string(kInProgress) + " \u00B7 " + std::to_string(DailyChallenge::savedGameScore());
    case DailyToday::finished: {
      const std::string today = DailyChallenge::today();
      const DailyRecord record = DailyChallenge::load();
      const DailyResult* r = record.resultOf(today);
      return std::to_string(r ? r->score : 0) + " \u00B7 " + std::to_string(record.currentStreak(today));
    }
  }
  return {};
}

void DailyButton::lateUpdate() {
  // Every frame, as the state changes under the menu (a daily over behind it, midnight).
  const bool finished = DailyChallenge::todayState() == DailyToday::finished;
  if (stateText) setText(stateText, StateLine());
  // The flame follows today's daily being finished, whatever the length of the streak.
  if (flame && flame->enabled() != finished) flame->setEnabled(finished);
}

void DailyButton::remap(const CloneMap& map) { map.remap(stateText, flame); }

// --- the in-game tag --------------------------------------------------------------------------

void DailyTag::lateUpdate() {
  const TamrixGameManager* manager = TamrixGameManager::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  const bool daily = manager && spawner && manager->playingDaily();
  // False without a manager or a spawner, and then the two buttons below are shown.
  const bool ranked = daily && manager->playingRankedDaily();
  if (tagText) {
    // The date comes from the game being played, not from the clock, so a daily carried over
    // midnight or a practice of an older day keeps its own date.
    setText(tagText, daily ? TagLine(spawner->record.mode().date, ranked) : "");
  }
  // A button whose activeSelf() equals ranked is in the wrong state: visible in a ranked daily or
  // hidden outside one. As this runs every frame, it also undoes a change made to these buttons
  // elsewhere.
  for (const Ref<SceneObject>& b : {tutorialButton, refreshButton})
    if (b && b->activeSelf() == ranked) b->setActive(!ranked);
}

std::string DailyTag::TagLine(const std::string& date, bool ranked) {
  return "Daily " + date + (ranked ? "" : kPracticeMark);
}

void DailyTag::remap(const CloneMap& map) { map.remap(tagText, tutorialButton, refreshButton); }

}  // namespace tamrix
