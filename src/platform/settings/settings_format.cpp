// Sections: byte-safe strings | encoding | decoding.
#include "platform/settings/settings_format.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/utf8.h"

namespace tamrix {
namespace {

constexpr std::string_view kFormatName = "tamrix-settings";
constexpr int kFormatVersion = 1;
// The format nests object > array > object > value.
constexpr int kMaxDepth = 3;

using Value = SettingsValue;
using ValueMap = SettingsValues;

// ---- byte-safe strings -------------------------------------------------------

std::string toHex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (const char ch : s) {
    // char may be signed: without the cast, byte 0xff could become -1 and index before kDigits.
    const auto c = static_cast<unsigned char>(ch);
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes toHex, two digits to a byte: "6869" gives 0x68 and 0x69, which is "hi". An odd length or
// a character that is no hex digit refuses the whole string.
std::optional<std::string> fromHex(std::string_view s) {
  if (s.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(s.size() / 2);
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = hexDigit(s[i]);
    const int lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>((hi << 4) | lo);
  }
  return out;
}

// ---- encoding ----------------------------------------------------------------

using OrderedJson = nlohmann::ordered_json;

void putText(OrderedJson& entry, const char* field, const std::string& text) {
  // dump() throws on text that isn't UTF-8, so such bytes go out as hex, and the field's name
  // tells readText which form to undo.
  if (isValidUtf8(text)) {
    entry[field] = text;
  } else {
    entry[std::string(field) + "_hex"] = toHex(text);
  }
}

// JSON has no NaN or infinity, so those are spelled as strings.
OrderedJson floatJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);  // a double prints every float exactly
}

}  // namespace

// Builds the outer object by hand so that each entry gets its own line: dump() without an indent
// writes no line breaks and escapes those inside strings. The map's key order makes equal maps
// give equal text.
std::string encodeSettings(const SettingsValues& values) {
  std::string out = "{\"format\":\"";
  out += kFormatName;
  out += "\",\"version\":" + std::to_string(kFormatVersion) + ",\"entries\":[";
  const char* separator = "\n";
  for (const auto& [key, value] : values) {
    OrderedJson entry = OrderedJson::object();
    putText(entry, "key", key);
    if (const int* i = std::get_if<int>(&value)) {
      entry["int"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["float"] = floatJson(*f);
    } else {
      putText(entry, "string", std::get<std::string>(value));
    }
    out += separator;
    out += entry.dump();
    separator = ",\n";
  }
  out += "\n]}\n";
  return out;
}

// ---- decoding ----------------------------------------------------------------

namespace {

using Json = nlohmann::json;

std::optional<std::string> readText(const Json& entry, const std::string& field) {
  // The hex field is tried only when the plain one is absent; a plain field of the wrong type is a
  // failure.
  if (auto it = entry.find(field); it != entry.end()) {
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }
  if (auto it = entry.find(field + "_hex"); it != entry.end()) {
    if (!it->is_string()) return std::nullopt;
    return fromHex(it->get_ref<const std::string&>());
  }
  return std::nullopt;
}

std::optional<int> readInt(const Json& j) {
  // The parser keeps non-negative integers as unsigned, and is_number_integer is true for those
  // too, so they are tested first: read as int64, 18446744073709551615 would wrap to -1 and pass.
  // 1.0 counts as a float and is refused.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<float> readFloat(const Json& j) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::nanf("");
    if (s == "inf") return INFINITY;
    if (s == "-inf") return -INFINITY;
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  // Whole numbers are taken too, so 1 reads as 1.0f. 1e39 fits a double but is above FLT_MAX, so
  // the next check refuses it.
  const double d = j.get<double>();
  // Out of float range the conversion is undefined, so such a file is corrupt.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<Value> readValue(const Json& entry) {
  if (auto it = entry.find("int"); it != entry.end()) {
    if (auto i = readInt(*it)) return Value(*i);
    return std::nullopt;
  }
  if (auto it = entry.find("float"); it != entry.end()) {
    if (auto f = readFloat(*it)) return Value(*f);
    return std::nullopt;
  }
  if (auto s = readText(entry, "string")) return Value(std::move(*s));
  return std::nullopt;
}

}  // namespace

// All or nothing: one bad entry refuses the whole text, so a caller never gets half a map.
std::optional<SettingsValues> decodeSettings(std::string_view text, std::string& reason) {
  if (text.size() > kMaxSettingsFileBytes) {
    reason = "too large";
    return std::nullopt;
  }
  // No exceptions: the browser build cannot catch them. What lies deeper than any settings
  // file goes is dropped unbuilt (the parser itself keeps no recursion to overflow).
  bool tooDeep = false;
  // The callback sees the root at depth 0, the list at 1, an entry at 2 and its keys and values at
  // 3; anything inside such a value comes at 4 and sets the flag.
  const Json root = Json::parse(
      text.begin(), text.end(),
      [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      /*allow_exceptions=*/false);
  // Tested before is_discarded, because the callback's refusals can leave the root discarded as
  // well, and the reason would then read "not valid JSON".
  if (tooDeep) {
    reason = "nested too deeply";
    return std::nullopt;
  }
  if (root.is_discarded()) {
    reason = "not valid JSON";
    return std::nullopt;
  }
  // A root such as [1,2,3] has size 3 but no members to look up; end() makes the next test refuse
  // it before format is dereferenced.
  const auto format = root.is_object() ? root.find("format") : root.end();
  if (root.size() != 3 || format == root.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kFormatName) {
    reason = "not a settings file";
    return std::nullopt;
  }
  const auto version = root.find("version");
  // readInt gives nullopt for anything but an int, and nullopt compares unequal to the version, so
  // "1" as a string is refused here too.
  if (version == root.end() || readInt(*version) != kFormatVersion) {
    reason = "unknown version";
    return std::nullopt;
  }
  const auto entriesIt = root.find("entries");
  if (entriesIt == root.end() || !entriesIt->is_array()) {
    reason = "entries are not a list";
    return std::nullopt;
  }
  const Json& entries = *entriesIt;
  ValueMap values;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Json& entry = entries[i];
    std::optional<std::string> key;
    std::optional<Value> value;
    // One key and one value: with "int" and "float" both beside the key, the size is 3 and the
    // entry is refused.
    if (entry.is_object() && entry.size() == 2) {
      key = readText(entry, "key");
      value = readValue(entry);
    }
    if (!key || !value) {
      reason = "entry " + std::to_string(i) + " is malformed";
      return std::nullopt;
    }
    if (!settingsValueFits(*key, *value)) {
      reason = "entry " + std::to_string(i) + " is too large";
      return std::nullopt;
    }
    // Keys are compared decoded: "key":"hi" and "key_hex":"6869" name the same key, so the second
    // is refused.
    if (!values.emplace(std::move(*key), std::move(*value)).second) {
      reason = "entry " + std::to_string(i) + " repeats a key";
      return std::nullopt;
    }
  }
  return values;
}

// The store asks this before keeping a value and the decoder asks it on reading, so the two agree
// on what fits. Limits are inclusive: a key of 1024 bytes fits, one of 1025 doesn't. For numbers
// only the key counts.
bool settingsValueFits(const std::string& key, const SettingsValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return key.size() <= kMaxSettingsKeyBytes && (!text || text->size() <= kMaxSettingsValueBytes);
}

}  // namespace tamrix
