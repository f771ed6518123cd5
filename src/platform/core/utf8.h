#pragma once
#include <cstddef>
#include <string_view>

namespace tamrix {

// Well-formed UTF-8 as the JSON library demands: no overlongs, surrogates or values above
// U+10FFFF.
bool isValidUtf8(std::string_view s);

}  // namespace tamrix

namespace tamrix {

// Letters (code points) of UTF-8 text, counted by their lead bytes.
std::size_t utf8Letters(std::string_view s);
// The first `letters` letters of the text, never part of one.
std::string_view utf8Prefix(std::string_view s, std::size_t letters);
// The text without its last letter (a whole multi-byte sequence).
std::string_view utf8DropLast(std::string_view s);

}  // namespace tamrix
