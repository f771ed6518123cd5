// Fuzz target: one stored cell token ("flag,name") read into a cell record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/grid_piece_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const tamrix::GridPieceConfiguration record(token);
  const auto comma = token.find(',');
  // Malformed exactly when there is no ",", and then it is an empty, unnamed record.
  if (record.IsWellFormed() != (comma != std::string_view::npos)) std::abort();
  if (!record.IsWellFormed() && (record.ActivationState() || !record.TetrimoThatFillsName().empty())) std::abort();
  if (record.IsWellFormed()) {
    if (record.ActivationState() != (token.substr(0, comma) == "1")) std::abort();
    // The name is what lies between the first and the second ",".
    if (record.TetrimoThatFillsName().find(',') != std::string_view::npos) std::abort();
    if (token.substr(comma + 1, record.TetrimoThatFillsName().size()) != record.TetrimoThatFillsName()) std::abort();
  }
  return 0;
}
