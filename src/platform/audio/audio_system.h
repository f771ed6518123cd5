#pragma once
// AudioSystem: the engine hook of audio. It keeps the enabled sources of one engine and,
// after lateUpdate each frame, hands the global volume to the device, applies source
// volumes and releases voices whose clip has run out.
//
// Lifetime: made and added to the engine when the first source is enabled; once the last
// one goes, its removal is queued with the scene's end-of-frame frees (never inside the
// engine's hook loop). Engine teardown destroys every source, so it goes with the engine.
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

  void afterLateUpdate(Engine& engine) override;
  std::size_t sourceCount() const { return sources_.size(); }

 private:
  class Holder;
  explicit AudioSystem(Engine& engine) : engine_(engine) {}
  Engine& engine_;
  std::vector<AudioSource*> sources_;
  bool retiring_ = false;
};

}  // namespace tamrix
