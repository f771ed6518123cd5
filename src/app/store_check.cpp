/*
 * Judges a stored settings file in two stages and puts the findings into one line of text. The
 * file is first read and decoded, which settles missing, corrupt or whole; only a whole file has
 * its saved game examined. That second stage stops at the first problem, so report fields it has
 * not reached keep their defaults.
 */
#include "app/store_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "board/board_string.h"
#include "board/template_listing.h"
#include "flow/game_state_serializer.h"
#include "pieces/tetrimo_templates.h"
#include "platform/core/bounded_file.h"
#include "platform/resources/resources.h"
#include "platform/settings/settings_format.h"

namespace tamrix {
namespace {

using Shape = std::vector<std::array<int, 2>>;

// Null stands for both an absent key and a value of another type. The pointer aims into `v`, so it
// lasts only as long as that entry.
const std::string* storedText(const SettingsValues& v, const std::string& key) {
  const auto it = v.find(key);
  return it == v.end() ? nullptr : std::get_if<std::string>(&it->second);
}

int storedInt(const SettingsValues& v, const std::string& key, int def) {
  const auto it = v.find(key);
  const int* i = it == v.end() ? nullptr : std::get_if<int>(&it->second);
  return i ? *i : def;
}

// Fit on a square board given row by row from the top; squares have y up.
bool fitsSomewhere(const std::vector<bool>& filled, int side, const Shape& shape) {
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      bool ok = true;
      for (const auto& [x, y] : shape) {
        // Rows count down while y counts up, hence the minus: from r = 2 a square at y = 1 lies in
        // row 1, and from r = 0 it falls off the top at row -1.
        const int rr = r - y, cc = c + x;
        // The range tests must stay ahead of the lookup, as && then keeps an outside square from
        // indexing `filled`.
        ok = ok && rr >= 0 && rr < side && cc >= 0 && cc < side && !filled[static_cast<std::size_t>(rr * side + cc)];
      }
      if (ok) return true;
    }
  return false;
}

void checkSavedGame(const SettingsValues& values, StoredGameReport& report) {
  const std::string* board = storedText(values, GameStateSerializer::serializedGridStatePrefString);
  report.savedGame = board != nullptr;
  report.marked = storedInt(values, GameStateSerializer::hasToResumeGameStatePrefString, 0) != 0;
  report.score = storedInt(values, GameStateSerializer::serializedCurrentScoreStatePrefString, 0);
  if (!board) {
    if (report.marked) report.problem = "marked, but no board is stored";
    return;
  }
  // The side is not stored, so it is derived from the separators: 99 of them make 100 tokens and
  // side 10. With 11 there are 12 tokens, the root rounds to 3, and 9 differs from 12, so the
  // board is refused below.
  const std::size_t tokens = static_cast<std::size_t>(std::count(board->begin(), board->end(), ';')) + 1;
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(tokens))));
  const ParsedBoardString parsed = parseBoardString(*board, tokens);
  if (static_cast<std::size_t>(side * side) != tokens || parsed.status != BoardStringStatus::ok) {
    report.problem = "the stored board is not a square board string";
    return;
  }
  std::map<std::string, Shape> shapes;
  for (const std::string& name : TemplateListing::list()) {
    const TextAsset file = Resources::loadText(std::string(TemplateListing::kFolder) + "/" + name +
                                                   TemplateListing::kExtension,
                                               TetrimoTemplates::kMaxFileBytes);
    const TetrimoTemplateParse t = parseTetrimoTemplate(file.text);
    // A template that does not parse is left out, so a filled cell naming it counts as naming no
    // template.
    if (t.ok) shapes[name] = t.data.squares;
  }
  std::vector<bool> filled;
  for (const auto& cell : parsed.configs) {
    // Only filled cells need a known name; an empty cell's name is not looked at.
    if (cell.ActivationState() && !shapes.count(cell.TetrimoThatFillsName())) {
      report.problem = "a stored cell names \"" + cell.TetrimoThatFillsName() + "\", which is no piece template";
      return;
    }
    filled.push_back(cell.ActivationState());
    report.filledCells += cell.ActivationState();
  }
  const std::string* offer = storedText(values, GameStateSerializer::serializedSpawnerStatePrefString);
  int pieces = 0;
  for (const std::string& entry : GameStateSerializer::SplitOfferString(offer ? *offer : "null")) {
    const auto shape = shapes.find(entry);
    // Entries that name no template are skipped, which also covers the "null" used when no offer
    // is stored, unless a template bears that name.
    if (shape == shapes.end()) continue;
    ++pieces;
    // Once one piece fits, the || spares the search for the others, while `pieces` still counts
    // them.
    report.movesLeft = report.movesLeft || fitsSomewhere(filled, side, shape->second);
  }
  report.offerEmpty = pieces == 0;
}

}  // namespace

std::string StoredGameReport::line(const std::string& name) const {
  std::string out = name + ": ";
  switch (file) {
    case File::missing:
      return out + "missing";
    case File::corrupt:
      return out + "corrupt (" + problem + ")";
    case File::whole:
      out += "whole";
      break;
  }
  if (!savedGame) return out + "; no saved game";
  out += marked ? "; marked" : "; not marked";
  out += "; score " + std::to_string(score) + "; " + std::to_string(filledCells) + " filled";
  // Tested before movesLeft, which is false for an empty offer merely because no piece was tried.
  if (offerEmpty) {
    out += "; offer empty, dealt anew on resume";
  } else {
    out += movesLeft ? "; moves left" : "; no move left";
  }
  if (!problem.empty()) out += "; inconsistent: " + problem;
  return out;
}

StoredGameReport inspectStoredGame(const std::string& path) {
  StoredGameReport report;
  std::string text, reason;
  switch (readBoundedFile(path, kMaxSettingsFileBytes, text, reason)) {
    case BoundedRead::missing:
      // The report starts out as File::missing, so it is returned untouched.
      return report;
    case BoundedRead::ok:
      break;
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
      report.file = StoredGameReport::File::corrupt;
      report.problem = reason;
      return report;
  }
  const auto values = decodeSettings(text, reason);
  if (!values) {
    report.file = StoredGameReport::File::corrupt;
    report.problem = reason;
    return report;
  }
  // Faults in the saved game do not alter this status; they go into `problem`, which is enough to
  // make consistent() false.
  report.file = StoredGameReport::File::whole;
  checkSavedGame(*values, report);
  return report;
}

}  // namespace tamrix
