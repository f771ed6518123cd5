#pragma once
// StopSignals: Ctrl-C (SIGINT) and SIGTERM ask the running engine to quit, so the frame in
// progress ends, the settings are made durable and the program exits normally (code 0),
// in a window and headless alike. A second signal while the first is pending, or a signal
// before the engine's first frame (start-up may wait where no frame runs), ends the process
// at once, as the default would. SIGXFSZ is ignored, so a write past `ulimit -f` fails and
// is logged like any other failed write.
#include "platform/engine/engine_module.h"

namespace tamrix {

class StopSignals final : public EngineModule {
 public:
  StopSignals();  // installs the handlers; the old ones come back with the destructor
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  void pollEvents(Engine& engine) override;
  // The signal received, or 0.
  static int received();
};

}  // namespace tamrix
