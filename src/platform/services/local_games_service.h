#pragma once
// LocalGamesService: the games service offline. The local user signs in on the frame loop;
// scores go to a local leaderboard file, "leaderboards.json" in the settings folder, which
// keeps the best score per leaderboard and is replaced atomically (temp file, fsync,
// rename). A corrupt file is set aside as "leaderboards.json.corrupt-<time>" with one log
// line and the boards start empty. The leaderboard "screen" is a state that screens and
// tests read.
//
// Scores are kept whether or not sign-in has happened: the player is always the local
// user, and a report racing the sign-in must not be lost.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/games_service.h"

namespace tamrix {

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "leaderboards.json";

  void activate() override { active_ = true; }
  bool isActive() const override { return active_; }
  void authenticate(std::function<void(bool)> done) override;
  bool isSignedIn() const override { return signedIn_; }
  std::string userName() const override { return "Local Player"; }
  void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) override;
  void showLeaderboard(const std::string& leaderboardId) override;

  void setSignInFails(bool fail) { failSignIn_ = fail; }
  std::optional<std::int64_t> bestScore(const std::string& leaderboardId);
  int reportCount(const std::string& leaderboardId);
  bool leaderboardShown() const { return shown_.has_value(); }
  const std::string& shownLeaderboard() const;  // "" when none
  void closeLeaderboard() { shown_.reset(); }

 private:
  struct Board {
    std::int64_t best = 0;
    int reports = 0;
  };
  // Loads the file of the running engine's settings folder when it is not the one held.
  void sync();
  bool save();

  bool active_ = false, signedIn_ = false, failSignIn_ = false;
  std::optional<std::string> shown_;
  std::string dir_;
  bool loaded_ = false;
  std::map<std::string, Board> boards_;
  std::shared_ptr<int> life_ = std::make_shared<int>();  // answers check it is still installed
};

LocalGamesService& installLocalGamesService();

}  // namespace tamrix
