#pragma once
// Piece templates: one file per template, assets/Tetrimos/<name>.json; the template's name
// is the file name without ".json". Listing order is the file names in byte order.
//
// File format: rules/tetrimo_template_data.h. The loader centres the squares' bounding box
// on the piece's origin and scales by kPitch, so square centres sit on the board's pitch at
// the piece's full size.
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
#include "rules/tetrimo_template_data.h"
#include "session/draw_order.h"

namespace tamrix {

class SceneObject;

// The colour of a palette name (kPaletteNames); false for any other name.
bool paletteColor(std::string_view name, Color& out);

class TetrimoTemplates {
 public:
  static constexpr float kPitch = 0.57f;
  static constexpr int kMaxSquares = TetrimoTemplateData::kMaxSquares;
  static constexpr int kMaxCoordinate = TetrimoTemplateData::kMaxCoordinate;
  static constexpr int kSquareSortingOrder = DrawOrder::kPieceSquare;
  // A template is a few hundred bytes; a file far larger is refused unread, like a missing one.
  static constexpr std::size_t kMaxFileBytes = TetrimoTemplateData::kMaxFileBytes;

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
