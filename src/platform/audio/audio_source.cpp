/*
 * Keeps play state on the engine clock and treats the device voice as an optional extra. Starting
 * records the time and asks for a voice; later queries compare the clock with the clip's length.
 * Disabling, destroying and restarting all go through the same release step.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"

namespace tamrix {

double AudioSource::now() const {
  Scene* s = sceneObject().scene();
  Engine* e = s ? s->engine() : nullptr;
  return e ? e->time().unscaledTime() : 0.0;
}

void AudioSource::play() {
  // Allowed from awake() too, before this source's own onEnable has run.
  clip.arrive();
  if (!clip.isValid() || !enabled() || !isActiveInScene()) return;
  // Ends the previous voice first; otherwise a restart would lose its handle and leave it
  // sounding.
  release();
  pb_.playing = true;
  pb_.startedAt = now();
  pb_.appliedVolume = volume;
  // Without a voice the source still counts as playing, and AudioSystem can start a loop later.
  if (AudioDevice* d = audioDevice()) pb_.voice = d->play(clip, loop, volume);
}

void AudioSource::stop() { release(); }

void AudioSource::release() {
  if (pb_.voice)
    if (AudioDevice* d = audioDevice()) d->stop(pb_.voice);
  pb_.voice = 0;
  pb_.playing = false;
}

bool AudioSource::isPlaying() const {
  if (!pb_.playing) return false;
  // A microsecond of slack: frame times summed in floating point land a hair short.
  return loop || now() - pb_.startedAt < static_cast<double>(clip.length()) - 1e-6;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double t = now() - pb_.startedAt;
  const double len = clip.length();
  // A 2.5 s loop at 6 s reports 1.0; the length test avoids a division by zero in fmod.
  return loop && len > 0 ? std::fmod(t, len) : t;
}

void AudioSource::onEnable() {
  AudioSystem::enable(*this);
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  release();
  AudioSystem::disable(*this);
}

void AudioSource::onDestroy() {
  release();
  AudioSystem::disable(*this);
}

AudioSource::~AudioSource() {
  release();
  AudioSystem::disable(*this, false);
}

}  // namespace tamrix
