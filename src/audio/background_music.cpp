#include "audio/background_music.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "session/play_options.h"

namespace tamrix {

void BackgroundMusic::awake() {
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
  if (instance == this && audio) audio->play();
}

void BackgroundMusic::update() {
  if (audio) audio->volume = PlayOptions::musicOn() ? authoredVolume_ : 0.0f;
}

void BackgroundMusic::onDestroy() {
  if (instance == this) instance.reset();
}

void BackgroundMusic::remap(const CloneMap& map) { map.remap(audio); }

}  // namespace tamrix
