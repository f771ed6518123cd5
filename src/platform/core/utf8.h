#pragma once
#include <string_view>

namespace tamrix {

// Well-formed UTF-8 as the JSON library demands: no overlongs, surrogates or values above
// U+10FFFF.
bool isValidUtf8(std::string_view s);

}  // namespace tamrix
