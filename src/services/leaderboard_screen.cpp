#include "services/leaderboard_screen.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/scene/scene_object.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "services/replay_shelf.h"

namespace tamrix {
namespace {

LocalGamesService* localGames() { return dynamic_cast<LocalGamesService*>(&Services::games()); }

}  // namespace

std::string LeaderboardScreen::FormatDate(double epochSeconds) {
  if (!(epochSeconds > 0) || !std::isfinite(epochSeconds)) return "-";
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "-";
  char buf[32];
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
  LocalGamesService* games = localGames();
  const std::vector<LeaderboardEntry> entries = games->entries(leaderboardId);
  const std::optional<std::int64_t> current = games->lastReported(leaderboardId);
  bool marked = false;
  const std::vector<ReplayShelf::Kept> kept = ReplayShelf(Settings::directory()).list();
  shownScores_.assign(rows.size(), -1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool used = i < entries.size();
    if (row.root) row.root->setActive(used);
    if (!used) continue;
    const LeaderboardEntry& e = entries[i];
    if (row.rank) row.rank->text = std::to_string(i + 1);
    if (row.score) row.score->text = std::to_string(e.score);
    if (row.date) row.date->text = FormatDate(e.time);
    const bool mine = !marked && current && *current == e.score;
    marked = marked || mine;
    if (row.mark) row.mark->setEnabled(mine);
    shownScores_[i] = e.score;
    const bool watchable = watchReplay && std::any_of(kept.begin(), kept.end(), [&](const ReplayShelf::Kept& k) {
      return k.score == e.score;
    });
    if (row.watch) row.watch->setActive(watchable);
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
    map.remap(r.watch);
  }
  map.remap(emptyText);
}

void LeaderboardScreen::OnWatchClick(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= shownScores_.size() || shownScores_[static_cast<std::size_t>(row)] < 0)
    return;
  const std::string text =
      ReplayShelf(Settings::directory()).findByScore(static_cast<int>(shownScores_[static_cast<std::size_t>(row)]));
  if (text.empty() || !watchReplay) return;
  OnCloseButtonClick();
  watchReplay(text);
}

void LeaderboardScreen::OnCloseButtonClick() {
  if (LocalGamesService* games = localGames()) games->closeLeaderboard();
  if (window) window->setActive(false);
}

}  // namespace tamrix
