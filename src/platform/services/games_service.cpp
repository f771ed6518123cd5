#include "platform/services/games_service.h"

#include "platform/services/local_games_service.h"

namespace tamrix {
namespace {
std::unique_ptr<GamesService>& slot() {
  static std::unique_ptr<GamesService> s;
  return s;
}
}  // namespace

GamesService& gamesService() {
  if (!slot()) slot() = std::make_unique<LocalGamesService>();
  return *slot();
}

void setGamesService(std::unique_ptr<GamesService> service) { slot() = std::move(service); }

LocalGamesService& installLocalGamesService() {
  auto s = std::make_unique<LocalGamesService>();
  LocalGamesService& ref = *s;
  setGamesService(std::move(s));
  return ref;
}

}  // namespace tamrix
