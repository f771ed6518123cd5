/*
 * Turns the JSON text of one piece into checked data, and its squares into a shape.
 * parseTetrimoTemplate tests each field before storing it and returns at the first fault with a
 * message, setting ok only at the end. shapeOfSquares then converts x and y into row and column
 * offsets from the first square, so the order of squares in the file matters.
 */
#include "rules/tetrimo_template_data.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tamrix {

namespace {
TetrimoTemplateParse fail(std::string why) {
  TetrimoTemplateParse out;
  out.error = std::move(why);
  return out;
}
}  // namespace

bool isPaletteName(std::string_view name) {
  return std::any_of(kPaletteNames.begin(), kPaletteNames.end(), [&](const char* n) { return name == n; });
}

TetrimoTemplateParse parseTetrimoTemplate(std::string_view text) {
  using Data = TetrimoTemplateData;
  // Tested before parsing, so oversized text never reaches the JSON parser.
  if (text.size() > Data::kMaxFileBytes) return fail("larger than " + std::to_string(Data::kMaxFileBytes) + " bytes");
  // The last argument turns exceptions off; malformed text yields a discarded value, caught on the
  // next line.
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  TetrimoTemplateParse out;
  const auto weight = j.find("weight");
  if (weight == j.end() || !weight->is_number_integer()) return fail("\"weight\" must be an integer");
  const auto w = weight->get<std::int64_t>();
  // The range is checked in 64 bits, before the cast to int could cut the value.
  if (w < 0 || w > 1'000'000) return fail("\"weight\" must be between 0 and 1000000");
  out.data.weight = static_cast<int>(w);

  const auto color = j.find("color");
  if (color == j.end() || !color->is_string()) return fail("\"color\" must be a palette name");
  out.data.color = color->get<std::string>();
  if (!isPaletteName(out.data.color)) return fail("\"color\" \"" + out.data.color + "\" is not in the palette");

  // The sprite is optional, but when present it must be a non-empty string.
  if (const auto sprite = j.find("sprite"); sprite != j.end()) {
    if (!sprite->is_string() || sprite->get<std::string>().empty()) return fail("\"sprite\" must be a sprite name");
    out.data.sprite = sprite->get<std::string>();
  }

  const auto squares = j.find("squares");
  if (squares == j.end() || !squares->is_array() || squares->empty())
    return fail("\"squares\" must be a non-empty array of [x, y]");
  if (squares->size() > static_cast<std::size_t>(Data::kMaxSquares))
    return fail("\"squares\" holds more than " + std::to_string(Data::kMaxSquares) + " squares");
  for (const auto& s : *squares) {
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
      return fail("every square must be [x, y] with integer x and y");
    const auto x = s[0].get<std::int64_t>(), y = s[1].get<std::int64_t>();
    if (x < -Data::kMaxCoordinate || x > Data::kMaxCoordinate || y < -Data::kMaxCoordinate || y > Data::kMaxCoordinate)
      return fail("square coordinates must lie within +-" + std::to_string(Data::kMaxCoordinate));
    const std::array<int, 2> cell{static_cast<int>(x), static_cast<int>(y)};
    // A linear search is enough, as kMaxSquares bounds the list.
    if (std::find(out.data.squares.begin(), out.data.squares.end(), cell) != out.data.squares.end())
      return fail("square [" + std::to_string(x) + ", " + std::to_string(y) + "] is listed twice");
    out.data.squares.push_back(cell);
  }
  out.ok = true;
  return out;
}

Shape shapeOfSquares(const std::vector<std::array<int, 2>>& squares) {
  std::vector<CellOffset> offsets;
  if (squares.empty()) return Shape(offsets);
  offsets.reserve(squares.size());
  const auto ref = squares[0];
  // Rows count against y, so the row difference is reversed: with a reference of [1, 1], the
  // square [2, 3] becomes row -2, column 1. The reference itself becomes (0, 0).
  for (const auto& s : squares) offsets.push_back({ref[1] - s[1], s[0] - ref[0]});
  return Shape(std::move(offsets));
}

}  // namespace tamrix
