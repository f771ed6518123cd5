#pragma once
// A shared-boards provider the test scripts: whether a server is configured, the results
// waiting, the daily ranks it knows, the replays it has; a fetch waits until the test
// answers it, as the server's answer arriving in a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/shared_boards.h"

namespace tamrix::test {

class ScriptedBoards final : public SharedBoards {
 public:
  struct Asked {
    SharedBoardKind kind;
    std::string date;
    std::function<void(const SharedBoard&)> done;
  };
  bool server = true;
  int pending = 0;
  std::vector<Asked> asked;
  std::map<std::uint64_t, std::string> replays;
  std::vector<std::uint64_t> replaysAsked;
  std::map<std::string, int> dailyRanks;
  std::string name = "Ann";
  std::vector<std::string> renames;  // asked for, in order
  std::function<void(bool, const std::string&)> renameDone;

  // The server's answer to the last rename: taken (the name changes) or refused.
  void answerRename(bool ok, const std::string& reason = {}) {
    if (ok) name = renames.back();
    if (auto done = std::exchange(renameDone, nullptr)) done(ok, reason);
  }

  // Answers the request `index` (the last by default), as the server's answer arriving.
  void answer(const SharedBoard& b, int index = -1) {
    Asked& a = asked.at(index < 0 ? asked.size() - 1 : static_cast<std::size_t>(index));
    if (auto done = std::exchange(a.done, nullptr)) done(b);
  }

  bool configured() const override { return server; }
  void fetch(SharedBoardKind kind, const std::string& date, std::function<void(const SharedBoard&)> done) override {
    asked.push_back({kind, date, std::move(done)});
  }
  int pendingResults() const override { return pending; }
  std::optional<int> dailyRank(const std::string& date) const override {
    auto it = dailyRanks.find(date);
    return it == dailyRanks.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void fetchReplay(std::uint64_t run, std::function<void(std::optional<std::string>)> done) override {
    replaysAsked.push_back(run);
    auto it = replays.find(run);
    done(it == replays.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  std::uint64_t playerId() const override { return 4711; }
  std::string playerName() const override { return name; }
  void setPlayerName(const std::string& n, std::function<void(bool, const std::string&)> done) override {
    renames.push_back(n);
    renameDone = std::move(done);
  }
  std::optional<std::string> takeRefusal() override { return std::nullopt; }
};

}  // namespace tamrix::test
