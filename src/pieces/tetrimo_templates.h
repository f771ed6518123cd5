#pragma once
// Piece templates: one file per template, assets/Tetrimos/<name>.json; the template's name
// is the file name without ".json". Listing order is the file names in byte order.
//
// File format (JSON object):
//   {
//     "weight": 10,               // int >= 0: draw weight of the spawner
//     "color": "skyblue",         // palette name, see paletteColor(); kept in Tetrimo::color
//     "sprite": "fangkuai1",      // optional: sprite of every square (default "fangkuai1")
//     "squares": [[0, 0], [1, 0], [2, 0], [2, 1]]
//   }
// "squares": 1 to kMaxSquares distinct cells as integer [x, y] (x to the right, y up) in
// units of the board's cell pitch; any origin. The first square is the piece's reference
// square. The loader centres the squares' bounding box on the piece's origin and scales
// by kPitch, so square centres sit on the board's pitch at the piece's full size.
//
// Built template: root object named <name> with a Tetrimo (weight, color) and a
// BoxCollider2D covering all squares; one child per square, in file order, named
// "square_<k>", with a TetrimoPiece, a SpriteRenderer (sorting order kSquareSortingOrder)
// and a BoxCollider2D of kPitch x kPitch. Templates live outside any scene; cloning one
// into a scene runs the piece's creation steps.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace tamrix {

class SceneObject;

struct TetrimoTemplateData {
  int weight = 0;
  std::string color;
  std::string sprite = "fangkuai1";
  std::vector<std::array<int, 2>> squares;
};

struct TetrimoTemplateParse {
  bool ok = false;
  std::string error;  // what is wrong, when !ok
  TetrimoTemplateData data;
};

// Palette: "orange", "skyblue", "green", "yellow", "blue", "vermillion", "purple", "grey"
// (colour-blind safe). False for any other name.
bool paletteColor(std::string_view name, Color& out);

// Checks one template file's text; never throws.
TetrimoTemplateParse parseTetrimoTemplate(std::string_view json);

class TetrimoTemplates {
 public:
  static constexpr float kPitch = 0.57f;
  static constexpr int kMaxSquares = 25;
  static constexpr int kMaxCoordinate = 10;  // |x|, |y| at most this
  static constexpr int kSquareSortingOrder = 30;
  // A template is a few hundred bytes; a file far larger is refused unread, like a missing one.
  static constexpr std::size_t kMaxFileBytes = 64u << 10;

  // The template named `name` ("Tetrimos/" + name), or nullptr when the listing
  // (TemplateListing) has no such name. A listed file that does not parse is an authoring error: asserts with the reason.
  static std::unique_ptr<SceneObject> load(const std::string& name);
  static std::unique_ptr<SceneObject> load(const std::string& name, const std::vector<std::string>& listing);
  // Every template, in listing order.
  static std::vector<std::unique_ptr<SceneObject>> loadAll();
  // Builds a template object from checked data.
  static std::unique_ptr<SceneObject> build(const std::string& name, const TetrimoTemplateData& data);
};

}  // namespace tamrix
