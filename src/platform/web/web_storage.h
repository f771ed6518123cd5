#pragma once
// Player data in the browser: the data folder is an IndexedDB-backed file system (IDBFS).
// Files are written in memory as on any disk; commitPersistentData() copies the folder to
// IndexedDB in the background, so nothing waits. Browser build only.
#include <functional>
#include <string>

namespace tamrix {

// Mounts IDBFS on `dir` and reads back what IndexedDB holds; `ready` runs once that has
// finished (without stored data after one console line if IndexedDB is unavailable).
void mountPersistentData(const std::string& dir, std::function<void()> ready);
// Starts copying the data folder to IndexedDB. A call during a copy queues one more copy,
// so the last write always reaches IndexedDB.
void commitPersistentData();

}  // namespace tamrix
