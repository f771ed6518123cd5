#pragma once
// BackgroundMusic: the one music player; the first made is kept across scene loads and
// later copies remove themselves. The player's music switch (PlayOptions) turns its volume
// down to nothing and back, so the music goes on where it is. In the browser the track's
// file comes after start (awaitTrack): the player stays silent until trackArrived() loads
// and starts it.
#include <string>

#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class AudioSource;

class BackgroundMusic : public ComponentOf<BackgroundMusic, SceneSingleton<BackgroundMusic>> {
 public:
  Ref<AudioSource> audio;
  std::string track;  // clip name, loaded into `audio` at start when it has no clip yet

  // Run-wide: whether the track's file is here (it is, unless awaitTrack was called).
  static void awaitTrack();
  static void trackArrived();
  static bool trackAway();

 private:
  float authoredVolume_ = 1;
  bool started_ = false;

  void awake() override;
  void start() override;
  void update() override;
  void remap(const CloneMap& map) override;
  bool loadTrack();  // false when there is nothing to play
};

}  // namespace tamrix
