// The sound manager's effect copies, the on/off flag, the kept music player and the
// sound buttons, with the real effect clips.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/background_music.h"
#include "audio/button_sound_player.h"
#include "audio/sound_button.h"
#include "audio/sounds_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

const char* kClips[] = {"button_sound",   "game_over_sound",   "game_start_sound", "tetrimo_spawn",
                        "line_completed", "tetrimo_placement", "new_highscore",    "move_failed"};

// Builds the scene from nothing on each load of "Game", so a reload makes a second Music object
// with its own BackgroundMusic. The music test relies on that duplicate to check that a single
// player is left.
void buildSoundScene(Scene& s) {
  SceneObject& root = s.createObject("SoundsManager");
  SoundsManager& m = root.addComponent<SoundsManager>();
  SceneObject& base = root.createChild("BaseSource");
  m.baseSource = &base.addComponent<AudioSource>();
  for (const char* c : kClips) m.gameSounds.push_back(Resources::loadClip(c));

  SceneObject& music = s.createObject("Music");
  auto& bm = music.addComponent<BackgroundMusic>();
  auto& src = music.addComponent<AudioSource>();
  src.clip = Resources::loadClip("background_music");
  src.loop = true;
  bm.audio = &src;
}

class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().scenes().registerScene("Game", buildSoundScene);
    h.loadScene("Game");
    h.step(1);
  }
  // Counts direct children of the manager's object by exact name, so the BaseSource child is never
  // included. The lookup result is dereferenced at once, so the SoundsManager object must still
  // exist when this is called.
  int copiesNamed(const std::string& name) {
    int n = 0;
    for (SceneObject* c : h.findObject("SoundsManager")->children()) n += c->name() == name;
    return n;
  }
  test::HeadlessEngine h;
};

TEST_F(SoundsTest, EveryEffectGetsItsOwnCopyDestroyedWhenItsClipEnds) {
  SoundsManager& m = *SoundsManager::instance;
  m.PlayMoveFailed();
  m.PlayMoveFailed();
  m.PlayButtonSound();
  EXPECT_EQ(copiesNamed("move_failed_AudioSource"), 2);
  EXPECT_EQ(copiesNamed("button_sound_AudioSource"), 1);
  // This needs button_sound to be shorter than move_failed, or the two move_failed copies would be
  // gone as well. The extra 0.05 s steps past the exact end of the clip.
  h.stepSeconds(m.gameSounds[0].length() + 0.05);  // the short tick has ended
  EXPECT_EQ(copiesNamed("button_sound_AudioSource"), 0);
  EXPECT_EQ(copiesNamed("move_failed_AudioSource"), 2);
  // The move_failed copies have already run for the first wait, so one more full clip length takes
  // them past their end.
  h.stepSeconds(m.gameSounds[7].length());
  EXPECT_EQ(copiesNamed("move_failed_AudioSource"), 0);
}

TEST_F(SoundsTest, SoundOffSilencesOutputButEffectsStillRun) {
  SoundsManager::audioEnabled = false;
  // The listener's volume is checked after a frame has run, not straight after the flag is
  // written.
  h.step(1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  SoundsManager::instance->PlayLineCompleted();
  EXPECT_EQ(copiesNamed("line_completed_AudioSource"), 1);
  SoundsManager::audioEnabled = true;
  h.step(1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// The music and effects switches, each alone and under the mute, which stays over both.
TEST_F(SoundsTest, MusicAndEffectsSwitchApartUnderTheMute) {
  struct Case {
    bool music, effects, mute;
  };
  const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, false}, {true, true, true}};
  AudioSource& music = *BackgroundMusic::instance->audio;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects << " mute " << c.mute);
    h.settings().set("MUSIC_ON", c.music ? 1 : 0);
    h.settings().set("EFFECTS_ON", c.effects ? 1 : 0);
    SoundsManager::audioEnabled = !c.mute;
    h.step(1);
    SoundsManager::instance->PlayLineCompleted();
    EXPECT_EQ(copiesNamed("line_completed_AudioSource"), c.effects ? 1 : 0);
    EXPECT_TRUE(music.isPlaying()) << "music switched off goes on silently, to come back where it is";
    EXPECT_EQ(music.volume, c.music ? 1.0f : 0.0f);
    EXPECT_EQ(AudioListener::volume(), c.mute ? 0.0f : 1.0f);
    h.stepSeconds(SoundsManager::instance->gameSounds[4].length() + 0.05);
  }
}

TEST_F(SoundsTest, MusicSurvivesReloadWithOnePlayerAndNoRestart) {
  Ref<BackgroundMusic> kept = BackgroundMusic::instance;
  ASSERT_TRUE(kept);
  ASSERT_TRUE(kept->audio->isPlaying());
  h.stepSeconds(1.0);
  const double before = kept->audio->time();
  SoundsManager::audioEnabled = false;
  h.engine().scenes().loadScene("Game");
  h.step(2);
  EXPECT_TRUE(kept);
  EXPECT_EQ(BackgroundMusic::instance.get(), kept.get());
  EXPECT_EQ(h.scene().findComponents<BackgroundMusic>().size(), 1u);
  EXPECT_GT(kept->audio->time(), before);     // kept going, not restarted
  EXPECT_FALSE(SoundsManager::audioEnabled);  // off stays off across the reload
  EXPECT_TRUE(SoundsManager::instance);       // the new scene's manager
}

TEST_F(SoundsTest, SoundButtonShowsTheFlagAndToggles) {
  // Both sprites are default-made and look alike; the checks tell them apart by pointer, so
  // neither needs an image.
  auto on = std::make_shared<Sprite>();
  auto off = std::make_shared<Sprite>();
  SoundsManager::audioEnabled = false;
  SceneObject& obj = h.scene().createObject("SoundToggle");
  Image& img = obj.addComponent<Image>();
  Button& b = obj.addComponent<Button>();
  b.targetGraphic = &img;
  SoundButton& sb = obj.addComponent<SoundButton>();
  sb.musicON = on;
  sb.musicOFF = off;
  h.step(1);
  EXPECT_EQ(img.sprite, off);  // made while off: the off icon from its first frame
  // No frame is stepped after a click: OnClick has to change both the flag and the icon before it
  // returns.
  sb.OnClick();
  EXPECT_TRUE(SoundsManager::audioEnabled);
  EXPECT_EQ(img.sprite, on);
  sb.OnClick();
  EXPECT_FALSE(SoundsManager::audioEnabled);
  EXPECT_EQ(img.sprite, off);
}

TEST_F(SoundsTest, ButtonSoundPlayerAddsTheClickOnlyWithAManager) {
  SceneObject& obj = h.scene().createObject("Btn");
  Button& b = obj.addComponent<Button>();
  ButtonSoundPlayer& p = obj.addComponent<ButtonSoundPlayer>();
  h.step(1);
  // The player has done its work in the first frame: it has added one listener to the button and
  // switched itself off.
  EXPECT_FALSE(p.enabled());
  ASSERT_EQ(b.onClick.listenerCount(), 1u);
  b.onClick.invoke();
  EXPECT_EQ(copiesNamed("button_sound_AudioSource"), 1);

  // The manager goes before the second button is made, so that button's player meets its first
  // frame without one and adds no listener.
  destroy(*h.findObject("SoundsManager"));
  SceneObject& lone = h.scene().createObject("Lone");
  Button& lb = lone.addComponent<Button>();
  lone.addComponent<ButtonSoundPlayer>();
  h.step(1);
  EXPECT_EQ(lb.onClick.listenerCount(), 0u);
  // The first button still holds the listener it got earlier, so this runs that listener without a
  // manager. There is no expectation here; a crash is what would fail the test.
  b.onClick.invoke();  // the manager is gone: the click is silent and safe
}

// On the mixer the game's track streams from its start; the music switch and the mute each
// silence it while it goes on, to come back where it is; it stops with its player.
TEST(MixerMusicTest, TheTrackStreamsAndTheSwitchesSilenceItWhereItIs) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::HeadlessEngine h;
  if (!installSdlAudio()) GTEST_SKIP() << "SDL_mixer did not open the dummy driver";
  h.engine().scenes().registerScene("Game", buildSoundScene);
  h.loadScene("Game");
  h.step(1);
  ASSERT_TRUE(sdlMusicState().playing);
  const float full = sdlMusicState().volume;
  EXPECT_GT(full, 0.0f);
  struct Case {
    bool music, mute;
  };
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " mute " << c.mute);
    h.settings().set("MUSIC_ON", c.music ? 1 : 0);
    SoundsManager::audioEnabled = !c.mute;
    h.step(1);
    EXPECT_TRUE(sdlMusicState().playing);
    EXPECT_FLOAT_EQ(sdlMusicState().volume, c.music && !c.mute ? full : 0.0f);
  }
  destroy(*h.findObject("Music"));
  h.step(1);
  EXPECT_FALSE(sdlMusicState().playing);
  setAudioDevice(nullptr);
}

// The browser fetches the track after start: the player keeps silent without looking for it,
// then plays it from the arrival on, whether that comes before its first frame or after it,
// and a scene reload still keeps one player.
TEST(LateMusicTest, ThePlayerStartsOnceTheTrackArrives) {
  for (const int arrivesAtFrame : {0, 5}) {
    SCOPED_TRACE(arrivesAtFrame);
    test::HeadlessEngine h;
    BackgroundMusic::awaitTrack();
    h.engine().scenes().registerScene("Game", [](Scene& s) {
      SceneObject& o = s.createObject("Music");
      auto& bm = o.addComponent<BackgroundMusic>();
      auto& src = o.addComponent<AudioSource>();
      src.loop = true;
      bm.audio = &src;
      bm.track = "background_music";
    });
    h.loadScene("Game");
    for (int frame = 0; frame < 10; ++frame) {
      if (frame == arrivesAtFrame) {
        EXPECT_FALSE(BackgroundMusic::instance->audio->clip.isValid());  // not looked for
        EXPECT_FALSE(BackgroundMusic::instance->audio->isPlaying());
        BackgroundMusic::trackArrived();
      }
      h.step(1);
    }
    const Ref<BackgroundMusic> kept = BackgroundMusic::instance;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->audio->clip.name(), "background_music");
    EXPECT_TRUE(kept->audio->isPlaying());
    const double before = kept->audio->time();
    h.engine().scenes().loadScene("Game");
    h.step(2);
    EXPECT_EQ(BackgroundMusic::instance.get(), kept.get());
    EXPECT_GT(kept->audio->time(), before);
  }
}

}  // namespace
}  // namespace tamrix
