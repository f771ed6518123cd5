#pragma once
// Forced into every file of the browser build: emscripten 3.1.6's libc++ predates
// std::bit_cast and floating-point std::to_chars; clang 14 and snprintf fill the gaps.
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
namespace std {
// Shortest text that reads back as the same float, like the standard overload: plain
// digits unless the exponent form is shorter.
inline to_chars_result to_chars(char* first, char* last, float value) noexcept {
  char sci[32], fixed[64];
  int ns = 0, nf = -1;
  for (int precision = 1; precision <= 9; ++precision) {
    ns = std::snprintf(sci, sizeof sci, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(sci, nullptr) == value || value != value) break;
  }
  for (int decimals = 0; decimals <= 50 && value == value; ++decimals) {
    const int n = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    if (n > 0 && n < static_cast<int>(sizeof fixed) && std::strtof(fixed, nullptr) == value) {
      nf = n;
      break;
    }
  }
  const bool useFixed = nf > 0 && nf <= ns;
  const char* text = useFixed ? fixed : sci;
  const int n = useFixed ? nf : ns;
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc{}};
}
}  // namespace std
#endif
