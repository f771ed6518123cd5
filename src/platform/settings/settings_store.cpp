// Sections: loading and recovery | SettingsStore.
#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/core/bounded_file.h"
#include "platform/log/log.h"
#include "platform/settings/settings_format.h"
#include "platform/settings/settings_writer.h"

namespace tamrix {
namespace {

using Value = SettingsValue;
using ValueMap = SettingsValues;

// Floats compare by bits so NaN and -0 count as "unchanged" when set again.
bool sameValue(const Value& a, const Value& b) {
  // Must come first: std::get<float>(b) throws when b holds another type. It also makes int 1 and
  // float 1.0 different values.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// ---- loading and recovery ----------------------------------------------------

bool pathExists(const std::string& path) {
  // lstat does not follow links, so a dangling symlink still counts as a taken name.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Moves a bad file to settings.json.corrupt-<unix time>[-n]; returns the new name or why not.
std::string setAside(const std::string& dir, bool& ok) {
  const std::string file = settingsPath(dir, kSettingsFileName);
  const std::string base = std::string(kSettingsFileName) + ".corrupt-" +
                           std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  // rename() replaces an existing target without a word, so a free name is sought first; a second
  // bad file in the same second gets "-1", the next "-2".
  for (int n = 1; pathExists(settingsPath(dir, name)); ++n) name = base + "-" + std::to_string(n);
  ok = ::rename(file.c_str(), settingsPath(dir, name).c_str()) == 0;
  if (!ok) return std::string("could not be set aside: ") + std::strerror(errno);
  return "set aside as " + name;
}

// What load() found; the flag tells the constructor that the values still need a save of their
// own.
struct Loaded {
  ValueMap values;
  bool restoredFromBackup = false;
};

// Tries the main file, then the backup, then gives empty values. It never fails: an unusable main
// file ends in one log line.
Loaded load(const std::string& dir) {
  const std::string file = settingsPath(dir, kSettingsFileName);
  // A save cut short (power loss, a kill) leaves its temporary files; none is ever read.
  ::unlink((file + kSettingsTempSuffix).c_str());
  ::unlink((file + kSettingsBackupSuffix + kSettingsTempSuffix).c_str());
  std::string text;
  std::string reason;
  switch (readBoundedFile(file, kMaxSettingsFileBytes, text, reason)) {
    case BoundedRead::missing:
      // No file means a first start: empty values, no log line and no look at the backup.
      return {};
    case BoundedRead::ok:
      if (auto values = decodeSettings(text, reason)) return {std::move(*values), false};
      reason = "is corrupt (" + reason + ")";
      break;
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
      reason = "is " + reason;
      break;
  }

  bool setAsideOk = false;
  // The bad file has to be moved before the backup is linked in below, because link() fails when
  // its target name exists. setAsideOk records whether that name is now free.
  std::string line = "settings: " + file + " " + reason + ", " + setAside(dir, setAsideOk) + "; ";
  const std::string backup = file + kSettingsBackupSuffix;
  std::string backupReason;
  Loaded loaded;
  switch (readBoundedFile(backup, kMaxSettingsFileBytes, text, backupReason)) {
    case BoundedRead::missing:
      line += "no backup, starting from defaults";
      break;
    case BoundedRead::ok:
      if (auto values = decodeSettings(text, backupReason)) {
        loaded = {std::move(*values), true};
        line += "restored from " + std::string(kSettingsFileName) + kSettingsBackupSuffix;
        // Put the backup back in place at once (a cheap link, no fsync) so a crash
        // before the next save does not start from nothing.
        if (setAsideOk) ::link(backup.c_str(), file.c_str());
        break;
      }
      // A backup that can be read but not decoded shares the message below, with backupReason
      // filled in by decodeSettings().
      [[fallthrough]];
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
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

  // Null for a missing key and for a value of another type alike, which is how the getters fall
  // back to their default. The pointer is good only until that entry is changed or removed, so
  // callers copy at once.
  template <typename T>
  const T* find(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  // Marks the store dirty only on a real change, so setting the same value every frame causes no
  // writes.
  void put(const std::string& key, Value v) {
    // Stored, it would make the whole file unreadable at the next start.
    if (!settingsValueFits(key, v)) {
      const auto* text = std::get_if<std::string>(&v);
      logLine("settings: a key of " + std::to_string(key.size()) + " bytes with a value of " +
              std::to_string(text ? text->size() : sizeof(int)) + " bytes is beyond what the settings file holds; "
              "not stored");
      return;
    }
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
    // Cleared on hand-over, not on success; a failed write is remembered by the writer instead,
    // and flushNow() asks for it.
    dirty = false;
    // The lambda owns a copy of the map, so the writer thread can encode it without a lock while
    // the frame thread goes on changing `values`.
    writer.submit([snapshot = values] { return encodeSettings(snapshot); });
  }

  ValueMap values;
  bool dirty = false;
  // Declared last and so destroyed first: its thread is joined before the other members go.
  SettingsWriter writer;
};

SettingsStore::SettingsStore(std::string dir, bool useWriterThread)
    : dir_(std::move(dir)), impl_(std::make_unique<Impl>(dir_, useWriterThread)) {
  // The writer exists by now but has been given nothing, so it cannot touch the files while load()
  // cleans up and renames them.
  Loaded loaded = load(dir_);
  impl_->values = std::move(loaded.values);
  // A restored backup is saved again on the next frame, as a proper file of its own.
  impl_->dirty = loaded.restoredFromBackup;
}

// Has to run while impl_ is alive; destroying impl_ afterwards joins the writer thread.
SettingsStore::~SettingsStore() { flushNow(); }

// True whatever the type, so has() can be true while a get() of another type still returns its
// default.
bool SettingsStore::has(const std::string& key) const { return impl_->values.count(key) != 0; }

int SettingsStore::get(const std::string& key, int def) const {
  const int* v = impl_->find<int>(key);
  return v ? *v : def;
}

// No conversion between number types: after set("v", 1), get("v", 0.5f) returns 0.5.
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
  // A null default becomes an empty string, since building a std::string from null is undefined.
  return def ? def : "";
}

void SettingsStore::set(const std::string& key, int v) { impl_->put(key, v); }
void SettingsStore::set(const std::string& key, float v) { impl_->put(key, v); }
void SettingsStore::set(const std::string& key, const std::string& v) { impl_->put(key, v); }
// Null is stored as an empty string; it does not remove the key.
void SettingsStore::set(const std::string& key, const char* v) {
  impl_->put(key, std::string(v ? v : ""));
}

void SettingsStore::remove(const std::string& key) {
  // Removing an absent key changes nothing and so causes no save.
  if (impl_->values.erase(key) != 0) impl_->dirty = true;
}

// Many changes within a frame become one snapshot. A failed save is not repeated here until
// something changes again.
void SettingsStore::frameFlush() {
  if (impl_->dirty) impl_->submit();
}

void SettingsStore::flushNow() {
  // A failed save is tried again here even without changes: quit is the last chance.
  if (impl_->dirty || impl_->writer.lastWriteFailed()) impl_->submit();
  // Needed even when nothing was submitted just now, because a snapshot from an earlier frame may
  // still be on its way to disk.
  impl_->writer.waitIdle();
}

const std::string& SettingsStore::directory() const { return dir_; }

std::string SettingsStore::defaultDirectory(const std::string& fallback) {
  const char* env = std::getenv("TAMRIX_DATA_DIR");
  if (env && *env) return env;
  return fallback;
}

}  // namespace tamrix
