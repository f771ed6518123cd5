// PlayControls. Sections: entry point · picking and cycling · moving and dropping ·
// the command finger · board geometry.
#include "interaction/play_controls.h"

#include <cmath>
#include <limits>
#include <vector>

#include "audio/sounds_manager.h"
#include "board/grid.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "interaction/keyboard_commands.h"
#include "interaction/pad_commands.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "shop/shop_handler.h"

namespace tamrix {
namespace {

using K = PlayCommand::Kind;

// How far a held piece may be from where the finger leads it and still count as there.
constexpr float kSettledDistance = 1e-3f;
// A held piece floats this part of a cell above the cells it would fill, so their drop
// shadows show under it as under a dragged one; well under half a cell, so each square's
// nearest cell stays the one below it.
constexpr float kHoverCells = 0.3f;

InputHandler* handlerOf(const PlayControls& c) { return c.sceneObject().getComponent<InputHandler>(); }

Vec2 spawnPointOnScreen(const Tetrimo& piece) {
  Camera* cam = Camera::main();
  return cam ? cam->worldToScreen(piece.originalSpawnPos) : piece.originalSpawnPos.xy();
}

}  // namespace

// --- entry point ----------------------------------------------------------------------------

void PlayControls::awake() {
  if (!instance) instance = this;
}

void PlayControls::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void PlayControls::onDisable() { putBack(); }

void PlayControls::remap(const CloneMap& map) { map.remap(pauseButton, resumeButton); }

void PlayControls::lateUpdate() {
  advance();
  if (!keysPlay) return;
  // Copies: a command may reach code that reads input again.
  const std::vector<int> keys = Input::keysDown();
  for (int key : keys)
    if (const auto c = commandForKey(key)) command(*c);
  const std::vector<PadButton> buttons = Input::padPresses();
  for (PadButton b : buttons)
    if (const auto c = commandForPad(b)) command(*c);
  advance();
}

bool PlayControls::boardInPlay() {
  const TamrixGameManager* gm = TamrixGameManager::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  // As for a touch, only game over refuses a pick; screens refuse it by covering the offer.
  if (!gm || gm->gameState == TamrixGameManager::GameState::gameover || !spawner) return false;
  for (const auto& point : spawner->tetrimoSpawnPoints) {
    const Tetrimo* piece = point ? point->assignedTetrimo.get() : nullptr;
    if (piece && !EventSystem::isPointerOverWidget(spawnPointOnScreen(*piece))) return true;
  }
  return false;
}

bool PlayControls::command(PlayCommand c) {
  EventSystem* es = EventSystem::current();
  const bool inPlay = boardInPlay();
  const bool holding = hold_ != Hold::None;
  switch (c.kind) {
    case K::PickSlot:
      return pick(c.slot, true);
    case K::NextPiece:
    case K::PreviousPiece: {
      const int delta = c.kind == K::NextPiece ? 1 : -1;
      if (inPlay) return cycle(delta);
      return command({delta > 0 ? K::FocusNext : K::FocusPrevious});
    }
    case K::MoveUp:
    case K::MoveDown:
    case K::MoveLeft:
    case K::MoveRight: {
      const int dRow = c.kind == K::MoveUp ? -1 : c.kind == K::MoveDown ? 1 : 0;
      const int dColumn = c.kind == K::MoveLeft ? -1 : c.kind == K::MoveRight ? 1 : 0;
      if (holding) return move(dRow, dColumn);
      // In the shop left and right go along the carousel.
      if (ShopHandler* shop = ShopHandler::instance.get(); shop && shop->isOpen() && dColumn != 0)
        return shop->stepSelection(dColumn);
      if (!es) return false;
      es->focusToward({static_cast<float>(dColumn), static_cast<float>(dRow)});  // rows go down the screen
      return es->focused() != nullptr;
    }
    case K::Place:
      return holding ? place() : command({K::Press});
    case K::PutBack:
      if (holding) {
        putBack();
        return true;
      }
      // Off the board it is the way out of the screen on top (close, resume).
      return inPlay ? pause() : EventSystem::pressCancel();
    case K::Pause:
      return pause();
    case K::Mute:
      SoundsManager::ToggleAudio();
      return true;
    case K::FocusNext:
    case K::FocusPrevious:
      if (!es) return false;
      c.kind == K::FocusNext ? es->focusNext() : es->focusPrevious();
      return es->focused() != nullptr;
    case K::Press:
      return es && es->pressFocused();
  }
  return false;
}

Tetrimo* PlayControls::heldPiece() const { return hold_ == Hold::None ? nullptr : piece_.get(); }

// --- picking and cycling ----------------------------------------------------------------------

bool PlayControls::pick(int slot, bool keepCell) {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!boardInPlay() || hold_ == Hold::Placing || !spawner || !handlerOf(*this)) return false;
  if (slot < 0 || slot >= static_cast<int>(spawner->tetrimoSpawnPoints.size())) return false;
  const TetrimoSpawnPoint* point = spawner->tetrimoSpawnPoints[static_cast<std::size_t>(slot)].get();
  Tetrimo* piece = point ? point->assignedTetrimo.get() : nullptr;
  if (!piece || !piece->sceneObject().activeInHierarchy()) return false;
  if (hold_ != Hold::None && piece == piece_.get()) return true;
  // One finger owns a pick: while the mouse or a finger holds a piece, keys pick none.
  if (InputHandler::touch_Id != -1 && InputHandler::touch_Id != kCommandFingerId) return false;
  // A tap there would go to the widget over it, not to the piece.
  const Vec2 at = spawnPointOnScreen(*piece);
  if (EventSystem::isPointerOverWidget(at)) return false;

  const int kept = keepCell && hold_ != Hold::None ? cell_ : -1;
  putBack();
  piece_ = piece;
  // Switching pieces keeps the cell only where the new piece fits: a start on occupied
  // cells would make the next Enter a refusal although the piece fits elsewhere.
  cell_ = kept >= 0 && fitsAt(kept) ? kept : startCell();
  pushFinger(static_cast<int>(InputEvent::Kind::FingerDown), at);
  hold_ = Hold::Picking;
  if (EventSystem* es = EventSystem::current()) es->hideFocus();
  return true;
}

bool PlayControls::playMove(int slot, int cell) {
  if (!pick(slot, false)) return false;
  cell_ = cell;
  placeDue_ = true;
  return true;
}

bool PlayControls::cycle(int delta) {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || hold_ == Hold::Placing) return false;
  const int n = static_cast<int>(spawner->tetrimoSpawnPoints.size());
  const int from = hold_ != Hold::None ? slotOf(piece_.get()) : (delta > 0 ? -1 : n);
  for (int i = 1; i <= n; ++i) {
    const int s = ((from + delta * i) % n + n) % n;
    if (s == from) break;
    const TetrimoSpawnPoint* point = spawner->tetrimoSpawnPoints[static_cast<std::size_t>(s)].get();
    const Tetrimo* piece = point ? point->assignedTetrimo.get() : nullptr;
    if (piece && piece->sceneObject().activeInHierarchy()) return pick(s, true);
  }
  return false;
}

int PlayControls::slotOf(const Tetrimo* piece) const {
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || !piece) return -1;
  for (std::size_t i = 0; i < spawner->tetrimoSpawnPoints.size(); ++i)
    if (spawner->tetrimoSpawnPoints[i] && spawner->tetrimoSpawnPoints[i]->assignedTetrimo.get() == piece)
      return static_cast<int>(i);
  return -1;
}

// --- moving and dropping --------------------------------------------------------------------

bool PlayControls::move(int dRow, int dColumn) {
  if (hold_ == Hold::Placing || !piece_ || !onBoard(cell_, dRow, dColumn)) return false;
  const int columns = Grid::instance->model().columns();
  cell_ += dRow * columns + dColumn;
  placeDue_ = false;
  // While the pick is still on its way the finger goes there once the piece is in hand.
  if (hold_ == Hold::Held) pushFinger(static_cast<int>(InputEvent::Kind::FingerMove), fingerFor(cell_));
  return true;
}

bool PlayControls::place() {
  if (hold_ == Hold::Placing || !piece_) return false;
  if (!fitsAt(cell_)) {
    // Kept in hand: the player only has to move it on.
    if (SoundsManager* s = SoundsManager::instance.get()) s->PlayMoveFailed();
    return false;
  }
  placeDue_ = true;
  return true;
}

bool PlayControls::pause() {
  putBack();
  if (boardInPlay()) return pauseButton && EventSystem::pressAsTap(*pauseButton);
  return resumeButton && EventSystem::pressAsTap(*resumeButton);
}

void PlayControls::putBack() {
  if (InputHandler::touch_Id == kCommandFingerId)
    if (InputHandler* handler = handlerOf(*this)) handler->PutBack();
  liftFinger();
  hold_ = Hold::None;
  piece_.reset();
  placeDue_ = false;
}

void PlayControls::advance() {
  const std::uint64_t frame = Time::frameCount();
  InputHandler* handler = handlerOf(*this);
  // A screen came over the board (the mouse pressed pause): the piece goes back, and the
  // keys are the screen's.
  if ((hold_ == Hold::Picking || hold_ == Hold::Held) && !boardInPlay()) {
    putBack();
    return;
  }
  switch (hold_) {
    case Hold::None:
      return;
    case Hold::Picking: {
      if (frame <= pushedAt_) return;  // the input handler sees the finger next frame
      // Taken by the handler as any touch would be, or refused (game over, the tutorial's
      // rule): then the finger comes up again and nothing is held.
      const bool taken = handler && InputHandler::touch_Id == kCommandFingerId && handler->isDragging() &&
                         handler->tetrimoToMove();
      if (!taken) {
        putBack();
        return;
      }
      piece_ = handler->tetrimoToMove();
      hold_ = Hold::Held;
      pushFinger(static_cast<int>(InputEvent::Kind::FingerMove), fingerFor(cell_));
      return;
    }
    case Hold::Held: {
      // The pick ended without us (the piece left the offer, the application paused).
      if (!piece_ || !handler || InputHandler::touch_Id != kCommandFingerId || !handler->isDragging()) {
        putBack();
        return;
      }
      if (!placeDue_ || frame <= pushedAt_) return;
      // Dropped only once the piece is at full size where the finger leads it: the handler
      // tests the drop where the piece is drawn.
      const Tetrimo& p = *piece_;
      Camera* cam = Camera::main();
      if (!cam) return;
      const Vec3 w = cam->screenToWorld(fingerAt_);
      const Vec3 pos = p.transform().position();
      const Vec3 scale = p.transform().localScale();
      const bool settled = std::abs(pos.x - w.x) < kSettledDistance &&
                           std::abs(pos.y - (w.y + p.liftAboveFinger())) < kSettledDistance &&
                           std::abs(scale.x - p.originalScale.x) < kSettledDistance &&
                           std::abs(scale.y - p.originalScale.y) < kSettledDistance;
      if (!settled) return;
      liftFinger();
      hold_ = Hold::Placing;
      return;
    }
    case Hold::Placing:
      if (frame <= pushedAt_) return;  // the release runs in the handler's next update
      hold_ = Hold::None;
      piece_.reset();
      placeDue_ = false;
      return;
  }
}

// --- the command finger -----------------------------------------------------------------------

void PlayControls::pushFinger(int kind, Vec2 screen) {
  const auto k = static_cast<InputEvent::Kind>(kind);
  Input::state().push({k, kCommandFingerId, screen});
  fingerAt_ = screen;
  fingerDown_ = k != InputEvent::Kind::FingerUp;
  pushedAt_ = Time::frameCount();
}

void PlayControls::liftFinger() {
  if (fingerDown_) pushFinger(static_cast<int>(InputEvent::Kind::FingerUp), fingerAt_);
}

// --- board geometry ---------------------------------------------------------------------------

Vec3 PlayControls::originFor(int cell) const {
  const std::vector<Vec3> cells = Grid::instance->cellWorldPositions();
  const Vec3 at = cells[static_cast<std::size_t>(cell)] - piece_->referenceSquareOffset();
  return {at.x, at.y + kHoverCells * TetrimoTemplates::kPitch, piece_->transform().position().z};
}

Vec2 PlayControls::fingerFor(int cell) const {
  const Vec3 origin = originFor(cell);
  const Vec3 finger{origin.x, origin.y - piece_->liftAboveFinger(), 0};
  Camera* cam = Camera::main();
  return cam ? cam->worldToScreen(finger) : finger.xy();
}

bool PlayControls::onBoard(int cell, int dRow, int dColumn) const {
  const Grid* grid = Grid::instance.get();
  if (!grid || !piece_ || cell < 0) return false;
  const BoardModel& board = grid->model();
  if (static_cast<std::size_t>(cell) >= board.cellCount()) return false;
  const int row = cell / board.columns() + dRow, column = cell % board.columns() + dColumn;
  for (const CellOffset o : piece_->shape.offsets()) {
    const int r = row + o.row, c = column + o.column;
    if (r < 0 || r >= board.rows() || c < 0 || c >= board.columns()) return false;
  }
  return !piece_->shape.empty();
}

bool PlayControls::fitsAt(int cell) const {
  if (!onBoard(cell, 0, 0)) return false;
  return piece_->CanBeReleasedAt(originFor(cell), piece_->originalScale);
}

int PlayControls::startCell() const {
  // The fitting place nearest the board's centre; where nothing fits, the centre itself.
  const Grid* grid = Grid::instance.get();
  if (!grid || !piece_ || piece_->shape.empty()) return -1;
  const Tetrimo& piece = *piece_;
  const BoardModel& board = grid->model();
  const float midRow = static_cast<float>(board.rows() - 1) / 2.0f;
  const float midColumn = static_cast<float>(board.columns() - 1) / 2.0f;
  int best = -1, nearest = -1;
  float bestDistance = std::numeric_limits<float>::max(), nearestDistance = bestDistance;
  for (int cell = 0; cell < static_cast<int>(board.cellCount()); ++cell) {
    if (!onBoard(cell, 0, 0)) continue;
    float r = 0, c = 0;
    for (const CellOffset o : piece.shape.offsets()) {
      r += static_cast<float>(cell / board.columns() + o.row);
      c += static_cast<float>(cell % board.columns() + o.column);
    }
    const float n = static_cast<float>(piece.shape.size());
    const float d = std::pow(r / n - midRow, 2.0f) + std::pow(c / n - midColumn, 2.0f);
    if (d < nearestDistance) {
      nearest = cell;
      nearestDistance = d;
    }
    if (d < bestDistance && fitsAt(cell)) {
      best = cell;
      bestDistance = d;
    }
  }
  return best >= 0 ? best : nearest;
}

}  // namespace tamrix
