#include "platform/services/local_games_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/settings/settings_store.h"

namespace tamrix {
namespace fs = std::filesystem;

namespace {

bool writeDurably(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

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
  if (dir_.empty()) return;
  const std::string path = (fs::path(dir_) / kFileName).string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // nothing stored yet
  std::ostringstream ss;
  ss << in.rdbuf();
  try {
    const auto j = nlohmann::json::parse(ss.str());
    std::map<std::string, Board> read;
    for (const auto& [id, b] : j.at("leaderboards").items())
      read[id] = Board{b.at("best").get<std::int64_t>(), b.value("reports", 0)};
    boards_ = std::move(read);
  } catch (const std::exception&) {
    const double now = e ? e->clock().now() : 0.0;
    const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::floor(now)));
    std::error_code ec;
    fs::rename(path, aside, ec);
    logLine("leaderboard file unreadable, set aside as " + aside + "; starting empty");
  }
}

bool LocalGamesService::save() {
  if (dir_.empty()) return false;
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [id, b] : boards_) boards[id] = {{"best", b.best}, {"reports", b.reports}};
  const nlohmann::json j = {{"version", 1}, {"leaderboards", boards}};
  const std::string path = (fs::path(dir_) / kFileName).string();
  if (writeDurably(path, j.dump(2) + "\n")) return true;
  logLine("cannot write the leaderboard file " + path);
  return false;
}

void LocalGamesService::reportScore(const std::string& leaderboardId, std::int64_t score,
                                    std::function<void(bool)> done) {
  sync();
  const auto before = boards_;
  Board& b = boards_[leaderboardId];
  if (b.reports == 0 || score > b.best) b.best = score;
  ++b.reports;
  const bool ok = save();
  if (!ok) boards_ = before;  // memory and file stay alike
  ServiceLoop::post([ok, done = std::move(done)] {
    if (done) done(ok);
  });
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
