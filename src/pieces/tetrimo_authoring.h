#pragma once
// Authoring a piece template from marked board cells: the checks a new template must pass,
// the file text in the format TetrimoTemplates reads, and a safe write into a templates
// folder. Shared by the "TetrimoGenerator" scene and the command-line tool.
#include <string>
#include <string_view>
#include <vector>

#include "pieces/tetrimo_templates.h"

namespace tamrix {

struct BoardCell {
  int row = 0;     // 0 = top
  int column = 0;  // 0 = left
  friend bool operator==(BoardCell, BoardCell) = default;
};

// "r,c;r,c;..." (spaces allowed around numbers); false with a reason for anything else.
bool parseBoardCells(std::string_view text, std::vector<BoardCell>& out, std::string& error);
std::string formatBoardCells(const std::vector<BoardCell>& cells);

// Why `name` cannot name a template ("" when it can): empty, "null", one of , ; / \ or a
// control character in it, a leading ".", or refused by the resource resolver. The name is
// also the file name and the name the saved game and board snapshot store.
std::string templateNameProblem(std::string_view name);

// Squares of the cells in board order (row-major), [x, y] with x = column, y = -row: the
// first is the marked cell nearest the top row, leftmost within it.
std::vector<std::array<int, 2>> squaresFromCells(std::vector<BoardCell> cells);
bool squaresConnected(const std::vector<std::array<int, 2>>& squares);

// The template file's text (what parseTetrimoTemplate reads back to the same data).
std::string templateFileText(const TetrimoTemplateData& data);
// The block sprite drawn for a palette colour.
std::string blockSpriteFor(const std::string& color);

struct TemplateRequest {
  std::string name;
  int weight = 0;
  std::string color;
  std::vector<BoardCell> cells;
  std::string folder;  // the templates folder written into
  bool force = false;  // replace an existing template of that name
};

struct TemplateWriteResult {
  bool ok = false;
  std::string error;  // why nothing was written
  std::string path;   // the file written
  // Report: the weights of the templates the spawner offers (the first kOfferedTemplates
  // in listing order) after the write, and what falls out of that list because of it.
  int offeredWeightSum = 0;
  std::string noLongerOffered;  // a template pushed out of the offered list, if any
  bool newOneOffered = true;    // false: the new template sorts after the offered ones
  std::vector<std::string> report() const;
};

// Why the request cannot be written whatever its cells ("" when it can): name, weight,
// colour, a missing folder, an existing template without force.
std::string templateRequestProblem(const TemplateRequest& request);
// Checks everything, builds the text, reads it back, then writes it to a temporary file
// renamed over <folder>/<name>.json. Nothing is written unless every check passes.
TemplateWriteResult writeTetrimoTemplate(const TemplateRequest& request);

}  // namespace tamrix
