#pragma once
// SoundsManager: plays the game's eight effects, each on its own short-lived copy of a
// prepared source so effects overlap, and applies the sound on/off flag to the output.
// The player's effects switch (PlayOptions) leaves effects unplayed; the flag mutes all.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/task/frame_task.h"
#include "session/session.h"

namespace tamrix {

class AudioSource;

class SoundsManager : public ComponentOf<SoundsManager, SceneSingleton<SoundsManager>> {
 public:
  static constexpr std::size_t kSoundCount = 8;

  // Sound on or off for the whole run; starts on with every start of the application.
  static inline bool& audioEnabled = Session::audioEnabled;
  // The one mute switch of every sound control.
  static void ToggleAudio() { audioEnabled = !audioEnabled; }

  Ref<AudioSource> baseSource;        // copied for every effect
  std::vector<AudioClip> gameSounds;  // the effect table, indexed as the Play* operations

  void awake() override;
  void update() override;

  void PlayButtonSound() { Play(sound(0)); }
  void PlayGameOverSound() { Play(sound(1)); }
  void PlayGameStartSound() { Play(sound(2)); }
  void PlayTetrimoSpawn() { Play(sound(3)); }
  void PlayLineCompleted() { Play(sound(4)); }
  void PlayTetrimoPlacement() { Play(sound(5)); }
  void PlayNewHighscore() { Play(sound(6)); }
  void PlayMoveFailed() { Play(sound(7)); }

  void Play(AudioClip clip);
  FrameTask PlayAndDestroySource(AudioClip clip);
  AudioSource* CreateTempSource(AudioSource& audioSource);

  void remap(const CloneMap& map) override;

 private:
  const AudioClip& sound(std::size_t i) const { return gameSounds[i]; }
};

}  // namespace tamrix
