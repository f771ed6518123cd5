/*
 * Sends static settings reads and writes to the current engine's store or, while a scratch layer
 * is on, through an in-memory overlay in front of it. Reads try the overlay's values, then its
 * removed keys, and reach the store only for keys the overlay doesn't mention. Writes and removals
 * stop at the overlay, so ending it brings the stored values back into view.
 */
#include "platform/settings/settings.h"

#include <map>
#include <optional>
#include <set>
#include <variant>

#include "platform/engine/engine.h"
#include "platform/settings/settings_store.h"

namespace tamrix {
namespace {
SettingsStore& store() { return Engine::current().settings(); }

// The scratch layer: values written while it is on, and the keys removed meanwhile.
struct Scratch {
  // A key is in at most one of values and removed: write and Settings::remove each take it out of
  // the other.
  std::map<std::string, std::variant<int, float, std::string>> values;
  std::set<std::string> removed;
};
std::optional<Scratch>& scratchLayer() {
  static std::optional<Scratch> layer;
  return layer;
}

template <class T>
T read(const std::string& key, T def) {
  if (auto& s = scratchLayer()) {
    // A scratch value of another type ends the search: after set("a", 1), a float read gives def
    // even if the store holds 0.5 under "a".
    if (const auto it = s->values.find(key); it != s->values.end())
      return std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : def;
    if (s->removed.count(key)) return def;
  }
  return store().get(key, def);
}

template <class T>
void write(const std::string& key, T v) {
  if (auto& s = scratchLayer()) {
    s->values[key] = std::move(v);
    s->removed.erase(key);
    return;
  }
  store().set(key, v);
}
}  // namespace

bool Settings::has(const std::string& key) {
  if (auto& s = scratchLayer()) {
    if (s->values.count(key)) return true;
    if (s->removed.count(key)) return false;
  }
  return store().has(key);
}
int Settings::get(const std::string& key, int def) { return read(key, def); }
float Settings::get(const std::string& key, float def) { return read(key, def); }
std::string Settings::get(const std::string& key, const std::string& def) { return read(key, def); }
std::string Settings::get(const std::string& key, const char* def) { return read(key, std::string(def)); }
void Settings::set(const std::string& key, int v) { write(key, v); }
void Settings::set(const std::string& key, float v) { write(key, v); }
void Settings::set(const std::string& key, const std::string& v) { write(key, v); }
void Settings::set(const std::string& key, const char* v) { write(key, std::string(v)); }
void Settings::remove(const std::string& key) {
  if (auto& s = scratchLayer()) {
    s->values.erase(key);
    s->removed.insert(key);
    return;
  }
  store().remove(key);
}

// Beginning again while a layer is on replaces it with an empty one; layers don't nest.
void Settings::beginScratch() { scratchLayer().emplace(); }
void Settings::endScratch() { scratchLayer().reset(); }
bool Settings::scratch() { return scratchLayer().has_value(); }
std::string Settings::directory() { return store().directory(); }

}  // namespace tamrix
