#pragma once
// GridPiece: one board cell, its filled/lit/shadow state and the sprites that show it.
#include <cstddef>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"

namespace tamrix {

class BoxCollider2D;
class Grid;
class Rigidbody2D;
class SpriteMask;
class SpriteRenderer;
class Tetrimo;

class GridPiece : public ComponentOf<GridPiece> {
 public:
  // Scale from the collider's bounds to the size the layout steps by.
  static constexpr float kSizeFactor = 1.114f;
  static constexpr const char* kNoTetrimoName = "none";

  Ref<BoxCollider2D> boxColl;                  // found when created; its bounds give the cell's size
  Ref<Rigidbody2D> rb;                         // authored; kinematic while on the board
  Ref<SpriteMask> mask;                        // found when created
  Ref<SpriteRenderer> graphicWhenFilled;       // visible exactly while filled
  Ref<SpriteRenderer> graphicWhenIlluminated;  // tutorial glow
  Ref<SpriteRenderer> blockShader;             // drop shadow under a dragged piece
  Vec3 spawnPosition{};
  bool isFilled = false;
  bool isTutorialFillable = false;
  std::string tetrimoPieceThatFillsMeName;

  void awake() override;
  void start() override;
  void remap(const CloneMap& map) override;

  float GetWidth() const;
  float GetHeight() const;
  void SetFilled(bool value);
  void SetTutorialFillable(bool value);
  void SetIlluminated(bool value);
  void SetShader(bool value);
  void DestroySelf();
  // Shadow shows the normal block; the piece is not used.
  void fillShader(const Tetrimo* tetrimo);
  // Records the name of the piece (its template's name) and shows the normal block, or with
  // the player's colour on the board (PlayOptions) the piece's own block.
  void SetTetrimoThatFillsMe(const std::string& tetrimoName);
  // The sprite a filled cell shows: the normal block, or the piece's with colour on the board.
  SpritePtr filledSprite() const;

  // A board cell writes every change of its state through to its board's model; copies
  // (the clear animation's) are on no board.
  void linkToBoard(Grid& board, std::size_t index);
  // Index in the board's cell list (0 for a cell on no board).
  std::size_t boardIndex() const { return board_ ? boardIndex_ : 0; }

 private:
  void writeThrough() const;

  Ref<Grid> board_;
  std::size_t boardIndex_ = 0;
};

}  // namespace tamrix
