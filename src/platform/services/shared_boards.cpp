/*
 * Holds the process's one shared-boards provider and the answers given without a server. Each
 * offline request posts a fixed negative answer through ServiceLoop, so callers see the same
 * later-frame timing as with a real provider; with no engine running the post is dropped and
 * `done` never runs.
 */
#include "platform/services/shared_boards.h"

#include "platform/services/service_loop.h"
#include "platform/services/service_slot.h"
#include "platform/services/services.h"

namespace tamrix {
namespace {
ServiceSlot<SharedBoards, OfflineBoards>& slot() {
  static ServiceSlot<SharedBoards, OfflineBoards> s;
  return s;
}
}  // namespace

SharedBoards& Services::boards() { return slot().get(); }

void setSharedBoards(std::unique_ptr<SharedBoards> boards) { slot().set(std::move(boards)); }

void OfflineBoards::fetch(SharedBoardKind, const std::string&, std::function<void(const SharedBoard&)> done) {
  if (!done) return;
  // The board lives only inside the posted callback, so `done` must copy whatever it wants to keep
  // from the reference.
  ServiceLoop::post([done = std::move(done)] {
    SharedBoard board;
    board.state = SharedBoard::State::Offline;
    board.message = "No leaderboard server";
    done(board);
  });
}

void OfflineBoards::fetchReplay(std::uint64_t, std::function<void(std::optional<std::string>)> done) {
  if (done) ServiceLoop::post([done = std::move(done)] { done(std::nullopt); });
}

void OfflineBoards::setPlayerName(const std::string&, std::function<void(bool, const std::string&)> done) {
  if (done) ServiceLoop::post([done = std::move(done)] { done(false, "No leaderboard server"); });
}

}  // namespace tamrix
