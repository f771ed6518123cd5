#include "platform/audio/audio_system.h"

#include <algorithm>
#include <memory>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace tamrix {
namespace {

std::vector<std::unique_ptr<AudioSystem>>& systems() {
  static std::vector<std::unique_ptr<AudioSystem>> s;
  return s;
}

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

// Carries a queued removal through the scene's end-of-frame frees.
class AudioSystem::Holder final : public ComponentOf<AudioSystem::Holder> {
 public:
  explicit Holder(AudioSystem* s) : system_(s) {}
  Holder(const Holder&) = default;
  ~Holder() override {
    auto& all = systems();
    auto it = std::find_if(all.begin(), all.end(), [&](auto& p) { return p.get() == system_; });
    if (it == all.end()) return;
    AudioSystem& s = **it;
    s.retiring_ = false;
    if (!s.sources_.empty()) return;
    s.engine_.removeModule(s);
    auto keep = std::move(*it);
    all.erase(it);
  }

 private:
  AudioSystem* system_;
};

AudioSystem* AudioSystem::find(const Engine& engine) {
  for (auto& s : systems())
    if (&s->engine_ == &engine) return s.get();
  return nullptr;
}

void AudioSystem::enable(AudioSource& source) {
  Scene* scene = source.sceneObject().scene();
  if (!scene || !scene->engine()) return;
  AudioSystem* s = find(*scene->engine());
  if (!s) {
    systems().push_back(std::unique_ptr<AudioSystem>(new AudioSystem(*scene->engine())));
    s = systems().back().get();
    scene->engine()->addModule(*s);
  }
  if (std::find(s->sources_.begin(), s->sources_.end(), &source) == s->sources_.end())
    s->sources_.push_back(&source);
}

void AudioSystem::disable(AudioSource& source, bool mayRetire) {
  for (auto& up : systems()) {
    AudioSystem& s = *up;
    auto it = std::find(s.sources_.begin(), s.sources_.end(), &source);
    if (it == s.sources_.end()) continue;
    s.sources_.erase(it);
    if (mayRetire && s.sources_.empty() && !s.retiring_) {
      if (Scene* scene = source.sceneObject().scene()) {
        s.retiring_ = true;
        scene->bury(std::make_unique<Holder>(&s));
      }
    }
    return;
  }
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
    if (d && pb.voice && pb.appliedVolume != src->volume) {
      d->setVoiceVolume(pb.voice, src->volume);
      pb.appliedVolume = src->volume;
    }
  }
}

}  // namespace tamrix
