// Shared boards without a server: every answer says offline, in a later frame.
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Asks the offline boards for a daily board, a replay and a rename, and checks that all three
// callbacks wait for the next frame and then report failure.
TEST(ServicesBoards, WithoutAServerEveryAnswerIsOfflineInALaterFrame) {
  test::HeadlessEngine h;
  setSharedBoards(std::make_unique<OfflineBoards>());
  SharedBoards& boards = Services::boards();
  EXPECT_FALSE(boards.configured());

  std::optional<SharedBoard> board;
  // The outer optional tells whether the callback ran, the inner one whether it brought a replay,
  // so an empty answer differs from none.
  std::optional<std::optional<std::string>> replay;
  std::optional<bool> renamed;
  boards.fetch(SharedBoardKind::Daily, "2027-01-03", [&](const SharedBoard& b) { board = b; });
  boards.fetchReplay(7, [&](std::optional<std::string> r) { replay = r; });
  boards.setPlayerName("Ann", [&](bool ok, const std::string&) { renamed = ok; });
  EXPECT_FALSE(board || replay || renamed);  // never inside the call
  h.step();
  ASSERT_TRUE(board && replay && renamed);
  EXPECT_EQ(board->state, SharedBoard::State::Offline);
  EXPECT_TRUE(board->top.empty());
  EXPECT_FALSE(board->message.empty());
  EXPECT_FALSE(replay->has_value());
  EXPECT_FALSE(*renamed);
  // Nothing may stay queued, since the callbacks hold references to this test's locals.
  EXPECT_EQ(boards.pendingResults(), 0);
}

}  // namespace
}  // namespace tamrix
