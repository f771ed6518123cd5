#pragma once
// Persistent key-value settings (ints, floats, strings) kept in memory and saved
// durably by one writer thread, at most once per frame.
//
// Use from the frame thread only. Keys and string values may hold any bytes, up to the
// bounds in settings_format.h; a set beyond them is logged and not stored.
#include <memory>
#include <string>

#include "platform/settings/durable_file.h"

namespace tamrix {

class SettingsStore {
 public:
  // Opens <dir>/settings.json. A missing or damaged file is restored from a good backup,
  // else the defaults are used, with one log line (see durable_file.h); nothing here waits
  // on the writer. `commit` runs after each durable write (see DataCommit).
  explicit SettingsStore(std::string dir, bool useWriterThread = true, DataCommit commit = nullptr);
  // Writes the latest state durably, then stops the writer.
  ~SettingsStore();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool has(const std::string& key) const;
  // A value of another type reads as absent, so the default comes back.
  int get(const std::string& key, int def) const;
  float get(const std::string& key, float def) const;
  std::string get(const std::string& key, const std::string& def) const;
  std::string get(const std::string& key, const char* def) const;

  // Setting a key replaces its value and its type.
  void set(const std::string& key, int v);
  void set(const std::string& key, float v);
  void set(const std::string& key, const std::string& v);
  void set(const std::string& key, const char* v);
  void remove(const std::string& key);

  // Once per frame: hands a snapshot to the writer if anything changed; never waits on I/O.
  // Without a writer thread the snapshot is written here instead.
  void frameFlush();
  // On quit or background: returns once the latest state is on disk (or the write failed).
  void flushNow();

  const std::string& directory() const;

  // TAMRIX_DATA_DIR when set and not empty, otherwise `fallback`.
  static std::string defaultDirectory(const std::string& fallback);

 private:
  struct Impl;
  std::string dir_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tamrix
