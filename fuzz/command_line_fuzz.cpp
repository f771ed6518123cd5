// Fuzz target: the command line. The input is split at NUL bytes into arguments after the
// program name; the whole input is also read as a --size value. The reader never throws,
// and what it lets run is within range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

constexpr std::size_t kMaxArguments = 24;

// The plain reading of "WxH": digits, "x", digits, no more.
bool plainSize(std::string_view s, long long& w, long long& h) {
  const auto x = s.find('x');
  if (x == std::string_view::npos || x == 0 || x + 1 == s.size()) return false;
  w = h = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i == x) continue;
    if (s[i] < '0' || s[i] > '9') return false;
    long long& v = i < x ? w : h;
    v = std::min(v * 10 + (s[i] - '0'), 1'000'000'000LL);  // past any side: stays past it
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  int width = -1, height = -1;
  long long w = 0, h = 0;
  const bool expected = plainSize(text, w, h) && w >= 1 && h >= 1 && w <= tamrix::kMaxSide && h <= tamrix::kMaxSide;
  if (tamrix::parseSize(text, width, height) != expected) std::abort();
  if (expected && (width != w || height != h)) std::abort();

  std::vector<std::string> words{"tamrix"};
  for (std::size_t from = 0; from <= size && words.size() <= kMaxArguments;) {
    const std::size_t end = std::min(text.find('\0', from), size);
    words.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  std::vector<const char*> argv;
  for (const auto& word : words) argv.push_back(word.c_str());
  const tamrix::CommandLineResult r = tamrix::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!r.run) {
    if (r.output.empty() && r.errors.empty()) std::abort();  // a stop always says something
    return 0;
  }
  const tamrix::CommandLine& o = r.options;
  if (o.frames == 0 || o.frames < -1 || o.games < 1) std::abort();
  if (o.width < 1 || o.height < 1 || o.width > tamrix::kMaxSide || o.height > tamrix::kMaxSide) std::abort();
  return 0;
}
