#pragma once
// GridPieceConfiguration: the saved state of one cell, read from a cell token
// "flag,name" (flag "1" = filled; anything after a second "," is ignored).
#include <string>
#include <string_view>

namespace tamrix {

class GridPieceConfiguration {
 public:
  // Parses one cell token. A token without "," is kept as an empty record that is marked
  // malformed: Grid::SetGridByConfiguration refuses a list holding one.
  explicit GridPieceConfiguration(std::string_view serializedString);

  const std::string& TetrimoThatFillsName() const { return _tetrimoThatFillsName; }
  void TetrimoThatFillsName(std::string name) { _tetrimoThatFillsName = std::move(name); }
  bool ActivationState() const { return _activationState; }
  void ActivationState(bool filled) { _activationState = filled; }

  // False for a token that had no ",": it names no cell state and cannot be restored.
  bool IsWellFormed() const { return wellFormed_; }

 private:
  std::string _tetrimoThatFillsName;
  bool _activationState = false;
  bool wellFormed_ = true;
};

}  // namespace tamrix
