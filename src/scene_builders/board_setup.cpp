#include "scene_builders/board_setup.h"

#include "audio/sounds_manager.h"
#include "audio/vibration.h"
#include "board/authoring_check.h"
#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/grid_pieces_container.h"
#include "board/grid_spawner.h"
#include "board/jili.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "session/draw_order.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {

namespace {
// Layout: the pieces' placement area is 5.7 x 5.7 around (0, 0.4799995); ten cells on a
// pitch of 0.57 fill it exactly, with the board's anchor on the area's centre.
constexpr int kRows = 10;
constexpr int kColumns = 10;
constexpr Vec3 kBoardPosition{0, 0.48f, 0};
constexpr float kCellPitch = 0.57f;
// The layout steps by collider size x GridPiece::kSizeFactor / 2 + spacing.
constexpr float kCellColliderSize = 0.5f;
constexpr float kDistanceBetweenGroundPieces = kCellPitch - 0.5f * kCellColliderSize * GridPiece::kSizeFactor;
constexpr float kBlockDrawSize = 0.54f;  // a small gap between neighbouring blocks

constexpr const char* kBackdropSpriteName = "board_slots";
constexpr Color kGlowColor{1, 1, 1, 0.55f};
constexpr Color kShadowColor{1, 1, 1, 0.35f};

// Physics scale of the clear animation: an impulse y in [10, 14] on this mass under gravity
// scale 5 gives a short hop, and even a top-row copy falls below the camera's lower edge
// (half-height 6.4) within its 0.8 s.
constexpr float kCellMass = 2.2f;

constexpr Vec3 kJiliPosition{0, 4.2f, 0};
constexpr float kJiliColliderSize = 2.0f;

SpriteRenderer& addSprite(SceneObject& parent, const char* objectName, const char* spriteName, int order, Color color,
                          bool visible) {
  SceneObject& o = parent.createChild(objectName);
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = loadBoardSprite(spriteName);
  r.sortingOrder = order;
  r.color = color;
  r.setEnabled(visible);
  if (r.sprite && r.sprite->isValid()) {
    const Vec2 size = r.sprite->worldSize();
    o.transform().setLocalScale({kBlockDrawSize / size.x, kBlockDrawSize / size.y, 1});
  }
  return r;
}
}  // namespace

Vec3 boardCellPosition(int row, int column) {
  // The board centres its cells on its anchor.
  const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(kColumns - 1)) * kCellPitch;
  const float y = (0.5f * static_cast<float>(kRows - 1) - static_cast<float>(row)) * kCellPitch;
  return {kBoardPosition.x + x, kBoardPosition.y + y, 0};
}

Grid& buildBoard(Scene& scene) {
  authoringCheck(scene.building(), "buildBoard must run while the scene is being built");

  // Cell template: kept under an inactive holder, so it is never part of the board itself.
  SceneObject& prefabs = scene.createObject("BoardPrefabs");
  prefabs.setActive(false);
  SceneObject& cellObject = prefabs.createChild("GridPiece");
  auto& cell = cellObject.addComponent<GridPiece>();
  auto& box = cellObject.addComponent<BoxCollider2D>();
  box.size = {kCellColliderSize, kCellColliderSize};
  auto& body = cellObject.addComponent<Rigidbody2D>();
  body.isKinematic = true;
  body.mass = kCellMass;
  auto& mask = cellObject.addComponent<SpriteMask>();
  mask.size = {kCellPitch, kCellPitch};
  cell.rb = &body;
  cell.graphicWhenIlluminated = &addSprite(cellObject, "Glow", kLitBlockSpriteName, DrawOrder::kBoardGlow, kGlowColor,
                                           false);
  cell.graphicWhenFilled = &addSprite(cellObject, "Block", kBlockSpriteName, DrawOrder::kBoardBlock, Color{}, false);
  cell.blockShader = &addSprite(cellObject, "Shadow", kBlockSpriteName, DrawOrder::kBoardDropShadow, kShadowColor,
                                false);
  cell.tetrimoPieceThatFillsMeName = GridPiece::kNoTetrimoName;

  // The backdrop shows the empty slots; it sits apart from the cells so clear copies
  // (clones of cells) never carry it away.
  SceneObject& backdrop = scene.createObject("BoardBackdrop");
  backdrop.transform().setLocalPosition(kBoardPosition);
  auto& slots = backdrop.addComponent<SpriteRenderer>();
  slots.sprite = Resources::loadSprite(kBackdropSpriteName);
  slots.sortingOrder = DrawOrder::kBoardBackdrop;

  SceneObject& board = scene.createObject("Grid");
  board.transform().setLocalPosition(kBoardPosition);
  SceneObject& container = board.createChild("GridPiecesContainer");
  container.addComponent<GridPiecesContainer>();

  SceneObject& jiliParent = board.createChild("JiliParent");
  SceneObject& jiliObject = jiliParent.createChild("Jili");
  jiliObject.transform().setPosition(kJiliPosition);
  jiliObject.setActive(false);  // nothing in the clearing sequence shows it
  auto& jili = jiliObject.addComponent<Jili>();
  jiliObject.addComponent<BoxCollider2D>().size = {kJiliColliderSize, kJiliColliderSize};
  auto& jiliBody = jiliObject.addComponent<Rigidbody2D>();
  jiliBody.isKinematic = true;
  jili.rb = &jiliBody;
  jili.spawnPosition = kJiliPosition;
  auto& jiliSprite = jiliObject.addComponent<SpriteRenderer>();
  jiliSprite.sprite = Resources::loadSprite(kGreatSpriteName);
  jiliSprite.sortingOrder = DrawOrder::kJili;
  jili.jiliShader = &jiliSprite;

  board.addComponent<GridSpawner>();
  auto& grid = board.addComponent<Grid>();
  grid.rowsCount = kRows;
  grid.columnsCount = kColumns;
  grid.distanceBetweenGroundPieces = kDistanceBetweenGroundPieces;
  grid.gridPiece = &cell;
  grid.jili = &jili;
  grid.jiliParent = &jiliParent;
  grid.scoreLines.connect([](int points) {
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->increaseScore(points);
  });
  grid.clearedNothing.connect([] {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayTetrimoPlacement();
  });
  grid.linesCleared.connect([](int lines) {
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayLineCompleted();
    Vibration::lineClear(lines);
  });
  grid.anyOfferedPieceFits = [] {
    TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
    return spawner && spawner->DimPiecesThatDoNotFit();
  };
  // The tutorial's moves are not the game's: its lines earn no coins, and its pieces land
  // only on the cells its step marks.
  grid.linesCleared.connect([](int lines) {
    if (TutorialManager::isShowingTutorial) return;
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->earnLineCoins(lines);
  });
  grid.tutorialCellsOnly = [] { return TutorialManager::isShowingTutorial; };
  return grid;
}

}  // namespace tamrix
