// When the SDL backend opens sound: never before the first frame is shown (probing a sound
// system must not delay it), then off the frame loop; and not at all when it is not wanted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

std::unique_ptr<Engine> engineWithAudio(bool audio, const test::TempDir& dir) {
  SdlBackendOptions so;
  so.headless = true;
  so.width = 64;
  so.height = 64;
  so.audio = audio;
  std::string why;
  EngineOptions eo;
  eo.dataDir = dir.path();
  eo.backend = SdlBackend::create(so, &why);
  EXPECT_TRUE(eo.backend) << why;
  return std::make_unique<Engine>(std::move(eo));
}

// Whether the mixer library is mapped into this process (Linux; elsewhere: unknown, false).
bool mixerLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libSDL2_mixer") != std::string::npos;
}

class SdlAudioOpenTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void TearDown() override { setAudioDevice(nullptr); }
  test::TempDir dir;
};

TEST_F(SdlAudioOpenTest, NoDeviceUntilTheFirstFrameIsShownThenItArrivesWithoutBlockingFrames) {
  auto engine = engineWithAudio(true, dir);
  EXPECT_EQ(audioDevice(), nullptr) << "opening sound must not hold up the first frame";
  engine->step();
  // The worker opens the dummy driver in a few milliseconds; frames go on meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int frames = 1;
  while (!audioDevice() && std::chrono::steady_clock::now() < deadline) {
    engine->step();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(audioDevice(), nullptr) << "the device never arrived after " << frames << " frames";
  EXPECT_GE(frames, 2) << "installed on a later frame, not inside the first";
}

TEST_F(SdlAudioOpenTest, WithoutAudioNoDeviceIsOpenedAndTheMixerIsNeverLoaded) {
  const bool loadedBefore = mixerLoaded();  // by an earlier test in the same process
  auto engine = engineWithAudio(false, dir);
  for (int i = 0; i < 30; ++i) engine->step();
  EXPECT_EQ(audioDevice(), nullptr);
  if (!loadedBefore) {
    EXPECT_FALSE(mixerLoaded()) << "a silent run loads no decoder libraries";
  }
}

TEST_F(SdlAudioOpenTest, ABackendGoneWhileTheDeviceOpensLeavesItInstalled) {
  {
    auto engine = engineWithAudio(true, dir);
    engine->step();  // starts the worker; the engine goes at once
  }
  EXPECT_NE(audioDevice(), nullptr) << "the finished opening is kept, not leaked or dropped";
}

}  // namespace
}  // namespace tamrix
