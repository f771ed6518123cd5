#pragma once
// Durable saving of one data file (the settings, the local leaderboard), on one background
// thread or inline.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/settings/durable_file.h"

namespace tamrix {

class SettingsWriter {
 public:
  // Runs on the writer, so building the file text costs the frame thread nothing.
  using Render = std::function<std::string()>;

  // Without a thread (or if one cannot be started) submit() writes inline. `what` names
  // the data in log lines; `commit`, when given, runs after each write that succeeded.
  SettingsWriter(std::string dir, bool useThread, std::string fileName = kSettingsFileName,
                 std::string what = "settings", DataCommit commit = nullptr);
  // Writes anything still pending, then joins.
  ~SettingsWriter();

  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Replaces any snapshot not yet started, so only the newest is written next.
  void submit(Render render);
  // Returns once every submitted snapshot has been written or has failed.
  void waitIdle();
  bool lastWriteFailed() const;

 private:
  void run();
  void writeNow(const Render& render);

  std::string dir_;
  std::string fileName_;
  std::string what_;
  DataCommit commit_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Render> pending_;
  std::uint64_t submitted_ = 0;
  std::uint64_t attempted_ = 0;
  bool stop_ = false;
  bool failed_ = false;   // the last attempt failed; guarded by mutex_
  bool failing_ = false;  // a failure was logged and no write succeeded since; writer side only
  std::thread thread_;
};

}  // namespace tamrix
