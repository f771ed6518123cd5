// Audio sources on the engine clock, with no device and with SDL_mixer on the dummy
// driver: play time, looping, stopping, the global volume, clones, and music kept
// across a scene load.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/sdl/sdl_audio.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Writes the low bytes of v, lowest first, as WAV and Ogg fields need. For example 8000 (0x1f40)
// in four bytes becomes 40 1f 00 00.
void put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit mono PCM at 8 kHz, a quiet square wave; `extra` adds an odd-sized chunk first.
std::string wavBytes(double seconds, bool extra = false) {
  // The fraction of a sample is dropped. Half a second gives 4000 samples and so 8000 bytes of
  // data.
  const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 8000);
  std::string data;
  // The sign flips every 20 samples, a period of 40 samples or 200 Hz. As signed 16-bit values
  // 0x0400 is 1024 and 0xfc00 is -1024.
  for (std::uint32_t i = 0; i < samples; ++i) put(data, (i / 20) % 2 ? 0x0400 : 0xfc00, 2);
  std::string b = "RIFF";
  put(b, 0, 4);  // patched below
  b += "WAVEfmt ";
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put(b, 16, 4);
  put(b, 1, 2);      // PCM
  put(b, 1, 2);      // mono
  put(b, 8000, 4);   // rate
  put(b, 16000, 4);  // byte rate
  put(b, 2, 2);
  put(b, 16, 2);
  if (extra) {
    b += "LIST";
    // The stored length is 3 and leaves out the pad byte. A reader that skips only 3 bytes lands
    // on the pad and misses the data chunk.
    put(b, 3, 4);
    b += "abc";
    b.push_back('\0');  // pad byte
  }
  b += "data";
  put(b, static_cast<std::uint32_t>(data.size()), 4);
  b += data;
  // The RIFF size leaves out its own tag and size field, 8 bytes. For half a second that is 8044 -
  // 8 = 8036.
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(4 + i)] = static_cast<char>((riff >> (8 * i)) & 0xff);
  return b;
}

enum class Device { None, SdlDummy };

class AudioSourceTest : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets.path() + "/sounds");
    std::ofstream(assets.path() + "/sounds/blip.wav", std::ios::binary) << wavBytes(0.5);
    Resources::setRoot(assets.path());
    AudioListener::setVolume(1);
    if (GetParam() == Device::SdlDummy) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      if (!installSdlAudio()) GTEST_SKIP() << "SDL_mixer did not open the dummy driver";
    }
  }
  void TearDown() override {
    Resources::awaitClips(false);
    setAudioDevice(nullptr);
    AudioListener::setVolume(1);
  }

  // Builds a scene with a single speaker holding the half-second clip, and leaves it silent: the
  // test itself decides when to play. The reference belongs to that scene and is good only while
  // the scene lives.
  AudioSource& source(bool loop = false) {
    h.buildScene("s", [loop](Scene& s) {
      auto& src = s.createObject("Speaker").addComponent<AudioSource>();
      src.clip = Resources::loadClip("blip");
      src.loop = loop;
    });
    return *h.find<AudioSource>();
  }

  test::HeadlessEngine h;  // before the assets folder: the engine sets the default root
  test::TempDir assets;
};

TEST_P(AudioSourceTest, PlaysForExactlyTheClipLengthInUnscaledTime) {
  AudioSource& src = source();
  ASSERT_TRUE(src.clip.isValid());
  EXPECT_NEAR(src.clip.length(), 0.5f, 1e-6);
  EXPECT_EQ(src.clip.name(), "blip");
  EXPECT_FALSE(src.isPlaying());
  src.play();
  EXPECT_TRUE(src.isPlaying());
  h.engine().time().setTimeScale(0);  // a paused game does not pause sound
  h.step(29);                         // 0.483 s
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 29 / 60.0, 1e-4);
  h.step();  // 0.5 s
  EXPECT_FALSE(src.isPlaying());
  // A source that has run out reports time 0, not the clip length.
  EXPECT_EQ(src.time(), 0);
  src.play();  // plays again from the start
  EXPECT_TRUE(src.isPlaying());
}

// In the browser the effects' files come after start: a clip asked for before its file is
// written waits silently, and plays from the first play after the file is there.
TEST_P(AudioSourceTest, AwaitedClipIsSilentUntilItsFileArrives) {
  Resources::awaitClips(true);
  clearLog();
  h.buildScene("s", [](Scene& s) {
    s.createObject("Speaker").addComponent<AudioSource>().clip = Resources::loadClip("late");
  });
  AudioSource& src = *h.find<AudioSource>();
  const AudioClip kept = src.clip;  // the sound manager's table holds copies like this one
  for (int i = 0; i < 3; ++i) {
    src.play();
    h.step();
    EXPECT_FALSE(src.isPlaying());
  }
  EXPECT_TRUE(logLines().empty()) << logLines().front();

  std::ofstream(assets.path() + "/sounds/late.wav", std::ios::binary) << wavBytes(0.25);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(kept.isValid());
  EXPECT_NEAR(kept.length(), 0.25f, 1e-6);
  EXPECT_EQ(kept.name(), "late");
  EXPECT_TRUE(logLines().empty());
}

// A file that arrives broken is logged once and the clip stays silent; with nothing awaited
// a missing clip is logged at once, as before.
TEST_P(AudioSourceTest, AwaitedClipThatArrivesBrokenIsLoggedOnce) {
  Resources::awaitClips(true);
  AudioSource& src = source();
  src.clip = Resources::loadClip("late");
  std::ofstream(assets.path() + "/sounds/late.wav", std::ios::binary) << "not a sound";
  clearLog();
  for (int i = 0; i < 3; ++i) src.play();
  EXPECT_FALSE(src.isPlaying());
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines().front().find("not a sound file"), std::string::npos);

  Resources::awaitClips(false);
  clearLog();
  EXPECT_FALSE(Resources::loadClip("absent").isValid());
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_P(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
  AudioSource& src = source(/*loop=*/true);
  src.play();
  h.step(125);  // 2.083 s: four times round and a bit
  EXPECT_TRUE(src.isPlaying());
  // Four full rounds of 0.5 s are taken off, leaving about 0.083 s into the fifth.
  EXPECT_NEAR(src.time(), 125 / 60.0 - 2.0, 1e-3);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  // A further frame shows that the loop does not start the source again after stop().
  h.step();
  EXPECT_FALSE(src.isPlaying());
}

TEST_P(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  AudioSource& src = source();
  src.play();
  // Deactivating the object stops the sound at once, without waiting for a frame.
  src.sceneObject().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  src.play();  // inactive: refused
  // Neither the play cut off above nor the refused one is taken up again on activation.
  src.sceneObject().setActive(true);
  EXPECT_FALSE(src.isPlaying());

  src.playOnAwake = true;
  // Setting playOnAwake on a source that is already enabled starts nothing by itself, so it is
  // switched off and on to go through enabling again.
  src.setEnabled(false);
  src.setEnabled(true);
  EXPECT_TRUE(src.isPlaying());
}

// Plays a source of its object from awake(), before that source's own onEnable.
struct PlaysInAwake : ComponentOf<PlaysInAwake> {
  void awake() override { sceneObject().getComponent<AudioSource>()->play(); }
};

TEST_P(AudioSourceTest, PlayFromAnotherComponentsAwakeIsHonoured) {
  h.buildScene("s", [](Scene& s) {
    auto& o = s.createObject("Music");
    // Added ahead of the source it looks up, so the test relies on awake() running only after this
    // builder has finished the object.
    o.addComponent<PlaysInAwake>();
    o.addComponent<AudioSource>().clip = Resources::loadClip("blip");
  });
  EXPECT_TRUE(h.find<AudioSource>()->isPlaying());
  h.stepSeconds(0.5);
  EXPECT_FALSE(h.find<AudioSource>()->isPlaying());
}

TEST_P(AudioSourceTest, CloneOfAPlayingSourceStartsStopped) {
  AudioSource& src = source();
  src.volume = 0.3f;
  src.play();
  // The copy takes over clip and volume but not the running playback. It then plays by itself, and
  // ten frames (0.167 s) are well within the clip for both.
  SceneObject& copy = instantiate(src.sceneObject(), h.scene());
  auto& c = *copy.getComponent<AudioSource>();
  EXPECT_FALSE(c.isPlaying());
  EXPECT_EQ(c.clip, src.clip);
  EXPECT_FLOAT_EQ(c.volume, 0.3f);
  c.play();
  h.step(10);
  EXPECT_TRUE(c.isPlaying());
  EXPECT_TRUE(src.isPlaying());
}

// Sets the volume in update and notes what the device had then and after lateUpdate.
struct Fader : ComponentOf<Fader> {
  float target = 0.25f;
  // A value of -1 means the hook never saw a device.
  float seenInUpdate = -1, seenInLate = -1;
  void update() override {
    AudioListener::setVolume(target);
    if (AudioDevice* d = audioDevice()) seenInUpdate = d->masterVolume();
  }
  void lateUpdate() override {
    if (AudioDevice* d = audioDevice()) seenInLate = d->masterVolume();
  }
};

TEST_P(AudioSourceTest, GlobalVolumeGoesToTheDeviceAfterLateUpdate) {
  // source() builds the scene, so it has to come before the fader is added to h.scene().
  source().play();
  auto& fader = h.scene().createObject("Fader").addComponent<Fader>();
  h.step();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  if (AudioDevice* d = audioDevice()) {
    // The device still has the 1.0 from SetUp during both hooks. It gets the new value later in
    // the same frame, so the last setVolume of a frame is the one heard.
    EXPECT_FLOAT_EQ(fader.seenInUpdate, 1.0f);
    EXPECT_FLOAT_EQ(fader.seenInLate, 1.0f);
    EXPECT_FLOAT_EQ(d->masterVolume(), 0.25f);
  }
  fader.target = 7;  // clamped
  h.step();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  // The setter clamps at once: -1 reads back as 0 with no frame in between.
  AudioListener::setVolume(-1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_P(AudioSourceTest, MusicOnAKeptObjectPlaysOnThroughASceneLoad) {
  h.buildScene("game", [](Scene& s) {
    auto& music = s.createObject("Music");
    auto& src = music.addComponent<AudioSource>();
    src.clip = Resources::loadClip("blip");
    src.loop = true;
    auto& fx = s.createObject("Effect").addComponent<AudioSource>();
    fx.clip = Resources::loadClip("blip");
  });
  // Refs are used because they can be tested for emptiness after the load, which a plain reference
  // to a destroyed source could not.
  Ref<AudioSource> music = h.findObject("Music")->getComponent<AudioSource>();
  dontDestroyOnLoad(music->sceneObject());
  music->play();
  Ref<AudioSource> effect = h.findObject("Effect")->getComponent<AudioSource>();
  effect->play();
  // Twenty frames are 0.333 s, and the one after the load makes 0.35 s. Both lie in the first
  // round of the 0.5 s loop, so a larger time can be read as not restarted.
  h.step(20);
  const double before = music->time();
  h.engine().scenes().loadScene("game");
  h.step();
  ASSERT_TRUE(music);
  EXPECT_FALSE(effect);  // went with the old scene
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), before);  // not restarted
  // 81 frames in all, 1.35 s, so the music also goes on looping after the load.
  h.step(60);
  EXPECT_TRUE(music->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceTest, ::testing::Values(Device::None, Device::SdlDummy),
                         [](const auto& p) { return p.param == Device::None ? "NoDevice" : "SdlDummy"; });

// A track (a clip of two seconds or more) streams on the mixer's music channel: decoded as
// it sounds, at its source's volume under the global one, round again when looping, and
// silent once its source stops. Effects stay off that channel.
TEST(SdlMusicTest, ALongLoopStreamsGoesRoundAndStopsWithItsSource) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::HeadlessEngine h;
  test::TempDir assets;
  std::filesystem::create_directories(assets.path() + "/sounds");
  std::ofstream(assets.path() + "/sounds/track.wav", std::ios::binary) << wavBytes(2.25);
  std::ofstream(assets.path() + "/sounds/blip.wav", std::ios::binary) << wavBytes(0.5);
  Resources::setRoot(assets.path());
  if (!installSdlAudio()) GTEST_SKIP() << "SDL_mixer did not open the dummy driver";
  h.buildScene("s", [](Scene& s) {
    auto& track = s.createObject("Music").addComponent<AudioSource>();
    track.clip = Resources::loadClip("track");
    track.loop = true;
    track.volume = 0.5f;
    s.createObject("Effect").addComponent<AudioSource>().clip = Resources::loadClip("blip");
  });
  h.findObject("Effect")->getComponent<AudioSource>()->play();
  h.step();
  EXPECT_FALSE(sdlMusicState().playing) << "an effect is no track";

  AudioSource& music = *h.findObject("Music")->getComponent<AudioSource>();
  music.play();
  h.step();
  EXPECT_TRUE(sdlMusicState().playing);
  EXPECT_FLOAT_EQ(sdlMusicState().volume, 0.5f);
  AudioListener::setVolume(0.5f);
  h.step();
  EXPECT_FLOAT_EQ(sdlMusicState().volume, 0.25f) << "the global volume is over the music too";
  AudioListener::setVolume(0);
  h.step();
  EXPECT_FLOAT_EQ(sdlMusicState().volume, 0.0f);
  AudioListener::setVolume(1);

  // The device plays in real time: wait for the track to come round to its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  double furthest = 0;
  bool round = false;
  while (!round && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    h.step();
    const SdlMusicState st = sdlMusicState();
    ASSERT_TRUE(st.playing) << "a looping track never ends, at " << furthest << " s";
    ASSERT_GE(st.position, 0) << "the decoder tells its place";
    round = st.position + 1 < furthest;
    furthest = std::max(furthest, st.position);
  }
  EXPECT_TRUE(round) << "still short of the end after 15 s, at " << furthest << " s";
  EXPECT_GT(furthest, 1.5);

  music.sceneObject().setActive(false);
  EXPECT_FALSE(sdlMusicState().playing);
  music.sceneObject().setActive(true);
  music.play();
  EXPECT_TRUE(sdlMusicState().playing);
  music.stop();
  EXPECT_FALSE(sdlMusicState().playing);
  setAudioDevice(nullptr);
}

TEST(AudioClip, MissingClipLogsOnceAndPlaysNothing) {
  test::HeadlessEngine h;
  test::TempDir empty;
  Resources::setRoot(empty.path());
  h.buildScene("s", [](Scene& s) {
    auto& src = s.createObject("Speaker").addComponent<AudioSource>();
    src.clip = Resources::loadClip("nope");
  });
  // Both extensions are tried, yet the miss gives a single line that names them together.
  EXPECT_EQ(h.loggedCount("resource not found: sounds/nope.wav|.ogg"), 1);
  EXPECT_EQ(h.log().size(), 1u);
  auto& src = *h.find<AudioSource>();
  EXPECT_FALSE(src.clip.isValid());
  EXPECT_EQ(src.clip.length(), 0);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FALSE(Resources::loadClip("../escape").isValid());
}

TEST(AudioClip, LengthOfWavAndOggBytes) {
  // Not a playable file, just the fields the length needs: the sample rate after the vorbis mark
  // and the granule position of the last page. The length is 66150 / 22050 = 3 s.
  std::string ogg = "OggS";
  ogg.append(60, '\0');
  ogg += std::string("\x01vorbis", 7);
  put(ogg, 0, 4);      // version
  ogg.push_back(1);    // channels
  put(ogg, 22050, 4);  // rate
  ogg.append(20, '\0');
  std::string last = "OggS";
  last.append(2, '\0');
  // The granule position is a 64-bit field, written as a low and a high half.
  put(last, 22050 * 3, 4);  // granule position: three seconds of samples
  put(last, 0, 4);
  last.append(20, '\0');
  ogg += last;
  std::string truncated = wavBytes(1.0);
  // 8000 bytes are 4000 samples. The header still claims a full second, so the 0.5 expected below
  // has to come from the bytes really present.
  truncated.resize(truncated.size() - 8000);  // half a second of samples missing
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
  };
  // -1 stands for bytes whose length cannot be told. The last row is cut at byte 36, after the
  // 12-byte RIFF header and 24-byte format chunk, just before the data tag.
  const Case cases[] = {
      {"plain wav", wavBytes(0.25), 0.25},
      {"wav with an odd chunk first", wavBytes(0.75, true), 0.75},
      {"truncated wav", truncated, 0.5},
      {"ogg vorbis", ogg, 3.0},
      {"text", "hello, this is not a sound file at all, not in the slightest", -1},
      {"empty", "", -1},
      {"riff without data", wavBytes(0.1).substr(0, 36), -1},
  };
  for (const Case& c : cases) EXPECT_NEAR(audioLengthSeconds(c.bytes), c.seconds, 1e-9) << c.what;
}

}  // namespace
}  // namespace tamrix
