/*
 * Turns SDL game controller events into engine input events and sends rumble back to the pads.
 * Open controllers sit in pads_, keyed by instance id, and each keeps its d-pad state and its own
 * repeat state. handleEvent() adds and removes pads, pushes button presses at once and records the
 * d-pad; poll() then combines that record with the left stick to make repeated presses. So poll()
 * should run after the frame's events, or it works from the state before them.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace tamrix {
namespace {

// Buttons without a case give nullopt, which handleEvent() takes as handled but pushes nothing
// for.
std::optional<PadButton> mapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

// Indexes Pad::dpad, so it needs Up, Down, Left and Right to be consecutive in PadButton, in that
// order. Call it only with a direction.
int dpadSlot(PadButton b) { return static_cast<int>(b) - static_cast<int>(PadButton::Up); }
// Holds only while the four directions are the last values of PadButton.
bool isDirection(PadButton b) { return b >= PadButton::Up; }

// SDL's range is -32768 to 32767, so full negative deflection comes out a hair below -1.
float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}

}  // namespace

SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  // Comes after the controllers are closed, since they belong to the subsystem. init_ is set only
  // when init() succeeded, which keeps the start and quit calls paired.
  if (init_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::init() {
  if (init_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logLine(std::string("no game controllers: ") + SDL_GetError());
    return false;
  }
  init_ = true;
  return true;
}

void SdlGamepads::open(int deviceIndex, InputState& input) {
  // A device index shifts as controllers come and go, so pads are keyed by the instance id, which
  // stays the same while one is connected.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || pads_.count(id)) return;  // gone again, or already open
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    logLine(std::string("cannot open a game controller: ") + SDL_GetError());
    return;
  }
  pads_[id].controller = c;
  // Pushed only after a successful open, just as close() reports only pads it finds, so each
  // PadRemoved follows a PadAdded.
  input.push({InputEvent::Kind::PadAdded, id, {}});
}

void SdlGamepads::close(std::int32_t instanceId, InputState& input) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  input.push({InputEvent::Kind::PadRemoved, instanceId, {}});
}

bool SdlGamepads::handleEvent(const SDL_Event& ev, InputState& input, double now) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(ev.cdevice.which, input);  // a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(ev.cdevice.which, input);  // an instance id here
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<PadButton> b = mapButton(ev.cbutton.button);
      if (!b) return true;
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      auto it = pads_.find(ev.cbutton.which);
      if (it != pads_.end() && isDirection(*b)) {
        Pad& pad = it->second;
        // Releases are recorded too: they push no event, but held() must see the direction go up.
        pad.dpad[dpadSlot(*b)] = down;
        if (down) {
          pad.lastDpad = *b;
          pad.repeat.pressed(*b, now);
        }
      }
      if (down) input.push({InputEvent::Kind::PadDown, static_cast<int>(*b), {}});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;  // the stick is read in poll()
    default:
      return false;
  }
}

bool SdlGamepads::holding() const {
  return std::any_of(pads_.begin(), pads_.end(), [](const auto& p) { return p.second.repeat.holding(); });
}

std::optional<PadButton> SdlGamepads::held(Pad& pad) {
  // With Left held and then Up pressed, Up wins; once Up is released, its slot is false and the
  // loop below falls back to Left. The stick counts only when no d-pad direction is down.
  if (pad.dpad[dpadSlot(pad.lastDpad)]) return pad.lastDpad;
  for (PadButton b : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right})
    if (pad.dpad[dpadSlot(b)]) return b;
  return DirectionRepeat::stickDirection(axis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                                         axis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
}

void SdlGamepads::poll(InputState& input, double now) {
  for (auto& [id, pad] : pads_)
    if (const std::optional<PadButton> press = pad.repeat.update(held(pad), now))
      input.push({InputEvent::Kind::PadDown, static_cast<int>(*press), {}});
}

void SdlGamepads::rumble(float strength, int milliseconds) {
  // The clamp keeps the product within Uint16: 0.5 gives 32767 after truncation, and 2.0 gives
  // 65535. Both motors get the same level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  // A controller without motors says so; that is no fault.
  for (auto& [id, pad] : pads_)
    SDL_GameControllerRumble(pad.controller, level, level, static_cast<Uint32>(milliseconds));
}

}  // namespace tamrix
