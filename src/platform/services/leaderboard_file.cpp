/*
 * Turns the leaderboard map into JSON text and back. Writing marks the text version 2, while
 * reading ignores the version and goes by which keys are present. Reading stops at the first bad
 * value, sets the reason and returns no boards, so a caller cannot receive half a file.
 */
#include "platform/services/leaderboard_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tamrix {

namespace {

using json = nlohmann::json;

// A whole number within 64 bits; nlohmann would cast 1.5 or 2^63 silently.
bool wholeNumber(const json& v, std::int64_t& out) {
  // is_number_integer() is also true for unsigned values, so those are left to the range check
  // below.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<std::int64_t>();
    return true;
  }
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
    out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    return true;
  }
  return false;
}

void sortEntries(std::vector<LeaderboardEntry>& list) {
  // Equal scores keep their order in the list. The cut must follow the sort: of 12 entries, the
  // two lowest go.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& z) { return a.score > z.score; });
  if (list.size() > kLeaderboardEntriesKept) list.resize(kLeaderboardEntriesKept);
}

}  // namespace

std::string leaderboardFileText(const LeaderboardBoards& boards) {
  json out = json::object();
  for (const auto& [id, b] : boards) {
    json entries = json::array();
    for (const LeaderboardEntry& e : b.entries) entries.push_back({{"score", e.score}, {"time", e.time}});
    out[id] = {{"best", b.best}, {"reports", b.reports}, {"entries", entries}};
  }
  // Board names come from the game; a byte that is not UTF-8 must not stop the save.
  return json({{"version", 2}, {"leaderboards", out}}).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<LeaderboardBoards> parseLeaderboardFile(std::string_view text, std::string& reason) {
  // With exceptions off, a syntax error gives a discarded value instead of throwing.
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return reason = "not JSON", std::nullopt;
  if (!j.is_object() || !j.contains("leaderboards") || !j["leaderboards"].is_object())
    return reason = "no leaderboards", std::nullopt;
  LeaderboardBoards boards;
  for (const auto& [id, b] : j["leaderboards"].items()) {
    // Dumping the id as ASCII JSON quotes it and escapes control characters, so an odd name cannot
    // break the message.
    const std::string where = " of leaderboard " + json(id).dump(-1, ' ', true, json::error_handler_t::replace);
    if (!b.is_object()) return reason = "not an object" + where, std::nullopt;
    LeaderboardBoard board;
    if (!b.contains("best") || !wholeNumber(b["best"], board.best))
      return reason = "no whole best score" + where, std::nullopt;
    if (b.contains("reports")) {
      std::int64_t reports = 0;
      if (!wholeNumber(b["reports"], reports) || reports < 0 || reports > INT_MAX)
        return reason = "report count out of range" + where, std::nullopt;
      board.reports = static_cast<int>(reports);
    }
    if (b.contains("entries")) {
      const json& list = b["entries"];
      if (!list.is_array()) return reason = "entries not a list" + where, std::nullopt;
      for (const json& e : list) {
        LeaderboardEntry entry;
        if (!e.is_object() || !e.contains("score") || !wholeNumber(e["score"], entry.score) || !e.contains("time") ||
            !e["time"].is_number() || !std::isfinite(e["time"].get<double>()))
          return reason = "bad entry" + where, std::nullopt;
        entry.time = e["time"].get<double>();
        board.entries.push_back(entry);
      }
      sortEntries(board.entries);
    } else if (board.reports > 0) {
      // A board with best 1200, 3 reports and no list gets the single entry 1200 at time 0; with
      // no reports the list stays empty.
      board.entries.push_back({board.best, 0});
    }
    boards[id] = std::move(board);
  }
  return boards;
}

}  // namespace tamrix
