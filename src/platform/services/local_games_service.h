#pragma once
// LocalGamesService: the games service offline. The local user signs in on the frame loop;
// scores go to a local leaderboard file, "leaderboards.json" in the settings folder, which
// keeps per leaderboard the best score and the best scores reported with the time each
// was first reported. The file is written off the frame thread by the same durable writer
// as the settings (and copied to IndexedDB in the browser), and read back with the same
// recovery: a damaged file comes back from its backup or is set aside as
// "leaderboards.json.corrupt-<time>", with one log line, and the boards start empty. The
// leaderboard "screen" is a state that the game's leaderboard screen and tests read.
//
// Scores are kept whether or not sign-in has happened: the player is always the local
// user, and a report racing the sign-in must not be lost.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/games_service.h"
#include "platform/services/leaderboard_file.h"

namespace tamrix {

class SettingsWriter;

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "leaderboards.json";
  static constexpr std::size_t kMaxFileBytes = kMaxLeaderboardFileBytes;
  static constexpr std::size_t kEntriesKept = kLeaderboardEntriesKept;

  LocalGamesService();
  ~LocalGamesService() override;  // writes what is pending

  void activate() override { active_ = true; }
  bool isActive() const override { return active_; }
  void authenticate(std::function<void(bool)> done) override;
  bool isSignedIn() const override { return signedIn_; }
  std::string userName() const override { return "Local Player"; }
  void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) override;
  void showLeaderboard(const std::string& leaderboardId) override;

  void setSignInFails(bool fail) { failSignIn_ = fail; }
  // Reports from now on are refused (answered false, nothing kept), as a service that
  // cannot be reached would.
  void setReportsFail(bool fail) { failReports_ = fail; }
  std::optional<std::int64_t> bestScore(const std::string& leaderboardId);
  int reportCount(const std::string& leaderboardId);
  // The best scores, highest first (an equal score keeps its first time); a score of 0 or
  // less is never one.
  std::vector<LeaderboardEntry> entries(const std::string& leaderboardId);
  // The score reported last in this run, if any: the player's current standing.
  std::optional<std::int64_t> lastReported(const std::string& leaderboardId) const;
  // Returns once the file holds every report made so far (or its write failed).
  void flush();
  // Reads the running engine's file now instead of at first use, so that a save cut short
  // by a kill is cleaned up at start-up.
  void open() { sync(); }
  bool leaderboardShown() const { return shown_.has_value(); }
  const std::string& shownLeaderboard() const;  // "" when none
  void closeLeaderboard() { shown_.reset(); }

 private:
  using Board = LeaderboardBoard;
  // Loads the file of the running engine's settings folder when it is not the one held.
  void sync();
  void save();

  bool active_ = false, signedIn_ = false, failSignIn_ = false, failReports_ = false;
  std::optional<std::string> shown_;
  std::string dir_;
  bool loaded_ = false;
  LeaderboardBoards boards_;
  std::map<std::string, std::int64_t> lastReported_;
  std::unique_ptr<SettingsWriter> writer_;               // for dir_
  std::shared_ptr<int> life_ = std::make_shared<int>();  // answers check it is still installed
};

LocalGamesService& installLocalGamesService();

}  // namespace tamrix
