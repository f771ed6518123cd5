#include "platform/services/local_games_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "platform/core/bounded_file.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_writer.h"

namespace tamrix {
namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;  // no threads in the browser: written inline, then IndexedDB
#else
constexpr bool kWriterThread = true;
#endif

}  // namespace

LocalGamesService::LocalGamesService() = default;
LocalGamesService::~LocalGamesService() = default;

void LocalGamesService::authenticate(std::function<void(bool)> done) {
  const bool ok = active_ && !failSignIn_;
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
  writer_ = std::make_unique<SettingsWriter>(dir_, kWriterThread, kFileName, "leaderboard");
  const std::string path = (fs::path(dir_) / kFileName).string();
  ::unlink((path + ".tmp").c_str());  // a save cut short; never read
  std::string text, reason = "corrupt";
  // A file far larger than the game writes is refused unread.
  const BoundedRead read = readBoundedFile(path, kMaxFileBytes, text, reason);
  if (read == BoundedRead::missing) return;  // nothing stored yet
  std::optional<LeaderboardBoards> boards;
  if (read == BoundedRead::ok) boards = parseLeaderboardFile(text, reason);
  if (boards) {
    boards_ = std::move(*boards);
    return;
  }
  const double now = e ? e->clock().now() : 0.0;
  const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::floor(now)));
  std::error_code ec;
  fs::rename(path, aside, ec);
  logLine("leaderboard file unreadable (" + reason + "), set aside as " + aside + "; starting empty");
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
    ++b.reports;
    auto& list = b.entries;
    // Nothing scored is never an entry (sign-in reports the stored best, 0 on a fresh install).
    if (score > 0 && std::none_of(list.begin(), list.end(), [score](const LeaderboardEntry& e) { return e.score == score; })) {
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

const std::string& LocalGamesService::shownLeaderboard() const {
  static const std::string none;
  return shown_ ? *shown_ : none;
}

}  // namespace tamrix
