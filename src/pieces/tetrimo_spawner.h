#pragma once
// TetrimoSpawner: keeps three pieces on offer at its spawn points. Sections: creation ·
// weighted draw · spawning (set form and refill form) · spawn routines and arrival
// animation · offer queries · reset and restore. Other objects reach it through
// TetrimoSpawner::instance.
//
// Invariant after every operation: for every index i, tetrimoSpawnPoints[i]->assignedTetrimo,
// spawnedTetrimos[i] and (for a piece) that piece's assignedSpawnPoint agree.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pieces/game_record.h"
#include "platform/core/math.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/scene_graph/signal.h"
#include "platform/task/frame_task.h"

namespace tamrix {

class SceneObject;
class Tetrimo;
class TetrimoSpawnPoint;

// A piece template: a Tetrimo hierarchy kept outside any scene, cloned to make a piece.
using TetrimoTemplate = std::shared_ptr<SceneObject>;

enum class OfferRestoreResult {
  restored,
  noPieceOnOffer,  // no stored name found a template: nothing was changed
};

class TetrimoSpawner : public ComponentOf<TetrimoSpawner, SceneSingleton<TetrimoSpawner>> {
 public:
  static constexpr int kOfferedTemplates = 29;
  static constexpr int kSpawnPointCount = 3;
  static constexpr float kEntryOffsetX = 5;  // new pieces glide in from +x
  static constexpr float kAnimationFirstWait = 0.05f;
  static constexpr float kAnimationWaitStep = 0.028571429f;  // 1/35
  static constexpr float kArrivalSeconds = 0.2f;
  static constexpr float kRefillBigScale = 1.32f;

  std::vector<TetrimoTemplate> spawnableTetrimos;  // the first 29 templates of "Tetrimos"
  std::vector<Ref<Tetrimo>> spawnedTetrimos;       // index = spawn point; empty when none
  std::vector<Ref<TetrimoSpawnPoint>> tetrimoSpawnPoints;
  float scaleFactorOnSpawnPoint = 0;  // authored
  // The game as the rules see it: the offer shows its deal, every move is decided by it.
  GameRecord record;

  // Connected by the scene, as the game's flow sits above the pieces: saving the game
  // after a refill, and the game-over sequence (a question: which task), run as a task of
  // the spawner so that a restore (which stops the spawner's tasks) ends it too.
  Signal<> saveGame;
  std::function<FrameTask()> gameOverSequence;

  void awake() override;
  void remap(const CloneMap& map) override;

  // --- weighted draw ----------------------------------------------------------------------
  // `lenght` independent weighted draws; logs the weight sum first. For pieces that are not
  // the game's deal (the tutorial's): they draw from the engine's stream, never the game's.
  std::vector<TetrimoTemplate> GetRandomTetrimos(int lenght);
  // The cumulative pass for one r in [0, 100): the first index whose running weight sum
  // is >= r, or -1 when every weight together stays below r (then a uniform draw decides).
  static int CumulativeWeightIndex(int r, std::span<const int> weights);
  // Sum of the weights, wrapping like a 32-bit int.
  static int WeightSum(std::span<const int> weights);

  // --- spawning ---------------------------------------------------------------------------
  // 3 or more templates: one piece per spawn point (empty templates leave theirs as is).
  // Exactly 1: the refill after a placement. Any other count creates nothing.
  void SpawnNewTetrimos(const std::vector<TetrimoTemplate>& tetrimoToSpawn, bool willBeAnimated);

  // --- routines ---------------------------------------------------------------------------
  FrameTask DOTetrimoSpawnAnimation();
  // playSpawnSound plays nothing: no spawner operation makes a sound.
  FrameTask TetrimoSpawnRoutine(bool saveState, bool playSpawnSound);
  FrameTask TetrimoSpawnOnePieceRoutine(bool saveState, bool playSpawnSound);
  // After a restore that left spawn points empty (a save from between a placement and its
  // refill): the pieces close up towards point 0, one new piece arrives per empty point,
  // the game is saved, and the game-over decision follows the arrival as after a refill.
  FrameTask TetrimoFillEmptySpawnPointsRoutine(bool saveState);

  // --- offer queries ----------------------------------------------------------------------
  // Whether some offered piece fits on the board; dims (alpha 0.6) exactly those that do not.
  bool DimPiecesThatDoNotFit();
  bool HasToSpawnNewTetrimos() const;
  std::vector<Ref<Tetrimo>> GetCurrentSpawnedTetrimos() const;
  // The offer as shown: each point's template index in the record's pieces, -1 for none.
  RulesGame::Offer shownOffer() const;
  // The spawn point the piece is offered at, or -1.
  int slotOf(const Tetrimo& piece) const;
  // The game-over decision: the rules', while the board shown is theirs.
  bool gameIsOver();
  int spawnCount() const { return spawns; }  // three-piece offers since the last Reset
  // An offer is still arriving: a spawn routine has started and not yet taken its
  // game-over decision (it may be owned by another object).
  bool spawnRoutinePending() const { return pendingSpawnRoutines_ > 0; }

  // --- reset and restore ------------------------------------------------------------------
  void Reset(bool spawnNewTetrimos);
  // Replaces the offer by the named pieces, without animation. The list is padded or cut
  // to one name per spawn point; a name is used only when it matches a listed template
  // exactly ("null" and unknown names leave their point empty). When no name matches,
  // nothing changes and noPieceOnOffer comes back.
  [[nodiscard]] OfferRestoreResult SetSpawnedTetrimosByConfiguration(const std::vector<std::string>& config);
  // The checking half of the above: one template (or empty) per spawn point.
  std::vector<TetrimoTemplate> TemplatesForConfiguration(const std::vector<std::string>& config) const;
  // The changing half: stops the spawner's tasks, destroys the offer, then places one
  // piece per non-empty template directly at its spawn point.
  void ReplaceOffer(const std::vector<TetrimoTemplate>& templates);

 private:
  std::vector<TetrimoTemplate> GetSpawnableTetrimos() const;
  TetrimoTemplate templateOf(int index) const;
  void followShownPosition();
  int GetWeightedRandom() const;
  std::vector<int> weights() const;
  Tetrimo* makePiece(const TetrimoTemplate& t) const;
  void place(Tetrimo& piece, TetrimoSpawnPoint& point, bool willBeAnimated, float bigScale) const;
  void spawnSet(const std::vector<TetrimoTemplate>& tetrimoToSpawn, bool willBeAnimated);
  void spawnRefill(const TetrimoTemplate& t, bool willBeAnimated);
  void closeUpOffer();
  int emptySpawnPoints() const;
  void destroyOffer();
  FrameTask spawnRoutine(int count, bool saveState);
  void saveState();
  void decideGameOver();
  // Tells a screen reader the pieces now on offer; an offer dealt again in the same frame
  // (a new game that restores its save at once) is said once.
  void announceOffer();
  std::string offerSaid_;
  std::uint64_t offerSaidFrame_ = ~std::uint64_t{0};

  int spawns = 0;
  int pendingSpawnRoutines_ = 0;
};

}  // namespace tamrix
