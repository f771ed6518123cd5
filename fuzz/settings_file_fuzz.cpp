// Fuzz target: the settings file's decoder. Whatever it accepts is within the bounds and
// survives being written and read again unchanged.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/settings_format.h"

namespace {

bool same(const tamrix::SettingsValue& a, const tamrix::SettingsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))  // by bits: NaN and -0 too
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const auto values = tamrix::decodeSettings(text, reason);
  if (!values) {
    if (reason.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (size > tamrix::kMaxSettingsFileBytes) std::abort();
  for (const auto& [key, value] : *values)
    if (!tamrix::settingsValueFits(key, value)) std::abort();
  const std::string again = tamrix::encodeSettings(*values);
  const auto reread = tamrix::decodeSettings(again, reason);
  if (!reread || reread->size() != values->size()) std::abort();
  for (auto a = values->begin(), b = reread->begin(); a != values->end(); ++a, ++b)
    if (a->first != b->first || !same(a->second, b->second)) std::abort();
  return 0;
}
