// The leaderboard window. Sections: lines and names · opening and tabs · Mine · the shared
// boards · watching an entry.
#include "services/leaderboard_screen.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/utf8.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/settings/settings.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "rules/calendar_date.h"
#include "services/replay_shelf.h"

namespace tamrix {
namespace {

constexpr const char* kEmptyMine = "No scores yet.\nFinish a game to get on the board.";
constexpr const char* kLocalPlayer = "Local Player";
constexpr const char* kGapRank = "⋮";  // between the top and the player's neighbours
constexpr const char* kVerifiedMark = "✓";
constexpr std::size_t kNeighbourRows = 5;

// Null when another games service is installed; lateUpdate then treats the board as not shown, and
// Mine has no entries.
LocalGamesService* localGames() { return dynamic_cast<LocalGamesService*>(&Services::games()); }

void setText(const Ref<Text>& t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

void setActive(const Ref<SceneObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// --- lines and names ----------------------------------------------------------------------------

std::string LeaderboardScreen::FormatDate(double epochSeconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times;
  // infinity needs the second test.
  if (!(epochSeconds > 0) || !std::isfinite(epochSeconds)) return "-";
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "-";
  char buf[32];
  return std::strftime(buf, sizeof buf, "%d %b %Y", &local) ? std::string(buf) : std::string("-");
}

// 0 gives "offline", 1 gives "offline, will send 1 result later", 3 gives "offline, will send 3
// results later".
std::string LeaderboardScreen::OfflineLine(int pendingResults) {
  if (pendingResults <= 0) return "offline";
  return "offline, will send " + std::to_string(pendingResults) + (pendingResults == 1 ? " result" : " results") +
         " later";
}

std::string LeaderboardScreen::ShownName(const std::string& name) {
  // Lengths count letters, not bytes, so a multi-byte letter is not cut in half. A longer name
  // gives up one letter for the ellipsis and still fits in kShownNameLetters.
  if (utf8Letters(name) <= kShownNameLetters) return name;
  return std::string(utf8Prefix(name, kShownNameLetters - 1)) + "\u2026";
}

// --- opening and tabs ---------------------------------------------------------------------------

void LeaderboardScreen::lateUpdate() {
  // The games service holds the open state and the window follows it here. Opening goes through
  // ShowTab, so the tab chosen last is filled afresh; while a shared tab stays open, followServer
  // keeps it current.
  LocalGamesService* games = localGames();
  const bool shown = games && games->leaderboardShown();
  if (!window) return;
  if (shown && !window->activeSelf()) {
    window->setActive(true);
    ShowTab(tab_);
  } else if (!shown && window->activeSelf()) {
    window->setActive(false);
    ++request_;  // an answer still on its way is not wanted any more
  } else if (shown && tab_ != Tab::Mine && Services::boards().configured()) {
    followServer();
  }
}

void LeaderboardScreen::followServer() {
  const int pending = Services::boards().pendingResults();
  // A result left the queue, so the server answered and its board may hold it now; offline,
  // the board is asked for again now and then, so the tab comes back with the server.
  const bool again = pending < lastPending_ || (offline_ && !waiting_ && Time::unscaledTime() >= retryAt_);
  // Updated on a rise as well as a fall, so a later drop is measured from the newest count: 2,
  // then 3, then 2 asks for the board once, at the last step.
  lastPending_ = pending;
  if (offline_ && pending != shownPending_) {
    shownPending_ = pending;
    setState(OfflineLine(shownPending_));
  }
  // A retry waits for the answer under way, but a drop in the queue does not: it asks again at
  // once, and the new request number makes the older answer void.
  if (again) askBoard();
}

void LeaderboardScreen::ShowTab(Tab tab) {
  tab_ = tab;
  // Raised here as well as in askBoard, because Mine and an unconfigured server return without
  // asking, and a late answer for the previous tab would otherwise fill their rows.
  ++request_;
  offline_ = false;
  showTabs();
  if (tab == Tab::Mine) {
    LocalGamesService* games = localGames();
    fillMine(games ? games->shownLeaderboard() : std::string());
    return;
  }
  hideRowsFrom(0);
  if (emptyText) emptyText->sceneObject().setActive(false);
  showPlayer();
  SharedBoards& boards = Services::boards();
  if (!boards.configured()) {
    setState(kNeedsServerLine);
    return;
  }
  setState(kLoadingLine);
  // Taken afresh before followServer runs again; a higher count left from an earlier visit would
  // look like a drop and ask for the board twice.
  lastPending_ = boards.pendingResults();
  askBoard();
}

// The shown tab's board; what is on screen stays until the answer.
void LeaderboardScreen::askBoard() {
  // Each request carries its own number, and only the answer whose number still equals request_ is
  // drawn. Changing tab, closing the window or asking again raises request_ and so cancels
  // whatever is on its way.
  const std::uint64_t asked = ++request_;
  // Set before the fetch, so an answer delivered inside the call would still be able to clear it.
  waiting_ = true;
  const SharedBoardKind kind = tab_ == Tab::Today ? SharedBoardKind::Daily : SharedBoardKind::AllTime;
  Services::boards().fetch(kind, utcDateOf(Time::wallClock()),
                           [self = Ref<LeaderboardScreen>(this), asked](const SharedBoard& b) {
                             LeaderboardScreen* s = self.get();
                             // An outdated answer leaves waiting_ alone, since the flag then
                             // belongs to the newer request.
                             if (!s || s->request_ != asked) return;
                             s->waiting_ = false;
                             s->fillShared(b);
                           });
}

void LeaderboardScreen::showPlayer() {
  SharedBoards& boards = Services::boards();
  // The name belongs to the server: it is shown (and edited) once signed in there.
  const bool named = tab_ != Tab::Mine && boards.configured() && boards.playerId() != 0;
  setText(playerText, tab_ == Tab::Mine ? kLocalPlayer : "");
  if (TextField* field = nameField.get()) {
    field->sceneObject().setActive(named);
    // Text being typed is left as it is; a refresh would otherwise overwrite the player's
    // unfinished name.
    if (named && !field->editing()) field->setText(boards.playerName());
  }
  setText(playerIdText, named ? "id " + std::to_string(boards.playerId()) : std::string());
}

void LeaderboardScreen::OnNameSubmitted(const std::string& name) {
  SharedBoards& boards = Services::boards();
  if (name == boards.playerName()) return;
  setState(kSavingName);
  boards.setPlayerName(name, [self = Ref<LeaderboardScreen>(this), name](bool ok, const std::string& reason) {
    LeaderboardScreen* s = self.get();
    // Tests the window rather than request_, so the outcome of a rename still counts after a tab
    // change or a board refresh, but is dropped once the window is closed.
    if (!s || !s->window || !s->window->activeSelf()) return;
    if (ok) {
      if (s->tab_ != Tab::Mine) s->ShowTab(s->tab_);  // the board again, with the new name on it
      return;
    }
    s->showPlayer();  // the name the server keeps
    s->setState(reason.empty() ? std::string(kNameRefused) : reason);
  });
}

void LeaderboardScreen::showTabs() {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Matches by position, so the tabs list must be in the order of the Tab values.
    const bool chosen = static_cast<int>(i) == static_cast<int>(tab_);
    if (Image* bg = tabs[i].background.get()) bg->sprite = chosen ? chosenTabArt : otherTabArt;
    if (Text* t = tabs[i].label.get()) t->color = chosen ? chosenTabText : otherTabText;
  }
}

void LeaderboardScreen::setState(const std::string& line) {
  if (!stateText) return;
  setText(stateText, line);
  stateText->sceneObject().setActive(!line.empty());
}

// Hides the rows from `first` on and forgets what they held: -1 for a score and 0 for a run mean
// nothing to watch. It also sizes both lists to the rows, which the fill code relies on when it
// writes by row index, so it must run before any row is filled.
void LeaderboardScreen::hideRowsFrom(std::size_t first) {
  for (std::size_t i = first; i < rows.size(); ++i) setActive(rows[i].root, false);
  shownScores_.resize(rows.size(), -1);
  shownRuns_.resize(rows.size(), 0);
  std::fill(shownScores_.begin() + static_cast<std::ptrdiff_t>(std::min(first, rows.size())), shownScores_.end(), -1);
  std::fill(shownRuns_.begin() + static_cast<std::ptrdiff_t>(std::min(first, rows.size())), shownRuns_.end(), 0);
}

// --- Mine ---------------------------------------------------------------------------------------

void LeaderboardScreen::fillMine(const std::string& leaderboardId) {
  setState("");
  showPlayer();
  LocalGamesService* games = localGames();
  const std::vector<LeaderboardEntry> entries = games ? games->entries(leaderboardId) : std::vector<LeaderboardEntry>{};
  const std::optional<std::int64_t> current = games ? games->lastReported(leaderboardId) : std::nullopt;
  bool marked = false;
  const std::vector<ReplayShelf::Kept> kept = ReplayShelf(Settings::directory()).list();
  hideRowsFrom(0);
  for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
    Row& row = rows[i];
    setActive(row.root, true);
    const LeaderboardEntry& e = entries[i];
    setText(row.rank, std::to_string(i + 1));
    setText(row.score, std::to_string(e.score));
    setText(row.date, FormatDate(e.time));
    // Only the first entry equal to the last reported score is marked: with 90, 70, 70 and a last
    // report of 70, row 2 gets the mark and row 3 does not.
    const bool mine = !marked && current && *current == e.score;
    marked = marked || mine;
    if (row.mark) row.mark->setEnabled(mine);
    // The rows are shared with the other tabs, so a verified mark left by a shared board has to be
    // cleared here.
    if (row.verified) row.verified->sceneObject().setActive(false);
    shownScores_[i] = e.score;
    // Replays are matched by score alone, and the button shows only when something is connected to
    // receive the replay.
    const bool watchable = watchReplay.connected() &&
                           std::any_of(kept.begin(), kept.end(),
                                       [&](const ReplayShelf::Kept& k) { return k.score == e.score; });
    setActive(row.watch, watchable);
  }
  if (emptyText) {
    setText(emptyText, kEmptyMine);
    emptyText->sceneObject().setActive(entries.empty());
  }
}

// --- the shared boards --------------------------------------------------------------------------

void LeaderboardScreen::fillShared(const SharedBoard& board) {
  SharedBoards& boards = Services::boards();
  // Only the Ready state goes on to redraw the rows. The other states change just the state line,
  // so a board already on screen stays readable while the server is away.
  offline_ = board.state == SharedBoard::State::Offline;
  switch (board.state) {
    case SharedBoard::State::Loading:
      setState(kLoadingLine);
      return;
    case SharedBoard::State::Offline:
      // Runs on unscaled time, so a paused or slowed game does not hold back the retry.
      retryAt_ = Time::unscaledTime() + kOfflineRetrySeconds;
      shownPending_ = boards.pendingResults();
      setState(OfflineLine(shownPending_));
      return;
    case SharedBoard::State::Failed:
      setState(board.message.empty() ? std::string("The board could not be read") : board.message);
      return;
    case SharedBoard::State::Ready:
      break;
  }
  // The top as far as it fits; when the player is below it, the last rows go to the
  // player's entry and its neighbours, after a gap.
  const std::size_t n = rows.size();
  // Looks only at the first `count` entries: a player in the top list but below the last row that
  // fits counts as not shown and gets the neighbour rows.
  const auto playerIn = [](const std::vector<SharedEntry>& list, std::size_t count) {
    return std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())),
                       [](const SharedEntry& e) { return e.isPlayer; });
  };
  std::vector<const SharedEntry*> shown;
  std::vector<const SharedEntry*> near;
  // Needs at least three rows: one for the top, one for the gap and one for the player.
  if (!playerIn(board.top, n) && n > 2) {
    for (const SharedEntry& e : board.around) near.push_back(&e);
    // The player with two each side at most, so that more of the top shows (a top row and
    // the gap always stay).
    const std::size_t keep = std::min<std::size_t>(n - 2, kNeighbourRows);
    if (near.size() > keep) {
      const auto me = std::find_if(near.begin(), near.end(), [](const SharedEntry* e) { return e->isPlayer; });
      const std::size_t at = me == near.end() ? 0 : static_cast<std::size_t>(me - near.begin());
      // Centres the player, then shifts the window to stay inside the list. With 9 neighbours and
      // keep 5, a player at index 4 gives 2 to 6, at index 1 gives 0 to 4, and at index 8 gives 4
      // to 8.
      const std::size_t first = std::min(at > keep / 2 ? at - keep / 2 : 0, near.size() - keep);
      near = {near.begin() + static_cast<std::ptrdiff_t>(first),
              near.begin() + static_cast<std::ptrdiff_t>(first + keep)};
    }
  }
  // One row is set aside for the gap: 10 rows with 5 neighbours leave 4 for the top.
  const std::size_t topRows = near.empty() ? n : n - near.size() - 1;
  for (std::size_t i = 0; i < board.top.size() && i < topRows; ++i) shown.push_back(&board.top[i]);
  // Drops neighbours the top already shows. With top ranks 1 to 4 and neighbours 4 to 8, rank 4
  // goes and 5 to 8 follow without a gap; neighbours 20 to 24 all stay and get one.
  if (!shown.empty()) std::erase_if(near, [&](const SharedEntry* e) { return e->rank <= shown.back()->rank; });
  // No gap between neighbours that follow the top directly.
  const bool gap = !near.empty() && (shown.empty() || near.front()->rank > shown.back()->rank + 1);
  hideRowsFrom(0);
  std::size_t row = 0;
  for (const SharedEntry* e : shown) showRow(row++, *e);
  if (gap) {
    Row& r = rows[row++];
    setActive(r.root, true);
    setText(r.rank, kGapRank);
    setText(r.score, "");
    setText(r.date, "");
    if (r.mark) r.mark->setEnabled(false);
    if (r.verified) r.verified->sceneObject().setActive(false);
    // The gap row's run stays 0 from hideRowsFrom, so OnWatchClick ignores it too.
    setActive(r.watch, false);
  }
  for (const SharedEntry* e : near)
    if (row < n) showRow(row++, *e);

  const SharedEntry* me = nullptr;
  // The whole top list is searched, not just the rows drawn, and then the neighbours; the first
  // entry found gives the rank.
  for (const auto* list : {&board.top, &board.around})
    for (const SharedEntry& e : *list)
      if (e.isPlayer && !me) me = &e;
  // For example "You: rank 12 of 340"; the total is left out when the board gives no player count.
  if (me)
    setState("You: rank " + std::to_string(me->rank) +
             (board.players > 0 ? " of " + std::to_string(board.players) : std::string()));
  else
    setState(boards.pendingResults() > 0 ? "Your results are on their way" : "You are not on this board yet");
  if (emptyText) {
    setText(emptyText, kEmptyShared);
    emptyText->sceneObject().setActive(board.top.empty());
  }
}

void LeaderboardScreen::showRow(std::size_t i, const SharedEntry& e) {
  if (i >= rows.size()) return;
  Row& row = rows[i];
  setActive(row.root, true);
  setText(row.rank, std::to_string(e.rank));
  setText(row.score, std::to_string(e.score));
  // On the shared boards the date column holds the player's name instead.
  setText(row.date, ShownName(e.name.empty() ? std::string("Player") : e.name));
  if (row.mark) row.mark->setEnabled(e.isPlayer);
  if (row.verified) row.verified->sceneObject().setActive(e.verified);
  if (row.verified) setText(row.verified, kVerifiedMark);
  // Remembered by row, because the watch button passes back only its row index.
  shownRuns_[i] = e.run;
  setActive(row.watch, watchReplay.connected() && e.run != 0);
}

// Covers the scene references used above, both single ones and those inside each row and tab; a
// new one has to be added here to be remapped with them.
void LeaderboardScreen::remap(const CloneMap& map) {
  map.remap(window);
  map.remapEach(rows, &Row::root, &Row::rank, &Row::score, &Row::date, &Row::mark, &Row::verified, &Row::watch);
  map.remapEach(tabs, &TabControl::root, &TabControl::background, &TabControl::label);
  map.remap(emptyText, stateText, playerText, nameField, playerIdText);
}

// --- watching an entry --------------------------------------------------------------------------

void LeaderboardScreen::OnWatchClick(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || !watchReplay.connected()) return;
  const auto at = static_cast<std::size_t>(row);
  if (tab_ != Tab::Mine) {
    if (at >= shownRuns_.size() || shownRuns_[at] == 0) return;
    // Borrows the current number without raising it, so a board answer under way stays valid,
    // while a tab change, a close or a newer board request makes this replay unwanted.
    const std::uint64_t asked = request_;
    Services::boards().fetchReplay(shownRuns_[at],
                                   [self = Ref<LeaderboardScreen>(this), asked](std::optional<std::string> text) {
                                     LeaderboardScreen* s = self.get();
                                     if (!s || s->request_ != asked) return;
                                     if (!text || text->empty()) {
                                       s->setState("That game could not be fetched");
                                       return;
                                     }
                                     // Closes first, so the window is already gone when the
                                     // receiver starts the replay. Closing raises request_, which
                                     // is harmless here because the check above has passed.
                                     s->OnCloseButtonClick();
                                     s->watchReplay.emit(*text);
                                   });
    return;
  }
  // Score 0 is a real entry and passes; only the -1 of an unfilled row is turned away.
  if (at >= shownScores_.size() || shownScores_[at] < 0) return;
  const std::string text = ReplayShelf(Settings::directory()).findByScore(static_cast<int>(shownScores_[at]));
  // The replay is looked up again at the click, and if the shelf no longer has one the window just
  // stays open.
  if (text.empty()) return;
  OnCloseButtonClick();
  watchReplay.emit(text);
}

void LeaderboardScreen::OnCloseButtonClick() {
  // The service must be closed as well as the window, or the next lateUpdate would find the board
  // still shown and open the window again.
  if (LocalGamesService* games = localGames()) games->closeLeaderboard();
  if (window) window->setActive(false);
  // Needed here because lateUpdate raises the number only when it hides the window itself, and by
  // then this one is already hidden.
  ++request_;
}

}  // namespace tamrix
