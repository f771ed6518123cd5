#pragma once
// Leaderboard: the API's rules above the store. Sign-in, runs whose seed the server issues,
// finishes checked by playing the replay again on the rules, and the boards. Every answer
// is a status and a JSON body; HTTP itself is http_api's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rules/piece_set.h"
#include "server/store.h"

namespace tamrix::server {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

Reply errorReply(int status, std::string_view message);

class Leaderboard {
 public:
  Leaderboard(Store& store, std::shared_ptr<const PieceSet> pieces);

  Reply health();
  Reply signIn(std::string_view body);
  // The player whose token this is (the token itself is never kept or logged).
  std::optional<Player> authenticate(const std::string& token);
  Reply me(const Player& player);
  // {"name": …}, under the same rules as at sign-in.
  Reply rename(const Player& player, std::string_view body);
  Reply startRun(const Player& player, std::string_view body);
  Reply finishRun(const Player& player, std::string_view runId, std::string_view body);
  Reply replay(std::string_view runId);
  Reply board(std::string_view kind, std::string_view key, std::string_view limit, std::string_view around);

 private:
  Store& store_;
  std::shared_ptr<const PieceSet> pieces_;
};

}  // namespace tamrix::server
