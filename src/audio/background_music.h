#pragma once
// BackgroundMusic: the one music player; the first made is kept across scene loads and
// later copies remove themselves. The player's music switch (PlayOptions) turns its volume
// down to nothing and back, so the music goes on where it is.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class AudioSource;

class BackgroundMusic : public ComponentOf<BackgroundMusic> {
 public:
  static inline Ref<BackgroundMusic> instance;
  Ref<AudioSource> audio;

 private:
  float authoredVolume_ = 1;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void remap(const CloneMap& map) override;
};

}  // namespace tamrix
