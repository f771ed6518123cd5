// Sections: byte-safe strings | file format | loading and recovery | SettingsStore.
//
// File format (one entry per line, readable when keys and values are UTF-8):
//   {"format":"tamrix-settings","version":1,"entries":[
//   {"key":"HIGHSCORE","int":1200},
//   {"key":"volume","float":0.75},
//   {"key_hex":"ff00","string_hex":"6869"}
//   ]}
// A key is "key" (UTF-8 text) or "key_hex" (any bytes); a value is "int", "float"
// (a number, or "nan", "inf", "-inf"), "string" or "string_hex".
#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/log/log.h"
#include "platform/settings/settings_writer.h"

namespace tamrix {
namespace {

using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value>;

constexpr std::string_view kFormatName = "tamrix-settings";
constexpr int kFormatVersion = 1;
// Far above any real settings file; keeps a hostile file from taking all memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// The format nests object > array > object > value.
constexpr int kMaxDepth = 3;

// Floats compare by bits so NaN and -0 count as "unchanged" when set again.
bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// ---- byte-safe strings -------------------------------------------------------

// Well-formed UTF-8 as the JSON library demands: no overlongs, surrogates or values
// above U+10FFFF.
bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi) return false;
    for (std::size_t k = 2; k < len; ++k) {
      const auto ck = static_cast<unsigned char>(s[i + k]);
      if (ck < 0x80 || ck > 0xBF) return false;
    }
    i += len;
  }
  return true;
}

std::string toHex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (const char ch : s) {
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

// ---- file format -------------------------------------------------------------

using OrderedJson = nlohmann::ordered_json;

void putText(OrderedJson& entry, const char* field, const std::string& text) {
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

std::string encode(const ValueMap& values) {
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

using Json = nlohmann::json;

std::optional<std::string> readText(const Json& entry, const std::string& field) {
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

struct TooDeep {};

// Everything in the file is checked; the first problem names the reason it is corrupt.
std::optional<ValueMap> decode(std::string_view text, std::string& reason) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(),
                       [](int depth, Json::parse_event_t, Json&) {
                         if (depth > kMaxDepth) throw TooDeep{};
                         return true;
                       });
  } catch (const Json::exception&) {
    reason = "not valid JSON";
    return std::nullopt;
  } catch (const TooDeep&) {
    reason = "nested too deeply";
    return std::nullopt;
  }
  const auto format = root.is_object() ? root.find("format") : root.end();
  if (root.size() != 3 || format == root.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kFormatName) {
    reason = "not a settings file";
    return std::nullopt;
  }
  const auto version = root.find("version");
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
    if (entry.is_object() && entry.size() == 2) {
      key = readText(entry, "key");
      value = readValue(entry);
    }
    if (!key || !value) {
      reason = "entry " + std::to_string(i) + " is malformed";
      return std::nullopt;
    }
    if (!values.emplace(std::move(*key), std::move(*value)).second) {
      reason = "entry " + std::to_string(i) + " repeats a key";
      return std::nullopt;
    }
  }
  return values;
}

// ---- loading and recovery ----------------------------------------------------

enum class ReadResult { ok, missing, unreadable };

ReadResult readFile(const std::string& path, std::string& out, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: the folder is a file, so there is no settings file in it either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
    reason = std::string("unreadable: ") + std::strerror(errno);
    return ReadResult::unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "not a regular file";
    return ReadResult::unreadable;
  }
  out.clear();
  char buf[1 << 14];
  ReadResult result = ReadResult::ok;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::string("unreadable: ") + std::strerror(errno);
      result = ReadResult::unreadable;
      break;
    }
    if (n == 0) break;
    // The size on disk is not trusted; the limit holds however much arrives.
    if (out.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
      reason = "too large";
      result = ReadResult::unreadable;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

bool pathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Moves a bad file to settings.json.corrupt-<unix time>[-n]; returns the new name or why not.
std::string setAside(const std::string& dir, bool& ok) {
  const std::string file = settingsPath(dir, kSettingsFileName);
  const std::string base = std::string(kSettingsFileName) + ".corrupt-" +
                           std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 1; pathExists(settingsPath(dir, name)); ++n) name = base + "-" + std::to_string(n);
  ok = ::rename(file.c_str(), settingsPath(dir, name).c_str()) == 0;
  if (!ok) return std::string("could not be set aside: ") + std::strerror(errno);
  return "set aside as " + name;
}

struct Loaded {
  ValueMap values;
  bool restoredFromBackup = false;
};

Loaded load(const std::string& dir) {
  const std::string file = settingsPath(dir, kSettingsFileName);
  std::string text;
  std::string reason;
  switch (readFile(file, text, reason)) {
    case ReadResult::missing:
      return {};
    case ReadResult::ok:
      if (auto values = decode(text, reason)) return {std::move(*values), false};
      reason = "is corrupt (" + reason + ")";
      break;
    case ReadResult::unreadable:
      reason = "is " + reason;
      break;
  }

  bool setAsideOk = false;
  std::string line = "settings: " + file + " " + reason + ", " + setAside(dir, setAsideOk) + "; ";
  const std::string backup = file + kSettingsBackupSuffix;
  std::string backupReason;
  Loaded loaded;
  switch (readFile(backup, text, backupReason)) {
    case ReadResult::missing:
      line += "no backup, starting from defaults";
      break;
    case ReadResult::ok:
      if (auto values = decode(text, backupReason)) {
        loaded = {std::move(*values), true};
        line += "restored from " + std::string(kSettingsFileName) + kSettingsBackupSuffix;
        // Put the backup back in place at once (a cheap link, no fsync) so a crash
        // before the next save does not start from nothing.
        if (setAsideOk) ::link(backup.c_str(), file.c_str());
        break;
      }
      [[fallthrough]];
    case ReadResult::unreadable:
      line += "the backup is no good either (" + backupReason + "), starting from defaults";
      break;
  }
  logLine(line);
  return loaded;
}

}  // namespace

// ---- SettingsStore -----------------------------------------------------------

struct SettingsStore::Impl {
  Impl(const std::string& dir, bool useWriterThread) : writer(dir, useWriterThread) {}

  template <typename T>
  const T* find(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  void put(const std::string& key, Value v) {
    const auto it = values.find(key);
    if (it == values.end()) {
      values.emplace(key, std::move(v));
    } else if (!sameValue(it->second, v)) {
      it->second = std::move(v);
    } else {
      return;
    }
    dirty = true;
  }

  void submit() {
    dirty = false;
    writer.submit([snapshot = values] { return encode(snapshot); });
  }

  ValueMap values;
  bool dirty = false;
  SettingsWriter writer;
};

SettingsStore::SettingsStore(std::string dir, bool useWriterThread)
    : dir_(std::move(dir)), impl_(std::make_unique<Impl>(dir_, useWriterThread)) {
  Loaded loaded = load(dir_);
  impl_->values = std::move(loaded.values);
  // A restored backup is saved again on the next frame, as a proper file of its own.
  impl_->dirty = loaded.restoredFromBackup;
}

SettingsStore::~SettingsStore() { flushNow(); }

bool SettingsStore::has(const std::string& key) const { return impl_->values.count(key) != 0; }

int SettingsStore::get(const std::string& key, int def) const {
  const int* v = impl_->find<int>(key);
  return v ? *v : def;
}

float SettingsStore::get(const std::string& key, float def) const {
  const float* v = impl_->find<float>(key);
  return v ? *v : def;
}

std::string SettingsStore::get(const std::string& key, const std::string& def) const {
  const std::string* v = impl_->find<std::string>(key);
  return v ? *v : def;
}

std::string SettingsStore::get(const std::string& key, const char* def) const {
  const std::string* v = impl_->find<std::string>(key);
  if (v) return *v;
  return def ? def : "";
}

void SettingsStore::set(const std::string& key, int v) { impl_->put(key, v); }
void SettingsStore::set(const std::string& key, float v) { impl_->put(key, v); }
void SettingsStore::set(const std::string& key, const std::string& v) { impl_->put(key, v); }
void SettingsStore::set(const std::string& key, const char* v) {
  impl_->put(key, std::string(v ? v : ""));
}

void SettingsStore::remove(const std::string& key) {
  if (impl_->values.erase(key) != 0) impl_->dirty = true;
}

void SettingsStore::frameFlush() {
  if (impl_->dirty) impl_->submit();
}

void SettingsStore::flushNow() {
  // A failed save is tried again here even without changes: quit is the last chance.
  if (impl_->dirty || impl_->writer.lastWriteFailed()) impl_->submit();
  impl_->writer.waitIdle();
}

const std::string& SettingsStore::directory() const { return dir_; }

std::string SettingsStore::defaultDirectory(const std::string& fallback) {
  const char* env = std::getenv("TAMRIX_DATA_DIR");
  if (env && *env) return env;
  return fallback;
}

}  // namespace tamrix
