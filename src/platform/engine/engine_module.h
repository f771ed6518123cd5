#pragma once
// Facilities plug into the frame loop through these hooks (physics, audio, rendering).
#include <string>

#include "platform/settings/durable_file.h"

namespace tamrix {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void pollEvents(Engine&) {}
  virtual void fixedStep(Engine&, float /*dt*/) {}
  virtual void afterLateUpdate(Engine&) {}
  virtual void render(Engine&) {}
  virtual void endFrame(Engine&) {}
  // For modules the engine owns: nothing left to serve, so a queued retirement may remove it.
  virtual bool idle() const { return false; }
};

// The backend is the one way from the core to a platform: it owns the driver of the loop
// (where frame time comes from, drawing, pacing) and says what the platform can do. The
// stateless facilities it brings (image codec, text, popups, URL opener, clipboard) it
// installs behind their interfaces when it starts.
class Backend : public EngineModule {
 public:
  virtual double frameDelta() = 0;
  virtual void pace(Engine&) {}
  virtual bool quitRequested() const { return false; }
  // A short vibration of the controllers (and the phone); the engine has recorded it.
  virtual void hapticPulse(float /*strength*/, int /*milliseconds*/) {}
  // Folder for the player's data (settings).
  virtual std::string prefPath() const;
  // Folder holding the executable's assets/ folder.
  virtual std::string basePath() const;
  // Whether the platform runs threads (the browser build has none): without, data files are
  // written on the frame thread.
  virtual bool threadsAvailable() const { return true; }
  // What makes a durable write of a data file last; nullptr where the disk itself does.
  virtual DataCommit dataCommit() const { return nullptr; }
};

// <XDG_DATA_HOME>/<app>, else <HOME>/.local/share/<app>; with neither set (or both empty),
// the account's home from the password database, and a log line says where.
std::string userDataFolder(const std::string& app);

// No window, no pacing: every frame lasts exactly `dt` seconds. Core tests and headless runs.
class NullBackend final : public Backend {
 public:
  explicit NullBackend(double dt = 1.0 / 60.0) : dt_(dt) {}
  double frameDelta() override { return dt_; }
  void setFrameDelta(double dt) { dt_ = dt; }

 private:
  double dt_;
};

}  // namespace tamrix
