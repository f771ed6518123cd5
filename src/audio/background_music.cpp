#include "audio/background_music.h"

#include "platform/audio/audio_source.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "session/play_options.h"

namespace tamrix {
namespace {

bool& away() {
  static bool away = false;
  return away;
}

}  // namespace

void BackgroundMusic::awaitTrack() { away() = true; }

void BackgroundMusic::trackArrived() {
  if (!away()) return;
  away() = false;
  // A player that started silent starts now; one not started yet loads it at its start.
  if (instance && instance->audio && instance->started_ && instance->loadTrack()) instance->audio->play();
}

bool BackgroundMusic::trackAway() { return away(); }

void BackgroundMusic::awake() {
  // Kept across scene loads: the first one stays the instance, a later one goes at once.
  if (instance && instance != this) {
    destroy(sceneObject());
    return;
  }
  instance = this;
  dontDestroyOnLoad(sceneObject());
  if (audio) authoredVolume_ = audio->volume;
}

void BackgroundMusic::start() {
  // Only the kept player starts the music; a removed copy must not restart it.
  if (instance != this || !audio) return;
  started_ = true;
  if (loadTrack()) audio->play();
}

bool BackgroundMusic::loadTrack() {
  // A track that is away is not looked for: that would log it as missing.
  if (!audio->clip.isValid() && !track.empty() && !away()) audio->clip = Resources::loadClip(track);
  return audio->clip.isValid();
}

void BackgroundMusic::update() {
  if (audio) audio->volume = PlayOptions::musicOn() ? authoredVolume_ : 0.0f;
}

void BackgroundMusic::remap(const CloneMap& map) { map.remap(audio); }

}  // namespace tamrix
