/*
 * Splits the text into views first, then checks them, then builds the configs, so a bad token
 * leaves no half-filled list. Fewer tokens than cells are accepted.
 */
#include "board/board_string.h"

namespace tamrix {

ParsedBoardString parseBoardString(std::string_view text, std::size_t cellCount) {
  ParsedBoardString out;
  std::vector<std::string_view> tokens;
  std::size_t from = 0;
  while (true) {
    // With cellCount 2, "1,a;0,;1,b" stops here before its third token is read. A trailing ";"
    // also counts as one more, empty, token.
    if (tokens.size() == cellCount) {  // one more token follows: too many
      out.status = BoardStringStatus::tooManyTokens;
      return out;
    }
    const auto sep = text.find(';', from);
    tokens.push_back(text.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from));
    // Leaving after the last piece means empty text still yields one empty token, reported as
    // tokenWithoutComma.
    if (sep == std::string_view::npos) break;
    from = sep + 1;
  }
  for (auto t : tokens)
    if (t.find(',') == std::string_view::npos) {
      out.status = BoardStringStatus::tokenWithoutComma;
      return out;
    }
  out.configs.reserve(tokens.size());
  for (auto t : tokens) out.configs.emplace_back(t);
  return out;
}

}  // namespace tamrix
