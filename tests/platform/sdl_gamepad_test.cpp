// Game controllers through the SDL backend, driven by SDL's virtual controllers: plugging
// in and out, buttons as pad presses, the left stick and the d-pad as direction presses
// with a dead zone and a repeat while held, and rumble for a haptic pulse.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/direction_repeat.h"
#include "platform/input/haptics.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "support/headless_engine.h"
#include "support/virtual_pad.h"

namespace tamrix::test {
namespace {

class SdlGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions o;
    o.headless = true;
    o.audio = false;
    o.draw = false;
    o.width = 64;
    o.height = 64;
    o.headlessGamepads = true;
    std::string why;
    auto b = SdlBackend::create(o, &why);
    ASSERT_TRUE(b) << why;
    backend_ = b.get();
    if (!backend_->gamepadCount() && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game controllers";
    EngineOptions eo;
    eo.dataDir = temp_.path();
    eo.settingsWriterThread = false;
    eo.backend = std::move(b);
    engine_ = std::make_unique<Engine>(std::move(eo));
    engine_->scenes().registerScene("s", [](Scene&) {});
    engine_->scenes().loadNow(engine_->scene(), "s");
  }
  InputState& input() { return engine_->input(); }
  // The presses of the next frame, as letters: A B X Y S(tart) U D L R.
  std::string pressesOfAFrame() {
    engine_->step();
    std::string out;
    for (PadButton b : input().padPresses()) out += "ABXYSUDLR"[static_cast<int>(b)];
    return out;
  }
  // The frames (counted from 0) of the next `frames` that had a press.
  std::vector<int> framesWithPress(int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i)
      if (!pressesOfAFrame().empty()) out.push_back(i);
    return out;
  }

  TempDir temp_;
  SdlBackend* backend_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlGamepad, PluggingInAndOutOpensAndClosesControllers) {
  auto first = std::make_unique<VirtualPad>();
  ASSERT_TRUE(first->ok()) << SDL_GetError();
  engine_->step();
  EXPECT_EQ(input().padCount(), 1);
  EXPECT_EQ(backend_->gamepadCount(), 1);
  VirtualPad second;
  engine_->step();
  EXPECT_EQ(input().padCount(), 2);
  first->unplug();
  engine_->step();
  EXPECT_EQ(input().padCount(), 1);
  EXPECT_EQ(backend_->gamepadCount(), 1);
  // The one left still plays.
  second.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(pressesOfAFrame(), "A");
  second.unplug();
  engine_->step();
  EXPECT_EQ(input().padCount(), 0);
  EXPECT_EQ(backend_->gamepadCount(), 0);
}

TEST_F(SdlGamepad, ButtonsArriveAsPadPressesOnTheFrameTheyGoDown) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  engine_->step();
  const struct {
    SDL_GameControllerButton sdl;
    const char* expect;
  } table[] = {
      {SDL_CONTROLLER_BUTTON_A, "A"},          {SDL_CONTROLLER_BUTTON_B, "B"},
      {SDL_CONTROLLER_BUTTON_X, "X"},          {SDL_CONTROLLER_BUTTON_Y, "Y"},
      {SDL_CONTROLLER_BUTTON_START, "S"},      {SDL_CONTROLLER_BUTTON_DPAD_UP, "U"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D"},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "L"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "R"}, {SDL_CONTROLLER_BUTTON_BACK, ""},
      {SDL_CONTROLLER_BUTTON_GUIDE, ""},       {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ""},
  };
  for (const auto& row : table) {
    pad.button(row.sdl, true);
    EXPECT_EQ(pressesOfAFrame(), row.expect) << row.sdl;
    EXPECT_EQ(pressesOfAFrame(), "") << row.sdl << " held is one press";
    pad.button(row.sdl, false);
    EXPECT_EQ(pressesOfAFrame(), "") << row.sdl << " released";
  }
  // Down and up again between two frames still counts.
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  SDL_PumpEvents();
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(pressesOfAFrame(), "A");
}

// At 60 frames a second: a press at once, the first repeat after 0.35 s, then one every
// 0.12 s; nothing inside the dead zone.
TEST_F(SdlGamepad, HeldDirectionsPressOnceThenRepeat) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  engine_->step();
  const std::vector<int> repeating{0, 21, 29, 36, 43, 50, 57};
  const int frames = 60;

  pad.stick(0.4f, -0.45f);  // leaning, inside the dead zone
  EXPECT_EQ(framesWithPress(frames), std::vector<int>{});

  pad.stick(0.9f, 0.3f);
  EXPECT_EQ(pressesOfAFrame(), "R");
  EXPECT_EQ(framesWithPress(frames - 1).size(), repeating.size() - 1);
  pad.stick(0.2f, -0.95f);  // a new direction presses at once
  EXPECT_EQ(pressesOfAFrame(), "U");
  pad.stick(0, 0);
  EXPECT_EQ(framesWithPress(frames), std::vector<int>{});

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(framesWithPress(frames), repeating);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(framesWithPress(frames), std::vector<int>{});
}

TEST_F(SdlGamepad, AHapticPulseRumblesEveryControllerAndIsRecorded) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  engine_->step();
  Haptics::pulse(0.5f, 80);
  const std::vector<VirtualPad::Rumble>& rumbles = pad.rumbles;
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_NEAR(rumbles[0].low, 32767, 2);
  EXPECT_EQ(rumbles[0].high, rumbles[0].low);
  EXPECT_EQ(Haptics::pulseCount(), 1);
  EXPECT_FLOAT_EQ(Haptics::lastPulse().strength, 0.5f);
  EXPECT_EQ(Haptics::lastPulse().milliseconds, 80);

  // Out of range is clamped; an empty pulse is none.
  Haptics::pulse(3.0f, 5000);
  EXPECT_FLOAT_EQ(Haptics::lastPulse().strength, 1.0f);
  EXPECT_EQ(Haptics::lastPulse().milliseconds, Haptics::kLongestMilliseconds);
  EXPECT_EQ(rumbles.back().low, 65535);
  for (const auto& empty : {std::pair{0.0f, 80}, {0.5f, 0}, {-1.0f, 80}}) Haptics::pulse(empty.first, empty.second);
  EXPECT_EQ(Haptics::pulseCount(), 2);
  EXPECT_EQ(rumbles.size(), 2u);
}

// In a window the controllers are probed only once the first picture is up (probing would
// delay it); a pad plugged in then is seen. (Its presses reach a focused window only.)
TEST(SdlGamepadInAWindow, OpenAfterTheFirstPicture) {
  SdlBackendOptions o;
  o.audio = false;
  o.width = 64;
  o.height = 64;
  std::string why;
  auto b = SdlBackend::create(o, &why);
  if (!b) GTEST_SKIP() << why;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  TempDir temp;
  EngineOptions eo;
  eo.dataDir = temp.path();
  eo.settingsWriterThread = false;
  eo.backend = std::move(b);
  Engine engine(std::move(eo));
  engine.scenes().registerScene("s", [](Scene&) {});
  engine.scenes().loadNow(engine.scene(), "s");
  engine.step();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game controllers";
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  engine.step();
  EXPECT_EQ(engine.input().padCount(), 1);
}

}  // namespace
}  // namespace tamrix::test
