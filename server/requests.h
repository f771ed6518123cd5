#pragma once
// What a request says, decoded and checked before anything else sees it: the bodies (JSON),
// the bearer token, ids and board names in paths, query parameters. Nothing here throws or
// touches the network or a database; a refusal says what was wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/replay.h"

namespace tamrix::server {

inline constexpr std::size_t kMaxNameCharacters = 20;
inline constexpr std::size_t kMaxBodyBytes = 80u << 10;  // a 64 KiB replay with its JSON escapes
inline constexpr int kMaxBoardLimit = 100;
inline constexpr std::int64_t kMaxId = (std::int64_t{1} << 53) - 1;  // exact in every JSON reader

struct Refusal {
  int status = 400;
  std::string error;
};

// A display name: trimmed of blanks, then 1 to 20 characters (UTF-8), letters and digits of
// any script, blanks and the marks - _ . ! ? ( ) only. Refused: control and format
// characters, and the quotes, semicolons and other signs that only an attack would send.
std::optional<std::string> decodeName(std::string_view raw, Refusal& why);

struct SignIn {
  std::string name;
};
std::optional<SignIn> decodeSignIn(std::string_view body, Refusal& why);

struct StartRun {
  GameMode::Kind kind = GameMode::Kind::classic;
};
std::optional<StartRun> decodeStartRun(std::string_view body, Refusal& why);

struct Finish {
  std::string replayText;
  Replay replay;
};
// The body {"replay": TEXT}; the text must be a replay (decodeReplay) of at most 64 KiB.
std::optional<Finish> decodeFinish(std::string_view body, Refusal& why);

// An id in a path or a query: decimal, 1 to 2^53 - 1, no sign, no leading zero.
std::optional<std::int64_t> decodeId(std::string_view text);
// The token of "Authorization: Bearer <64 hex digits>".
std::optional<std::string> bearerToken(std::string_view header);

struct BoardQuery {
  std::string board;  // "classic", "daily/YYYY-MM-DD" or "weekly/YYYY-Www"
  int limit = 10;
  std::optional<std::int64_t> around;  // a player id
};
// `kind` and `key` come from the path (key empty for the current day or week); `limit` and
// `around` from the query (empty when absent); `today` is the current UTC date.
std::optional<BoardQuery> decodeBoardQuery(std::string_view kind, std::string_view key, std::string_view limit,
                                           std::string_view around, std::string_view today, Refusal& why);

}  // namespace tamrix::server
