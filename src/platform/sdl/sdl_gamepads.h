#pragma once
// SdlGamepads: every game controller SDL knows, opened when it is plugged in (SDL reports
// the ones present at start the same way) and closed when it goes. Buttons become PadDown
// input events; the d-pad and the left stick become direction presses that repeat while
// held. Rumble goes to every open controller that has a motor.
#include <cstdint>
#include <map>

#include "platform/input/direction_repeat.h"

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name
union SDL_Event;

namespace tamrix {

class InputState;

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Starts SDL's game-controller subsystem; false (logged once) when there is none.
  bool init();
  bool active() const { return init_; }
  // Takes a controller event (true) or leaves the event alone (false).
  bool handleEvent(const SDL_Event& event, InputState& input, double now);
  // Once a frame after the events: stick directions and held repeats.
  void poll(InputState& input, double now);
  void rumble(float strength, int milliseconds);
  int count() const { return static_cast<int>(pads_.size()); }
  // Some pad holds a direction, whose repeats poll() makes as time passes.
  bool holding() const;

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    bool dpad[4] = {false, false, false, false};  // up, down, left, right
    PadButton lastDpad = PadButton::Up;           // the newest held one wins
    DirectionRepeat repeat;
  };
  void open(int deviceIndex, InputState& input);
  void close(std::int32_t instanceId, InputState& input);
  static std::optional<PadButton> held(Pad& pad);

  std::map<std::int32_t, Pad> pads_;  // by SDL's joystick instance id
  bool init_ = false;
};

}  // namespace tamrix
