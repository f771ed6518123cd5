// Fuzzes the reader of the stored offer string: any bytes split into at most the spawn
// points' count of entries, each looked up only by exact match in the template listing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/template_listing.h"
#include "flow/game_state_serializer.h"
#include "pieces/tetrimo_templates.h"

namespace {
// A listing like the game's, with names close to what an attacker would try.
const std::vector<std::string> kListing{"Bar2H", "Dot1", "L4Up", "Square4", "Z4V"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t limit = size == 0 ? 3 : 1 + data[0] % 4;
  const auto entries = tamrix::GameStateSerializer::SplitOfferString(text, limit);
  if (entries.empty() || entries.size() > limit) std::abort();
  std::size_t used = 0;
  for (const auto& e : entries) {
    if (e.find(',') != std::string::npos) std::abort();
    used += e.size() + 1;
    // A listed entry is exactly a listing name: no path, no separator gets through.
    if (tamrix::TemplateListing::isListed(e, kListing) &&
        (e.find('/') != std::string::npos || e.find('.') != std::string::npos || e == "null"))
      std::abort();
  }
  // The pieces are the text's own, in order: joined back they are a prefix of it.
  if (used - 1 > size) std::abort();
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "," : "") + entries[i];
  if (text.substr(0, joined.size()) != joined) std::abort();
  if (entries.size() < limit && joined.size() != size) std::abort();
  return 0;
}
