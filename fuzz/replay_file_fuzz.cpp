// Fuzz target: one replay file, decoded and checked on the rules with the game's templates.
// A refused file says why in one line; an accepted one encodes back to itself; a verified one
// gives exactly the result it claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "rules/piece_set.h"
#include "rules/replay.h"

namespace {
const std::shared_ptr<const tamrix::PieceSet>& pieces() {
  static const auto set = [] {
    std::string error;
    auto s = std::make_shared<const tamrix::PieceSet>(
        tamrix::PieceSet::fromFolder(std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos", error));
    if (!error.empty()) std::abort();
    return s;
  }();
  return set;
}

void oneLine(const std::string& why) {
  if (why.empty() || why.find('\n') != std::string::npos) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tamrix::ReplayDecode d = tamrix::decodeReplay(text);
  if (!d.ok) {
    oneLine(d.error);
    return 0;
  }
  if (d.replay.encode() != text) std::abort();
  const tamrix::VerifyResult v = tamrix::verify(d.replay, pieces());
  if (!v.ok) {
    oneLine(v.error);
    return 0;
  }
  if (v.score != d.replay.score || v.lines != d.replay.lines || v.moves != d.replay.claimedMoves) std::abort();
  if (v.ranked == d.replay.start.has_value()) std::abort();
  return 0;
}
