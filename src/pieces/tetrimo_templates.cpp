/*
 * Turns a piece template's JSON text into an object tree that belongs to no scene. Loading by name
 * checks the listing, reads the file under a byte bound, parses it and passes the data to the
 * builder; loading all takes one listing and reuses it for each name. The builder measures the
 * squares' bounding box first, because the root collider's size and the children's offsets both
 * derive from it.
 */
#include "pieces/tetrimo_templates.h"

#include <algorithm>

#include "board/authoring_check.h"
#include "board/block_sprites.h"
#include "board/template_listing.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"
#include "session/palette.h"

namespace tamrix {

// The scan wants an exact name and leaves out untouched when none matches. build() ignores the
// result, so there an unknown colour name keeps the Tetrimo's own default.
bool paletteColor(std::string_view name, Color& out) {
  for (const auto& e : palette::kPieceColors)
    if (name == e.name) {
      out = e.color;
      return true;
    }
  return false;
}

std::unique_ptr<SceneObject> TetrimoTemplates::load(const std::string& name) {
  return load(name, TemplateListing::list());
}

std::unique_ptr<SceneObject> TetrimoTemplates::load(const std::string& name, const std::vector<std::string>& listing) {
  // Checked before the name becomes part of a path, so an unlisted name never reaches the file
  // system.
  if (!TemplateListing::isListed(name, listing)) return nullptr;
  const std::string path = std::string(TemplateListing::kFolder) + "/" + name + TemplateListing::kExtension;
  const TextAsset file = Resources::loadText(path, kMaxFileBytes);
  if (!file.isValid()) return nullptr;  // listed but gone: Resources logged it
  const TetrimoTemplateParse parsed = parseTetrimoTemplate(file.text);
  authoringCheck(parsed.ok, "piece template " + path + ": " + parsed.error);
  return build(name, parsed.data);
}

std::vector<std::unique_ptr<SceneObject>> TetrimoTemplates::loadAll() {
  const auto listing = TemplateListing::list();
  std::vector<std::unique_ptr<SceneObject>> out;
  out.reserve(listing.size());
  // Names that yield nullptr are skipped, so the result can be shorter than the listing and
  // indexes need not match.
  for (const auto& name : listing)
    if (auto t = load(name, listing)) out.push_back(std::move(t));
  return out;
}

std::unique_ptr<SceneObject> TetrimoTemplates::build(const std::string& name, const TetrimoTemplateData& data) {
  authoringCheck(!data.squares.empty(), "piece template " + name + " has no squares");
  // Seeding from the first square rather than zero keeps the box tight when no square touches
  // coordinate 0.
  int minX = data.squares[0][0], maxX = minX, minY = data.squares[0][1], maxY = minY;
  for (const auto& s : data.squares) {
    minX = std::min(minX, s[0]);
    maxX = std::max(maxX, s[0]);
    minY = std::min(minY, s[1]);
    maxY = std::max(maxY, s[1]);
  }
  // Bounding box centred on the origin.
  const float cx = 0.5f * static_cast<float>(minX + maxX);
  // Halving in float keeps half cells: x from 0 to 3 gives cx = 1.5, which puts columns at -1.5,
  // -0.5, 0.5 and 1.5 pitches.
  const float cy = 0.5f * static_cast<float>(minY + maxY);

  auto root = SceneObject::createTemplate(name);
  auto& tetrimo = root->addComponent<Tetrimo>();
  tetrimo.weight = data.weight;
  paletteColor(data.color, tetrimo.color);
  auto& box = root->addComponent<BoxCollider2D>();
  // Coordinates name cells, hence the + 1: x from 0 to 3 covers four cells, 4 * 0.57 = 2.28 wide.
  box.size = {static_cast<float>(maxX - minX + 1) * kPitch, static_cast<float>(maxY - minY + 1) * kPitch};

  // The live block sprite: pieces follow the block skin like the board does.
  const SpritePtr sprite = loadBoardSprite(data.sprite);
  std::vector<Vec3> centres;
  for (std::size_t k = 0; k < data.squares.size(); ++k) {
    SceneObject& sq = root->createChild("square_" + std::to_string(k));
    sq.transform().setLocalPosition({(static_cast<float>(data.squares[k][0]) - cx) * kPitch,
                                     (static_cast<float>(data.squares[k][1]) - cy) * kPitch, 0});
    centres.push_back(sq.transform().localPosition());
    sq.addComponent<TetrimoPiece>();
    auto& r = sq.addComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = kSquareSortingOrder;
    auto& c = sq.addComponent<BoxCollider2D>();
    c.size = {kPitch, kPitch};
  }
  // Needs the centres of all squares, so it follows the loop.
  tetrimo.shape = Tetrimo::ShapeOnPitch(centres, kPitch);
  return root;
}

}  // namespace tamrix
