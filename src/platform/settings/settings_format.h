#pragma once
// The settings file's text: the value map encoded, and decoded with every part checked.
//
// Format (one entry per line, readable when keys and values are UTF-8):
//   {"format":"tamrix-settings","version":1,"entries":[
//   {"key":"HIGHSCORE","int":1200},
//   {"key":"volume","float":0.75},
//   {"key_hex":"ff00","string_hex":"6869"}
//   ]}
// A key is "key" (UTF-8 text) or "key_hex" (any bytes); a value is "int", "float"
// (a number, or "nan", "inf", "-inf"), "string" or "string_hex".
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tamrix {

using SettingsValue = std::variant<int, float, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

// Bounds far above anything the game stores (its largest value, the saved board, is a
// few kilobytes), so that a hostile or damaged file costs no more than a normal start-up.
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
inline constexpr std::size_t kMaxSettingsKeyBytes = 1u << 10;
inline constexpr std::size_t kMaxSettingsValueBytes = 64u << 10;

std::string encodeSettings(const SettingsValues& values);
// The values, or nullopt with the first problem found in `reason`.
std::optional<SettingsValues> decodeSettings(std::string_view text, std::string& reason);
// Within the bounds the decoder accepts.
bool settingsValueFits(const std::string& key, const SettingsValue& value);

}  // namespace tamrix
