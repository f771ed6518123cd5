#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

namespace tamrix {
namespace {

int toMix(float v) { return static_cast<int>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * MIX_MAX_VOLUME)); }

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice play(const AudioClip& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: effects overlap freely, so make room
      Mix_AllocateChannels(static_cast<int>(voiceOn_.size()) * 2);
      voiceOn_.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
      ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (ch < 0) return 0;
    }
    Mix_Volume(ch, toMix(volume));
    const Voice v = ++lastVoice_;
    voiceOn_[static_cast<std::size_t>(ch)] = v;
    return v;
  }

  void stop(Voice voice) override {
    if (const int ch = channelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      voiceOn_[static_cast<std::size_t>(ch)] = 0;
    }
  }

  void setVoiceVolume(Voice voice, float volume) override {
    if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, toMix(volume));
  }

  void setMasterVolume(float volume) override { Mix_MasterVolume(toMix(volume)); }
  float masterVolume() const override { return static_cast<float>(Mix_MasterVolume(-1)) / MIX_MAX_VOLUME; }

  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return fail();
    }
    voiceOn_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
    opened_ = true;
    return true;
  }

 private:
  static bool fail() {
    logLine(std::string("no audio device, running silent: ") + SDL_GetError());
    return false;
  }

  // The channel still playing this voice, or -1 once it ended or went to another voice.
  int channelOf(Voice voice) const {
    if (!voice) return -1;
    for (std::size_t ch = 0; ch < voiceOn_.size(); ++ch)
      if (voiceOn_[ch] == voice) return static_cast<int>(ch);
    return -1;
  }

  Mix_Chunk* chunkFor(const AudioClip& clip) {
    if (!clip.isValid()) return nullptr;
    auto it = chunks_.find(clip.path());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) logLine("cannot decode sound " + clip.path() + ": " + Mix_GetError());
    chunks_.emplace(clip.path(), chunk);  // a failure is remembered too: one log line
    return chunk;
  }

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<Voice> voiceOn_;  // per channel: the voice it was last given
  Voice lastVoice_ = 0;
  bool opened_ = false;
};

}  // namespace

bool installSdlAudio() {
  if (audioDevice()) return true;
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->open()) return false;
  setAudioDevice(std::move(device));
  return true;
}

}  // namespace tamrix
