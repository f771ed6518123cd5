/*
 * Polls the local games service each frame and opens or closes the window to match. Rows are
 * filled only on the frame the window opens, so a score reported while it is up appears at the
 * next opening. The close button tells the service as well as hiding the window; otherwise
 * lateUpdate would find the board still shown and reopen it.
 */
#include "services/leaderboard_screen.h"

#include <cmath>
#include <ctime>

#include "platform/scene/scene_object.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamrix {
namespace {

LocalGamesService* localGames() { return dynamic_cast<LocalGamesService*>(&Services::games()); }

}  // namespace

std::string LeaderboardScreen::FormatDate(double epochSeconds) {
  // The negated comparison also rejects NaN, for which > is false; isfinite then stops infinity
  // before the cast to time_t.
  if (!(epochSeconds > 0) || !std::isfinite(epochSeconds)) return "-";
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "-";
  char buf[32];
  // strftime returns 0 when the text does not fit, and the buffer's contents are then unspecified.
  return std::strftime(buf, sizeof buf, "%d %b %Y", &local) ? std::string(buf) : std::string("-");
}

void LeaderboardScreen::lateUpdate() {
  LocalGamesService* games = localGames();
  const bool shown = games && games->leaderboardShown();
  if (!window) return;
  if (shown && !window->activeSelf()) {
    fill(games->shownLeaderboard());
    window->setActive(true);
  } else if (!shown && window->activeSelf()) {
    window->setActive(false);
  }
}

void LeaderboardScreen::fill(const std::string& leaderboardId) {
  // Not null here: lateUpdate calls this only after the same lookup succeeded.
  LocalGamesService* games = localGames();
  const std::vector<LeaderboardEntry> entries = games->entries(leaderboardId);
  const std::optional<std::int64_t> current = games->lastReported(leaderboardId);
  bool marked = false;
  // Runs over the rows, not the entries: with 10 rows and 4 entries the last 6 rows are hidden,
  // and entries beyond the last row are not drawn.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool used = i < entries.size();
    if (row.root) row.root->setActive(used);
    if (!used) continue;
    const LeaderboardEntry& e = entries[i];
    if (row.rank) row.rank->text = std::to_string(i + 1);
    if (row.score) row.score->text = std::to_string(e.score);
    if (row.date) row.date->text = FormatDate(e.time);
    // Only the first match is marked: with a last report of 50 and scores 80, 50, 50, the second
    // row gets the mark and the third does not.
    const bool mine = !marked && current && *current == e.score;
    marked = marked || mine;
    if (row.mark) row.mark->setEnabled(mine);
  }
  if (emptyText) emptyText->sceneObject().setActive(entries.empty());
}

void LeaderboardScreen::remap(const CloneMap& map) {
  map.remap(window);
  for (Row& r : rows) {
    map.remap(r.root);
    map.remap(r.rank);
    map.remap(r.score);
    map.remap(r.date);
    map.remap(r.mark);
  }
  map.remap(emptyText);
}

void LeaderboardScreen::OnCloseButtonClick() {
  if (LocalGamesService* games = localGames()) games->closeLeaderboard();
  if (window) window->setActive(false);
}

}  // namespace tamrix
