// Fuzz target: a stored board string read for a 10 x 10 board, as a restore does before
// it changes any cell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/board_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCells = 100;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tamrix::ParsedBoardString parsed = tamrix::parseBoardString(text, kCells);
  // Counted independently of the parser: one more than the number of ";", so "1,a;0,b" has 2
  // tokens and empty text has 1.
  const auto tokens = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
  switch (parsed.status) {
    case tamrix::BoardStringStatus::tooManyTokens:
      if (tokens <= kCells || !parsed.configs.empty()) std::abort();
      break;
    case tamrix::BoardStringStatus::tokenWithoutComma:
      // The token count takes precedence: 101 tokens without a comma must be reported as
      // tooManyTokens, not as this status. Either refusal must leave configs empty.
      if (tokens > kCells || !parsed.configs.empty()) std::abort();
      break;
    case tamrix::BoardStringStatus::ok:
      // One record per token is required, not one per cell, so a string shorter than the board can
      // still be ok.
      if (parsed.configs.size() != tokens) std::abort();
      for (const auto& c : parsed.configs)
        if (!c.IsWellFormed() || c.TetrimoThatFillsName().find(';') != std::string::npos) std::abort();
      break;
  }
  return 0;
}
