#pragma once
// AudioSystem: the engine hook of audio. It keeps the enabled sources of one engine and,
// after lateUpdate each frame, hands the global volume to the device, applies source
// volumes and releases voices whose clip has run out.
//
// Lifetime: owned by the engine, made when the first source is enabled; once the last one
// goes, the engine retires it at the end of the frame (never inside its hook loops).
#include <cstddef>
#include <vector>

#include "platform/engine/engine_module.h"

namespace tamrix {

class AudioSource;
class Component;

class AudioSystem final : public EngineModule {
 public:
  static AudioSystem* find(const Engine& engine);
  static void enable(AudioSource& source);
  // mayRetire false: from a destructor, where the source's object may already be gone.
  static void disable(AudioSource& source, bool mayRetire = true);

  explicit AudioSystem(Engine& engine) : engine_(engine) {}  // made by the engine, see enable()

  void afterLateUpdate(Engine& engine) override;
  bool idle() const override { return sources_.empty(); }
  std::size_t sourceCount() const { return sources_.size(); }

 private:
  Engine& engine_;
  std::vector<AudioSource*> sources_;
};

}  // namespace tamrix
