/*
 * Turns marked board cells into a piece template file and reports how the write changes the list
 * of offered templates. Cell text is parsed into rows and columns, which become squares with y
 * pointing up, are checked for duplicates and gaps, moved next to the origin and written as JSON.
 * The text must parse back to the same squares and weight before the disk is touched. Refusals
 * come back as a reason in words, and the folder is listed before and after the write to see what
 * the new name displaced.
 */
#include "pieces/tetrimo_authoring.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

#include "board/template_listing.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/core/replace_file.h"
#include "platform/core/utf8.h"
#include "platform/resources/resources.h"

namespace tamrix {
namespace {

namespace fs = std::filesystem;
constexpr const char* kExtension = TemplateListing::kExtension;

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Demanding a leading digit rejects signs, and the end check rejects trailing text such as "3x". A
// number too large for int fails through the error code.
bool parseIndex(std::string_view s, int& out) {
  s = trim(s);
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Template names in listing order (file names in byte order), from any folder.
std::vector<std::string> listTemplates(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The 5 is the length of ".json"; a file named just that has no template name left and is
    // skipped.
    if (it->is_regular_file(ec) && file.size() > 5 && file.ends_with(kExtension))
      names.push_back(file.substr(0, file.size() - 5));
  }
  // Directory iteration has no defined order, so the sort is what makes positions in this list
  // meaningful.
  std::sort(names.begin(), names.end());
  return names;
}

int weightIn(const std::string& folder, const std::string& name) {
  std::ifstream in(fs::path(folder) / (name + kExtension), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const TetrimoTemplateParse parsed = parseTetrimoTemplate(text);
  // A template that cannot be read or parsed adds nothing to the weight sum.
  return parsed.ok ? parsed.data.weight : 0;
}

TemplateWriteResult refused(std::string why) {
  TemplateWriteResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

// Cells gather in a local list, so out keeps its old contents on failure. One trailing semicolon
// is accepted, as "0,1;" leaves no text for another round, but "0,1;;0,2" fails on the empty item
// in the middle.
bool parseBoardCells(std::string_view text, std::vector<BoardCell>& out, std::string& error) {
  std::vector<BoardCell> cells;
  while (!text.empty()) {
    const std::size_t semi = text.find(';');
    const std::string_view item = text.substr(0, semi);
    const std::size_t comma = item.find(',');
    BoardCell c;
    if (comma == std::string_view::npos || !parseIndex(item.substr(0, comma), c.row) ||
        !parseIndex(item.substr(comma + 1), c.column)) {
      error = "cell \"" + std::string(item) + "\" is not \"row,column\" with whole numbers from 0";
      return false;
    }
    cells.push_back(c);
    if (semi == std::string_view::npos) break;
    text.remove_prefix(semi + 1);
  }
  if (cells.empty()) {
    error = "no cells given";
    return false;
  }
  out = std::move(cells);
  return true;
}

std::string formatBoardCells(const std::vector<BoardCell>& cells) {
  std::string s;
  for (const BoardCell& c : cells) {
    if (!s.empty()) s += ';';
    s += std::to_string(c.row) + "," + std::to_string(c.column);
  }
  return s;
}

std::string templateNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name == "null") return "\"null\" stands for an empty slot in the saved game";
  if (name.find_first_of(",;/\\") != std::string_view::npos)
    return "the name must not contain , ; / or \\ (the saved game separates its records with them)";
  if (name.front() == '.') return "the name must not start with . (a hidden file, or a folder above)";
  // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be negative
  // there and count as control characters.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return "the name must not contain control characters";
  if (!isValidUtf8(name)) return "the name must be UTF-8 text";
  // An empty result from the resolver means it refuses the path this name would give.
  if (Resources::resolve(std::string(TemplateListing::kFolder) + "/" + std::string(name) + kExtension).empty())
    return "the name cannot be a file name under the assets folder";
  return {};
}

// Rows grow downwards and y grows upwards, hence the minus sign. Cells (2,1) and (1,3) sort to
// (1,3), (2,1) and become [3, -1], [1, -2]. Duplicates are kept for the caller to detect.
std::vector<std::array<int, 2>> squaresFromCells(std::vector<BoardCell> cells) {
  std::stable_sort(cells.begin(), cells.end(),
                   [](BoardCell a, BoardCell b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  std::vector<std::array<int, 2>> squares;
  squares.reserve(cells.size());
  for (const BoardCell& c : cells) squares.push_back({c.column, -c.row});
  return squares;
}

// Flood fill from the first square over the four side neighbours; squares touching only at a
// corner do not connect. Duplicates collapse in the set, so they have to be caught separately.
bool squaresConnected(const std::vector<std::array<int, 2>>& squares) {
  if (squares.empty()) return false;
  const std::set<std::array<int, 2>> all(squares.begin(), squares.end());
  std::set<std::array<int, 2>> seen{squares[0]};
  std::vector<std::array<int, 2>> todo{squares[0]};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // A square is queued only when its insertion into seen is new, so each is visited once and the
    // loop ends.
    for (const std::array<int, 2> n :
         {std::array{x + 1, y}, std::array{x - 1, y}, std::array{x, y + 1}, std::array{x, y - 1}})
      if (all.count(n) && seen.insert(n).second) todo.push_back(n);
  }
  return seen.size() == all.size();
}

std::string templateFileText(const TetrimoTemplateData& data) {
  std::string s = "{\"weight\": " + std::to_string(data.weight) + ", \"color\": \"" + data.color +
                  "\", \"sprite\": \"" + data.sprite + "\",\n \"squares\": [";
  for (std::size_t i = 0; i < data.squares.size(); ++i) {
    if (i) s += ", ";
    s += "[" + std::to_string(data.squares[i][0]) + ", " + std::to_string(data.squares[i][1]) + "]";
  }
  return s + "]}\n";
}

std::string blockSpriteFor(const std::string& color) { return "block_" + color; }

std::vector<std::string> TemplateWriteResult::report() const {
  std::vector<std::string> lines{"wrote " + path, "the " + std::to_string(TetrimoSpawner::kOfferedTemplates) +
                                                      " offered templates' weights now sum to " +
                                                      std::to_string(offeredWeightSum)};
  if (!noLongerOffered.empty())
    lines.push_back("\"" + noLongerOffered + "\" is no longer among the " +
                    std::to_string(TetrimoSpawner::kOfferedTemplates) + " templates the spawner offers");
  if (!newOneOffered)
    lines.push_back("the new template sorts after the " + std::to_string(TetrimoSpawner::kOfferedTemplates) +
                    " offered ones: the spawner will not offer it");
  return lines;
}

// The name is checked first because the file path below is built from it. Cells are not looked at,
// so this can run before any are marked.
std::string templateRequestProblem(const TemplateRequest& request) {
  if (std::string why = templateNameProblem(request.name); !why.empty()) return why;
  if (request.weight < 0) return "the weight must be 0 or more";
  Color unused;
  if (!paletteColor(request.color, unused))
    return "\"" + request.color +
           "\" is not a palette colour (orange, skyblue, green, yellow, blue, vermillion, "
           "purple, grey)";
  std::error_code ec;
  if (!fs::is_directory(request.folder, ec)) return "no templates folder " + request.folder;
  const fs::path file = fs::path(request.folder) / (request.name + kExtension);
  if (fs::exists(file, ec) && !request.force)
    return "a template named \"" + request.name + "\" exists (" + file.string() + "); --force replaces it";
  return {};
}

// Every refusal returns before replaceFile, and the count check comes early because later steps
// read the first square.
TemplateWriteResult writeTetrimoTemplate(const TemplateRequest& request) {
  if (std::string why = templateRequestProblem(request); !why.empty()) return refused(why);
  const int count = static_cast<int>(request.cells.size());
  if (count < 1 || count > TetrimoTemplates::kMaxSquares)
    return refused("a piece has 1 to " + std::to_string(TetrimoTemplates::kMaxSquares) + " squares, not " +
                   std::to_string(count));
  TetrimoTemplateData data;
  data.weight = request.weight;
  data.color = request.color;
  data.sprite = blockSpriteFor(request.color);
  data.squares = squaresFromCells(request.cells);
  if (std::set<std::array<int, 2>>(data.squares.begin(), data.squares.end()).size() != data.squares.size())
    return refused("a cell is marked twice");
  if (!squaresConnected(data.squares)) return refused("the cells do not form one connected piece");
  // Moved next to the origin (left column 0, top row 0) so every coordinate stays in the
  // reader's range wherever on the board the cells were.
  int minX = data.squares[0][0], maxY = data.squares[0][1];
  for (const auto& sq : data.squares) {
    minX = std::min(minX, sq[0]);
    maxY = std::max(maxY, sq[1]);
  }
  // Cells (3,4), (3,5), (4,4) give [4, -3], [5, -3], [4, -4]; with minX 4 and maxY -3 they become
  // [0, 0], [1, 0], [0, -1]. The order stays, so the first square is still the first marked cell
  // in board order.
  for (auto& sq : data.squares) sq = {sq[0] - minX, sq[1] - maxY};

  const std::string text = templateFileText(data);
  // Reading the text back with the real parser catches whatever that parser would refuse, while an
  // existing file is still intact.
  const TetrimoTemplateParse back = parseTetrimoTemplate(text);
  if (!back.ok || back.data.squares != data.squares || back.data.weight != data.weight)
    return refused("the template would not read back: " + back.error);

  const fs::path file = fs::path(request.folder) / (request.name + kExtension);
  // Must be taken before the write: comparing its size with the later list tells a new template
  // from a replaced one.
  const std::vector<std::string> before = listTemplates(request.folder);
  if (!replaceFile(file.string(), text.data(), text.size())) return refused("cannot write " + file.string());

  TemplateWriteResult r;
  r.ok = true;
  r.path = file.string();
  const std::vector<std::string> after = listTemplates(request.folder);
  // With fewer templates than the spawner offers, the whole list counts as offered.
  const std::size_t offered = std::min<std::size_t>(after.size(), TetrimoSpawner::kOfferedTemplates);
  for (std::size_t i = 0; i < offered; ++i) r.offeredWeightSum += weightIn(request.folder, after[i]);
  const auto at = std::find(after.begin(), after.end(), request.name) - after.begin();
  r.newOneOffered = static_cast<std::size_t>(at) < offered;
  // Something is pushed out only if the list grew and was already full. The former last offered
  // template then sits at index offered, just past the end of the offered range. While the list is
  // still filling up, before.size() is below offered, which also keeps that index within bounds.
  if (r.newOneOffered && before.size() >= offered && after.size() > before.size()) r.noLongerOffered = after[offered];
  return r;
}

}  // namespace tamrix
