#pragma once
// Games service: sign-in of the local user, score reporting to leaderboards and the
// service's leaderboard screen, behind the installed provider (Services::games()). Every
// answer is delivered on the frame loop in a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tamrix {

class GamesService {
 public:
  virtual ~GamesService() = default;

  // Makes this the active social platform; sign-in needs it.
  virtual void activate() = 0;
  virtual bool isActive() const = 0;
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual bool isSignedIn() const = 0;
  virtual std::string userName() const = 0;

  virtual void reportScore(const std::string& leaderboardId, std::int64_t score,
                           std::function<void(bool success)> done) = 0;
  // Opens the leaderboard screen over the game.
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
};

// Installs the provider Services::games() gives; a LocalGamesService until then.
void setGamesService(std::unique_ptr<GamesService> service);

}  // namespace tamrix
