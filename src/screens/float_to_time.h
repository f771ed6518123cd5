#pragma once
// Clock-style text for a number of seconds, in one of thirteen named formats.
#include <string>
#include <string_view>

namespace tamrix {

// Returns "error" for an unknown format key or a non-finite value.
std::string FloatToTime(float toConvert, std::string_view format);

}  // namespace tamrix
