#pragma once
// BackgroundMusic: the one music player; the first made is kept across scene loads and
// later copies remove themselves.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tamrix {

class AudioSource;

class BackgroundMusic : public ComponentOf<BackgroundMusic> {
 public:
  static inline Ref<BackgroundMusic> instance;
  Ref<AudioSource> audio;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void remap(const CloneMap& map) override;
};

}  // namespace tamrix
