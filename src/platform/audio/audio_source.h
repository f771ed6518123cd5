#pragma once
// AudioSource: plays its clip on the audio device. Play state follows the clip's length
// in unscaled engine time (pausing the game does not pause sound), whether or not a device
// is open, so a source "plays" for exactly its clip's length everywhere.
//
// Disabling or destroying the source stops it; a source on an object kept across scene
// loads (dontDestroyOnLoad) keeps playing through the load. Playing an invalid clip, or a
// disabled source or one whose object is inactive, does nothing.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/scene_graph/component.h"

namespace tamrix {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;  // 0..1, applied every frame while playing
  bool playOnAwake = false;

  void play();  // from the start, also when already playing
  void stop();
  bool isPlaying() const;
  double time() const;  // seconds into the clip (wraps when looping); 0 when stopped

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~AudioSource() override;

 private:
  friend class AudioSystem;
  // Play state belongs to this source only: a clone starts stopped.
  struct Playback {
    bool playing = false;
    double startedAt = 0;  // unscaled engine time
    AudioDevice::Voice voice = 0;
    float appliedVolume = 1;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) { return *this; }
  };
  double now() const;
  void release();
  Playback pb_;
};

}  // namespace tamrix
