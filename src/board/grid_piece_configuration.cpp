/*
 * Cuts the token at its first two commas, so "1,L,x" is filled with name "L" and "0," is empty
 * with no name.
 */
#include "board/grid_piece_configuration.h"

namespace tamrix {

GridPieceConfiguration::GridPieceConfiguration(std::string_view serializedString) {
  const auto comma = serializedString.find(',');
  if (comma == std::string_view::npos) {
    wellFormed_ = false;
    return;
  }
  // An exact match: "01" or " 1" counts as empty.
  _activationState = serializedString.substr(0, comma) == "1";
  std::string_view rest = serializedString.substr(comma + 1);
  _tetrimoThatFillsName = std::string(rest.substr(0, rest.find(',')));
}

}  // namespace tamrix
