/*
 * Translates key codes into play commands through one constant table that both the full listing
 * and the single-key lookup read, so a binding changes in one place.
 */
#include "interaction/keyboard_commands.h"

#include <array>

#include "platform/input/input.h"

namespace tamrix {
namespace {

using K = PlayCommand::Kind;

// Slots count from 0, so '2' carries slot 1; rows that name no slot keep the default 0.
constexpr std::array kKeys{
    KeyCommand{'1', {K::PickSlot, 0}},
    KeyCommand{'2', {K::PickSlot, 1}},
    KeyCommand{'3', {K::PickSlot, 2}},
    KeyCommand{KeyTab, {K::NextPiece}},
    KeyCommand{KeyBackTab, {K::PreviousPiece}},
    KeyCommand{KeyArrowUp, {K::MoveUp}},
    KeyCommand{KeyArrowDown, {K::MoveDown}},
    KeyCommand{KeyArrowLeft, {K::MoveLeft}},
    KeyCommand{KeyArrowRight, {K::MoveRight}},
    KeyCommand{KeyReturn, {K::Place}},
    KeyCommand{KeySpace, {K::Place}},
    KeyCommand{KeyEscape, {K::PutBack}},
    KeyCommand{KeyBack, {K::PutBack}},
    KeyCommand{'p', {K::Pause}},
    KeyCommand{'m', {K::Mute}},
};

}  // namespace

std::span<const KeyCommand> keyboardCommands() { return kKeys; }

std::optional<PlayCommand> commandForKey(int key) {
  // The first match wins: a second row for the same key would never be reached.
  for (const KeyCommand& k : kKeys)
    if (k.key == key) return k.command;
  return std::nullopt;
}

}  // namespace tamrix
