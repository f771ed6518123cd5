// Sections: loading and recovery | SettingsStore.
#include "platform/settings/settings_store.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log/log.h"
#include "platform/settings/durable_file.h"
#include "platform/settings/settings_format.h"
#include "platform/settings/settings_writer.h"

namespace tamrix {
namespace {

using Value = SettingsValue;
using ValueMap = SettingsValues;

// Floats compare by bits so NaN and -0 count as "unchanged" when set again.
bool sameValue(const Value& a, const Value& b) {
  // Setting the float 1.0 over the int 1 is a change, since the type is saved too. Past this line
  // std::get<float>(b) can't fail when a holds a float.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// ---- loading and recovery ----------------------------------------------------

struct Loaded {
  ValueMap values;
  bool restoredFromBackup = false;
};

Loaded load(const std::string& dir) {
  Loaded loaded;
  const DurableFileLoad found = loadDurableFile(dir, kSettingsFileName, kMaxSettingsFileBytes,
                                                {"settings", "starting from defaults"},
                                                [&](const std::string& text, std::string& reason) {
                                                  // May be given the main file's text and then the
                                                  // backup's; loaded.values is filled only from text
                                                  // that decoded. The move empties the map but not the
                                                  // optional around it, so has_value() still reports
                                                  // success.
                                                  auto values = decodeSettings(text, reason);
                                                  if (values) loaded.values = std::move(*values);
                                                  return values.has_value();
                                                });
  loaded.restoredFromBackup = found.restoredFromBackup;
  return loaded;
}

}  // namespace

// ---- SettingsStore -----------------------------------------------------------

struct SettingsStore::Impl {
  Impl(const std::string& dir, bool useWriterThread, DataCommit commit)
      : writer(dir, useWriterThread, kSettingsFileName, "settings", commit) {}

  template <typename T>
  const T* find(const std::string& key) const {
    const auto it = values.find(key);
    // get_if gives null for another type, so a getter can't tell that from an absent key. The
    // pointer leads into the map and goes stale once the entry is erased or changes type.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  // Marks the store dirty only on a real change, so a game that sets the same value every frame
  // causes no writes.
  void put(const std::string& key, Value v) {
    // Stored, it would make the whole file unreadable at the next start.
    if (!settingsValueFits(key, v)) {
      const auto* text = std::get_if<std::string>(&v);
      logLine("settings: a key of " + std::to_string(key.size()) + " bytes with a value of " +
              std::to_string(text ? text->size() : sizeof(int)) +
              " bytes is beyond what the settings file holds; "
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

  // Clears dirty before the result is known: after a failed write, frameFlush waits for the next
  // change, while flushNow finds the failure through lastWriteFailed. The map is copied into the
  // job, so the writer thread can encode it while the frame thread goes on changing values without
  // a lock.
  void submit() {
    dirty = false;
    writer.submit([snapshot = values] { return encodeSettings(snapshot); });
  }

  ValueMap values;
  bool dirty = false;
  SettingsWriter writer;
};

// Impl is given dir_, not dir, which has been moved from by then; this needs dir_ declared before
// impl_. The writer thread may already be running, but it has no work until the first submit, so
// it doesn't write the file while load recovers it.
SettingsStore::SettingsStore(std::string dir, bool useWriterThread, DataCommit commit)
    : dir_(std::move(dir)), impl_(std::make_unique<Impl>(dir_, useWriterThread, commit)) {
  Loaded loaded = load(dir_);
  impl_->values = std::move(loaded.values);
  // A restored backup is saved again on the next frame, as a proper file of its own.
  impl_->dirty = loaded.restoredFromBackup;
}

// Changes since the last frameFlush exist only in values; without this flush the writer would stop
// without them.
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
// A null pointer is stored as an empty string, so the key then exists.
void SettingsStore::set(const std::string& key, const char* v) { impl_->put(key, std::string(v ? v : "")); }

void SettingsStore::remove(const std::string& key) {
  // Removing an absent key changes nothing and causes no save.
  if (impl_->values.erase(key) != 0) impl_->dirty = true;
}

void SettingsStore::frameFlush() {
  if (impl_->dirty) impl_->submit();
}

void SettingsStore::flushNow() {
  // A failed save is tried again here even without changes: quit is the last chance.
  if (impl_->dirty || impl_->writer.lastWriteFailed()) impl_->submit();
  // Without a writer thread, submit has already done the write and this returns at once.
  impl_->writer.waitIdle();
}

const std::string& SettingsStore::directory() const { return dir_; }

std::string SettingsStore::defaultDirectory(const std::string& fallback) {
  const char* env = std::getenv("TAMRIX_DATA_DIR");
  if (env && *env) return env;
  return fallback;
}

}  // namespace tamrix
