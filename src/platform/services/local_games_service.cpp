#include "platform/services/local_games_service.h"

#include <algorithm>
#include <climits>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/settings/durable_file.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_writer.h"

namespace tamrix {

LocalGamesService::LocalGamesService() = default;
LocalGamesService::~LocalGamesService() = default;

void LocalGamesService::authenticate(std::function<void(bool)> done) {
  // The outcome is fixed at the call, so a later setSignInFails() affects only the next attempt. A
  // failed attempt also clears an earlier sign-in.
  const bool ok = active_ && !failSignIn_;
  // The callback captures a raw `this`; life_ dies with the service, so an expired pointer means
  // `this` must not be touched.
  std::weak_ptr<int> life = life_;
  ServiceLoop::post([this, life, ok, done = std::move(done)] {
    if (life.expired()) return;
    signedIn_ = ok;
    if (done) done(ok);
  });
}

void LocalGamesService::sync() {
  Engine* e = Engine::currentOrNull();
  const std::string dir = e ? e->settings().directory() : std::string();
  if (loaded_ && dir == dir_) return;
  loaded_ = true;
  dir_ = dir;
  boards_.clear();
  lastReported_.clear();
  writer_.reset();  // writes what the previous folder still had pending
  if (dir_.empty()) return;
  // Saved as the platform saves the settings: on a thread where there are threads.
  writer_ = std::make_unique<SettingsWriter>(dir_, e->backend().threadsAvailable(), kFileName, "leaderboard",
                                             e->backend().dataCommit());
  // A file far larger than the game writes is refused unread.
  loadDurableFile(dir_, kFileName, kMaxFileBytes, {"leaderboard", "starting empty"},
                  [this](const std::string& text, std::string& reason) {
                    auto boards = parseLeaderboardFile(text, reason);
                    if (boards) boards_ = std::move(*boards);
                    return boards.has_value();
                  });
}

void LocalGamesService::save() {
  if (!writer_) return;
  // The text is made on the writer, from a copy: the frame pays for the copy only.
  writer_->submit([boards = boards_] { return leaderboardFileText(boards); });
}

void LocalGamesService::reportScore(const std::string& leaderboardId, std::int64_t score,
                                    std::function<void(bool)> done) {
  const bool ok = !failReports_;
  if (ok) {
    sync();
    Board& b = boards_[leaderboardId];
    if (b.reports == 0 || score > b.best) b.best = score;
    if (b.reports < INT_MAX) ++b.reports;  // a count at its end stays there, as the file allows
    auto& list = b.entries;
    // Nothing scored is never an entry (sign-in reports the stored best, 0 on a fresh install).
    if (score > 0 &&
        std::none_of(list.begin(), list.end(), [score](const LeaderboardEntry& e) { return e.score == score; })) {
      Engine* e = Engine::currentOrNull();
      list.push_back({score, e ? e->clock().now() : 0.0});
      std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& z) { return a.score > z.score; });
      if (list.size() > kEntriesKept) list.resize(kEntriesKept);
    }
    lastReported_[leaderboardId] = score;
    save();
  }
  ServiceLoop::post([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

std::vector<LeaderboardEntry> LocalGamesService::entries(const std::string& leaderboardId) {
  sync();
  auto it = boards_.find(leaderboardId);
  std::vector<LeaderboardEntry> list = it == boards_.end() ? std::vector<LeaderboardEntry>{} : it->second.entries;
  // A file from before that rule may still hold one.
  std::erase_if(list, [](const LeaderboardEntry& e) { return e.score <= 0; });
  return list;
}

// Holds accepted reports only; it is not stored in the file, and sync() clears it when the folder
// changes.
std::optional<std::int64_t> LocalGamesService::lastReported(const std::string& leaderboardId) const {
  auto it = lastReported_.find(leaderboardId);
  if (it == lastReported_.end()) return std::nullopt;
  return it->second;
}

void LocalGamesService::flush() {
  if (writer_) writer_->waitIdle();
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) { shown_ = leaderboardId; }

std::optional<std::int64_t> LocalGamesService::bestScore(const std::string& leaderboardId) {
  sync();
  auto it = boards_.find(leaderboardId);
  if (it == boards_.end()) return std::nullopt;
  return it->second.best;
}

int LocalGamesService::reportCount(const std::string& leaderboardId) {
  sync();
  auto it = boards_.find(leaderboardId);
  return it == boards_.end() ? 0 : it->second.reports;
}

// The static empty string gives the returned reference something lasting to point at when no board
// is shown.
const std::string& LocalGamesService::shownLeaderboard() const {
  static const std::string none;
  return shown_ ? *shown_ : none;
}

}  // namespace tamrix
