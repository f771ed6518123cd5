/*
 * Holds the games provider in one function-local slot, built on first use rather than at program
 * start; access, replacement and the local install all go through it and share its state.
 */
#include "platform/services/games_service.h"

#include "platform/services/local_games_service.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {
ServiceSlot<GamesService, LocalGamesService>& slot() {
  static ServiceSlot<GamesService, LocalGamesService> s;
  return s;
}
}  // namespace

GamesService& Services::games() { return slot().get(); }

void setGamesService(std::unique_ptr<GamesService> service) { slot().set(std::move(service)); }

LocalGamesService& installLocalGamesService() { return slot().installLocal(); }

}  // namespace tamrix
