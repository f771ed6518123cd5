#include "platform/audio/audio_system.h"

#include <algorithm>
#include <memory>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {
namespace {

float g_volume = 1;
float g_appliedVolume = -1;  // what the device was last given

void applyVolume() {
  AudioDevice* d = audioDevice();
  if (!d || g_appliedVolume == g_volume) return;
  d->setMasterVolume(g_volume);
  g_appliedVolume = g_volume;
}

}  // namespace

// ---- device and listener ---------------------------------------------------------------------

namespace {
std::unique_ptr<AudioDevice>& deviceSlot() {
  static std::unique_ptr<AudioDevice> d;
  return d;
}
}  // namespace

void setAudioDevice(std::unique_ptr<AudioDevice> device) {
  deviceSlot() = std::move(device);
  g_appliedVolume = -1;
  applyVolume();
}

AudioDevice* audioDevice() { return deviceSlot().get(); }

void AudioListener::setVolume(float volume) {
  g_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  Engine* e = Engine::currentOrNull();
  if (!e || !AudioSystem::find(*e)) applyVolume();  // no frame hook yet: nothing to wait for
}

float AudioListener::volume() { return g_volume; }

// ---- system ------------------------------------------------------------------------------------

AudioSystem* AudioSystem::find(const Engine& engine) { return engine.findOwnedModule<AudioSystem>(); }

void AudioSystem::enable(AudioSource& source) {
  Scene* scene = source.sceneObject().scene();
  if (!scene || !scene->engine()) return;
  AudioSystem& s = scene->engine()->obtainOwnedModule<AudioSystem>();
  if (std::find(s.sources_.begin(), s.sources_.end(), &source) == s.sources_.end()) s.sources_.push_back(&source);
}

void AudioSystem::disable(AudioSource& source, bool mayRetire) {
  // From a destructor the object may be gone; its engine is then the current one, which is
  // tearing down its scene.
  Scene* scene = mayRetire ? source.sceneObject().scene() : nullptr;
  Engine* e = scene && scene->engine() ? scene->engine() : Engine::currentOrNull();
  AudioSystem* s = e ? find(*e) : nullptr;
  if (!s) return;
  auto it = std::find(s->sources_.begin(), s->sources_.end(), &source);
  if (it == s->sources_.end()) return;
  s->sources_.erase(it);
  if (mayRetire && s->idle()) s->engine_.retireOwnedModule(*s);
}

void AudioSystem::afterLateUpdate(Engine&) {
  applyVolume();
  AudioDevice* d = audioDevice();
  for (AudioSource* src : sources_) {
    AudioSource::Playback& pb = src->pb_;
    if (!pb.playing) continue;
    if (!src->isPlaying()) {  // the clip ran out on the engine clock
      if (d && pb.voice) d->stop(pb.voice);
      pb.playing = false;
      pb.voice = 0;
      continue;
    }
    if (d && !pb.voice && src->loop) {
      // The device opened after this loop began (it opens once the first frame is shown):
      // the music joins now; a finished one-shot is better lost than late.
      pb.voice = d->play(src->clip, true, src->volume);
      pb.appliedVolume = src->volume;
      continue;
    }
    if (d && pb.voice && pb.appliedVolume != src->volume) {
      d->setVoiceVolume(pb.voice, src->volume);
      pb.appliedVolume = src->volume;
    }
  }
}

}  // namespace tamrix
