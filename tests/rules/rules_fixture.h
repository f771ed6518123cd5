#pragma once
// Small piece sets for the rules' tests, and a board drawn as text.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/piece_set.h"
#include "rules/rules_game.h"

namespace tamrix::test {

inline TetrimoTemplateData piece(int weight, std::vector<std::array<int, 2>> squares) {
  TetrimoTemplateData d;
  d.weight = weight;
  d.color = "grey";
  d.squares = std::move(squares);
  return d;
}

// Dot (weight 100: the deal always gives it), Bar3H, Corner (weights 0).
inline std::shared_ptr<const PieceSet> smallSet() {
  return std::make_shared<const PieceSet>(std::vector<std::pair<std::string, TetrimoTemplateData>>{
      {"Dot", piece(100, {{0, 0}})},
      {"Bar3H", piece(0, {{0, 0}, {1, 0}, {2, 0}})},
      {"Corner", piece(0, {{0, 0}, {0, -1}, {1, -1}})},
  });
}

// Rows of '#' (filled) and '.' (empty), top row first; missing rows are empty.
inline BoardModel boardOf(const std::vector<std::string>& rows) {
  BoardModel b(RulesGame::kRows, RulesGame::kColumns);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') b.place(Shape({{0, 0}}), b.index(static_cast<int>(r), static_cast<int>(c)), "Dot");
  return b;
}

inline RulesGame gameAt(const std::vector<std::string>& rows, std::array<int, 3> offer, int score = 0) {
  StartPosition s{boardOf(rows), offer, score};
  return RulesGame(smallSet(), 1, std::move(s));
}

}  // namespace tamrix::test
