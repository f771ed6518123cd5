/*
 * Turns gamepad buttons into play commands from one constant table, shared by the listing and the
 * lookup.
 */
#include "interaction/pad_commands.h"

#include <array>

namespace tamrix {
namespace {

using K = PlayCommand::Kind;
using B = PadButton;

constexpr std::array kPad{
    PadCommand{B::Up, {K::MoveUp}},       PadCommand{B::Down, {K::MoveDown}}, PadCommand{B::Left, {K::MoveLeft}},
    PadCommand{B::Right, {K::MoveRight}}, PadCommand{B::A, {K::Place}},       PadCommand{B::B, {K::PutBack}},
    PadCommand{B::X, {K::PreviousPiece}}, PadCommand{B::Y, {K::NextPiece}},   PadCommand{B::Start, {K::Pause}},
};

}  // namespace

// The view points into static storage, so it stays valid after the call.
std::span<const PadCommand> padCommands() { return kPad; }

std::optional<PlayCommand> commandForPad(PadButton button) {
  for (const PadCommand& p : kPad)
    if (p.button == button) return p.command;
  // Reached only for a button that has no row in the table.
  return std::nullopt;
}

}  // namespace tamrix
