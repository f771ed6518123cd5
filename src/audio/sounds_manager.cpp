#include "audio/sounds_manager.h"

#include <cassert>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_graph/scene_object.h"
#include "session/play_options.h"

namespace tamrix {

void SoundsManager::awake() {
  assert(gameSounds.size() == kSoundCount &&
         "SoundsManager.gameSounds must hold all eight effects (see the game scene)");
  assert(baseSource && "SoundsManager.baseSource must be set in the game scene");
  SceneSingleton::awake();
}

void SoundsManager::update() { AudioListener::setVolume(audioEnabled ? 1.0f : 0.0f); }

// The effects switch silences effects alone, the music plays on; the mute is over both.
void SoundsManager::Play(AudioClip clip) {
  if (PlayOptions::effectsOn()) startTask(PlayAndDestroySource(std::move(clip)));
}

AudioSource* SoundsManager::CreateTempSource(AudioSource& audioSource) {
  // The copy goes straight under the manager, so it dies with the scene.
  SceneObject& copy = instantiate(audioSource.sceneObject(), sceneObject());
  return copy.getComponent<AudioSource>();
}

FrameTask SoundsManager::PlayAndDestroySource(AudioClip clip) {
  if (!baseSource) co_return;
  Ref<AudioSource> source = CreateTempSource(*baseSource);
  if (!source) co_return;
  // Held apart from source, so the object can still be destroyed if only its AudioSource goes away
  // during the wait.
  Ref<SceneObject> copy = &source->sceneObject();
  copy->setName(clip.name() + "_AudioSource");
  source->clip = clip;
  source->play();
  while (source && source->isPlaying()) co_await endOfFrame();
  if (copy) destroy(*copy);
}

void SoundsManager::remap(const CloneMap& map) { map.remap(baseSource); }

}  // namespace tamrix
