#pragma once
// One durable data file of the game (the settings, the local leaderboard): how it is written
// and how it is read back at start-up, recovering from its backup when it is damaged.
//
// Writing: temp file -> fsync -> the previous file kept as .bak -> rename over -> fsync the
// folder. Reading: a good file is used as it is; a missing or bad one is restored from a good
// backup; a bad file is set aside as <name>.corrupt-<unix time>[-n] (a bad backup as
// <name>.bak.corrupt-...), and with no good copy the data starts fresh. A kill at any step of
// the recovery leaves the good data under the file's name or the backup's, so the next start
// finds it again.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tamrix {

inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr const char* kSettingsBackupSuffix = ".bak";
inline constexpr const char* kSettingsTempSuffix = ".tmp";

// <dir>/<name>, or just <name> when dir is empty.
std::string settingsPath(const std::string& dir, const std::string& name);

// Writes <dir>/<name> as above. Creates the folder if needed. Returns an empty string on
// success, else the reason.
std::string writeFileDurably(const std::string& dir, const std::string& name, std::string_view contents);

// What makes a durable write last where the data folder lives in memory (the browser copies
// it to IndexedDB); the backend gives it (Backend::dataCommit). A plain function, so a
// writer may call it on its own thread and keep it past the engine that gave it.
using DataCommit = void (*)();

struct DurableFileNames {
  std::string what;        // names the data at the start of the log line: "settings"
  std::string freshStart;  // what happens with no good copy: "starting from defaults"
};

struct DurableFileLoad {
  bool found = false;               // `accept` took a file's text
  bool restoredFromBackup = false;  // that text was the backup's
};

// Takes the text of a file when it is good (keeping what it read), or gives the reason it is not.
using DurableAccept = std::function<bool(const std::string& text, std::string& reason)>;

// Reads <dir>/<name> (at most maxBytes, never blocking on a file that is not a regular one) with
// the recovery above; logs one line whenever it had to do more than read the file. Temporary
// files of a save cut short are removed first: none is ever read.
DurableFileLoad loadDurableFile(const std::string& dir, const std::string& name, std::size_t maxBytes,
                                const DurableFileNames& names, const DurableAccept& accept);

// For the kill tests: called before each link, rename, fsync and unlink of a recovery.
using DurableStepHook = void (*)(const char* step, const std::string& path);
void setDurableStepHook(DurableStepHook hook);

}  // namespace tamrix
