// Fuzz target: what the leaderboard server decodes from a request before anything else sees
// it. The input goes whole to every body decoder (sign-in, start, finish with its replay),
// and its lines to the path and query decoders; each answer must keep its promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/requests.h"

namespace {
using namespace tamrix::server;

void check(bool promise) {
  if (!promise) std::abort();
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

void checkName(const std::string& name) {
  check(!name.empty() && name.size() <= 4 * kMaxNameCharacters);
  check(name.front() != ' ' && name.back() != ' ');
  for (const char c : name) check(!isControl(c) && c != '\'' && c != '"' && c != ';' && c != '\\');
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Refusal why;
  if (const auto s = decodeSignIn(text, why))
    checkName(s->name);
  else
    check(why.status >= 400 && !why.error.empty());
  if (const auto n = decodeName(text, why)) checkName(*n);
  decodeStartRun(text, why);
  if (const auto f = decodeFinish(text, why)) {
    check(f->replayText.size() <= tamrix::Replay::kMaxBytes);
    check(tamrix::decodeReplay(f->replay.encode()).ok);
  } else {
    check(why.status == 400 || why.status == 413);
  }

  std::vector<std::string_view> lines;
  for (std::size_t at = 0; lines.size() < 5;) {
    const std::size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  lines.resize(5);
  if (const auto id = decodeId(lines[0])) check(*id >= 1 && *id <= kMaxId && std::to_string(*id) == lines[0]);
  if (const auto token = bearerToken(lines[0])) check(token->size() == 64);
  if (const auto q = decodeBoardQuery(lines[0], lines[1], lines[2], lines[3], "2027-01-03", why)) {
    check(q->limit >= 1 && q->limit <= kMaxBoardLimit);
    check(q->board == "classic" || q->board.rfind("daily/", 0) == 0 || q->board.rfind("weekly/", 0) == 0);
    for (const char c : q->board) check(!isControl(c) && c != '\'' && c != ';');
  }
  return 0;
}
