#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_mixer_api.h"

namespace tamrix {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL loads ALSA itself; the same library, loaded here first, takes a handler that keeps its
// complaints about a missing card off stderr: the one line saying there is no sound is ours.
void silenceAlsaErrors() {
  static void* const lib = SDL_LoadObject("libasound.so.2");  // kept loaded, with the handler
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
}
#else
void silenceAlsaErrors() {}
#endif

// A clip this long is a track: it streams on the mixer's one music channel, decoded as it
// plays, since decoding it whole up front would hold one frame for as long as that takes
// (about a quarter of a second for half a minute of music on a slow phone). Effects are
// shorter and decoded once, to start at once every time.
constexpr float kStreamFromSeconds = 2.0f;

int toMix(float v) { return static_cast<int>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * MIX_MAX_VOLUME)); }

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    if (!opened_) return;
    mix_->haltChannel(-1);
    mix_->haltMusic();
    for (auto& [path, chunk] : chunks_)
      if (chunk) mix_->freeChunk(chunk);
    for (auto& [path, music] : tracks_)
      if (music) mix_->freeMusic(music);
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice play(const AudioClip& clip, bool loop, float volume) override {
    if (clip.isValid() && clip.length() >= kStreamFromSeconds) return playTrack(clip, loop, volume);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int ch = mix_->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0) {  // every channel busy: effects overlap freely, so make room
      mix_->allocateChannels(static_cast<int>(voiceOn_.size()) * 2);
      voiceOn_.resize(static_cast<std::size_t>(mix_->allocateChannels(-1)), 0);
      ch = mix_->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
      if (ch < 0) return 0;
    }
    mix_->volume(ch, toMix(volume));
    const Voice v = ++lastVoice_;
    voiceOn_[static_cast<std::size_t>(ch)] = v;
    return v;
  }

  void stop(Voice voice) override {
    if (voice && voice == trackVoice_) {
      mix_->haltMusic();
      trackVoice_ = 0;
      return;
    }
    if (const int ch = channelOf(voice); ch >= 0) {
      mix_->haltChannel(ch);
      voiceOn_[static_cast<std::size_t>(ch)] = 0;
    }
  }

  void setVoiceVolume(Voice voice, float volume) override {
    if (voice && voice == trackVoice_) {
      trackVolume_ = volume;
      applyTrackVolume();
      return;
    }
    if (const int ch = channelOf(voice); ch >= 0) mix_->volume(ch, toMix(volume));
  }

  void setMasterVolume(float volume) override {
    mix_->masterVolume(toMix(volume));
    master_ = volume;
    applyTrackVolume();  // the mixer's master volume leaves its music channel alone
  }
  float masterVolume() const override { return static_cast<float>(mix_->masterVolume(-1)) / MIX_MAX_VOLUME; }

  SdlMusicState musicState() const {
    SdlMusicState st;
    st.playing = trackVoice_ != 0 && mix_->playingMusic() != 0;
    st.volume = static_cast<float>(mix_->volumeMusic(-1)) / MIX_MAX_VOLUME;
    st.position = track_ && st.playing ? mix_->musicPosition(track_) : 0;
    return st;
  }

  // *why says what failed; the caller logs it (on the frame loop's thread).
  bool open(std::string* why) {
    mix_ = loadMixer(why);
    if (!mix_) {
      *why = "no audio device, running silent: " + *why;
      return false;
    }
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(why);
    mix_->init(MIX_INIT_OGG);
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      fail(why);
      mix_->quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    voiceOn_.assign(static_cast<std::size_t>(mix_->allocateChannels(32)), 0);
    opened_ = true;
    return true;
  }

 private:
  static bool fail(std::string* why) {
    *why = std::string("no audio device, running silent: ") + SDL_GetError();
    return false;
  }

  // The channel still playing this voice, or -1 once it ended or went to another voice.
  int channelOf(Voice voice) const {
    if (!voice) return -1;
    for (std::size_t ch = 0; ch < voiceOn_.size(); ++ch)
      if (voiceOn_[ch] == voice) return static_cast<int>(ch);
    return -1;
  }

  // One track plays at a time: a second takes the channel, and the first's voice ends.
  Voice playTrack(const AudioClip& clip, bool loop, float volume) {
    Mix_Music* music = trackFor(clip);
    if (!music) return 0;
    trackVoice_ = 0;
    trackVolume_ = volume;
    applyTrackVolume();  // before it sounds, so a muted track never starts loud
    if (mix_->playMusic(music, loop ? -1 : 0) != 0) {
      logLine("cannot play sound " + clip.path() + ": " + SDL_GetError());
      return 0;
    }
    track_ = music;
    trackVoice_ = ++lastVoice_;
    return trackVoice_;
  }

  void applyTrackVolume() { mix_->volumeMusic(toMix(trackVolume_ * master_)); }

  // Each file is opened once; a failure is remembered too, so it logs one line.
  template <class T>
  static T* openedOnce(std::unordered_map<std::string, T*>& opened, const AudioClip& clip,
                       T* (*open)(SDL_RWops*, int)) {
    auto it = opened.find(clip.path());
    if (it != opened.end()) return it->second;
    T* item = open(SDL_RWFromFile(clip.path().c_str(), "rb"), 1);
    if (!item) logLine("cannot decode sound " + clip.path() + ": " + SDL_GetError());
    opened.emplace(clip.path(), item);
    return item;
  }

  // Opening a track reads its headers only; the file stays open while it plays.
  Mix_Music* trackFor(const AudioClip& clip) { return openedOnce(tracks_, clip, mix_->loadMusRw); }

  Mix_Chunk* chunkFor(const AudioClip& clip) {
    return clip.isValid() ? openedOnce(chunks_, clip, mix_->loadWavRw) : nullptr;
  }

  const MixerApi* mix_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> tracks_;
  Mix_Music* track_ = nullptr;  // the last track started
  Voice trackVoice_ = 0;        // its voice while it has the music channel
  float trackVolume_ = 1, master_ = 1;
  std::vector<Voice> voiceOn_;  // per channel: the voice it was last given
  Voice lastVoice_ = 0;
  bool opened_ = false;
};

// The mixer opened off the frame loop. Opening probes the sound system, and without a
// sound card SDL waits on its hot-plug thread: tens of milliseconds no frame should wait for.
struct Opening {
  std::unique_ptr<SdlAudioDevice> device;  // written by the worker before `done`
  std::string why;
  std::atomic<bool> done{false};
  SDL_Thread* worker = nullptr;  // an SDL thread: SDL frees its per-thread state on exit
};

Opening*& opening() {
  static Opening* o = nullptr;
  return o;
}

void openInto(Opening& o) {
  auto device = std::make_unique<SdlAudioDevice>();
  if (device->open(&o.why)) o.device = std::move(device);
  o.done.store(true, std::memory_order_release);
}

}  // namespace

bool installSdlAudio() {
  if (audioDevice()) return true;
  if (opening()) return pollSdlAudio(/*wait=*/true);
  auto device = std::make_unique<SdlAudioDevice>();
  std::string why;
  if (!device->open(&why)) {
    logLine(why);
    return false;
  }
  setAudioDevice(std::move(device));
  return true;
}

void startSdlAudio(bool threads) {
  if (audioDevice() || opening()) return;
  auto* o = new Opening;
  opening() = o;
  if (threads)
    o->worker = SDL_CreateThread(
        [](void* data) {
          openInto(*static_cast<Opening*>(data));
          return 0;
        },
        "tamrix-audio", o);
  if (!o->worker) openInto(*o);  // no threads (the browser): open at once
}

SdlMusicState sdlMusicState() {
  const auto* d = dynamic_cast<const SdlAudioDevice*>(audioDevice());
  return d ? d->musicState() : SdlMusicState{};
}

bool pollSdlAudio(bool wait) {
  Opening* o = opening();
  if (!o) return audioDevice() != nullptr;
  if (!wait && !o->done.load(std::memory_order_acquire)) return false;
  if (o->worker) SDL_WaitThread(o->worker, nullptr);
  opening() = nullptr;
  if (o->device)
    setAudioDevice(std::move(o->device));
  else
    logLine(o->why);
  delete o;
  return audioDevice() != nullptr;
}

}  // namespace tamrix
