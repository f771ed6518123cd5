// TetrimoSpawner. Sections: creation · weighted draw · spawning · arrival glide ·
// routines · offer queries · reset and restore.
#include "pieces/tetrimo_spawner.h"

#include <cstdint>
#include <string>

#include "board/authoring_check.h"
#include "board/grid.h"
#include "board/template_listing.h"
#include "pieces/piece_set_of.h"
#include "pieces/spoken_names.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_templates.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "rules/deal.h"

namespace tamrix {

namespace {

// Stands for an empty spawn point in a stored offer, so it is skipped without a template lookup.
constexpr const char* kNoPieceName = "null";

// A template that is empty or has no Tetrimo weighs 0 instead of failing the draw.
int weightOf(const TetrimoTemplate& t) {
  const Tetrimo* piece = t ? t->getComponent<Tetrimo>() : nullptr;
  return piece ? piece->weight : 0;
}

}  // namespace

// --- creation ----------------------------------------------------------------------------

void TetrimoSpawner::awake() {
  SceneSingleton::awake();
  spawnableTetrimos = GetSpawnableTetrimos();
  tetrimoSpawnPoints.clear();
  // The order found here is the spawn point index used throughout: pieces slide towards index 0
  // and a refill enters at the last one.
  for (TetrimoSpawnPoint* p : sceneObject().getComponentsInChildren<TetrimoSpawnPoint>(false))
    tetrimoSpawnPoints.emplace_back(p);
  authoringCheck(tetrimoSpawnPoints.size() == static_cast<std::size_t>(kSpawnPointCount),
                 "TetrimoSpawner '" + sceneObject().name() + "' needs exactly " + std::to_string(kSpawnPointCount) +
                     " active TetrimoSpawnPoint children (found " + std::to_string(tetrimoSpawnPoints.size()) + ")");
  authoringCheck(scaleFactorOnSpawnPoint > 0,
                 "TetrimoSpawner '" + sceneObject().name() + "' needs a scaleFactorOnSpawnPoint above 0");
  // Same length as the points, so that one index is valid in both lists.
  spawnedTetrimos.assign(tetrimoSpawnPoints.size(), Ref<Tetrimo>());
  // The record deals pieces as indexes, which templateOf looks up in spawnableTetrimos. The set
  // must therefore be made from that list after it is filled, and reordering the list later would
  // make the indexes name other pieces.
  record.setPieces(pieceSetOf(spawnableTetrimos));
  record.seedRun(Random::nextU64());
}

void TetrimoSpawner::remap(const CloneMap& map) { map.remap(spawnedTetrimos, tetrimoSpawnPoints); }

std::vector<TetrimoTemplate> TetrimoSpawner::GetSpawnableTetrimos() const {
  auto all = TetrimoTemplates::loadAll();
  authoringCheck(all.size() >= static_cast<std::size_t>(kOfferedTemplates),
                 std::string("assets/") + TemplateListing::kFolder + " holds " + std::to_string(all.size()) +
                     " piece templates; the spawner offers the first " + std::to_string(kOfferedTemplates) +
                     " in file-name order: add templates");
  std::vector<TetrimoTemplate> out;
  out.reserve(kOfferedTemplates);
  // A longer listing is cut: of 31 templates, the last two are left out of the draw and the deal.
  for (int k = 0; k < kOfferedTemplates; ++k) out.emplace_back(std::move(all[static_cast<std::size_t>(k)]));
  return out;
}

// --- weighted draw -----------------------------------------------------------------------

int TetrimoSpawner::WeightSum(std::span<const int> weights) { return Deal::WeightSum(weights); }

int TetrimoSpawner::CumulativeWeightIndex(int r, std::span<const int> weights) {
  return Deal::CumulativeWeightIndex(r, weights);
}

std::vector<int> TetrimoSpawner::weights() const {
  std::vector<int> w;
  w.reserve(spawnableTetrimos.size());
  for (const auto& t : spawnableTetrimos) w.push_back(weightOf(t));
  return w;
}

// Needs a non-empty spawnableTetrimos, which GetRandomTetrimos checks before calling. With weights
// 10, 20 and 30, r = 25 gives index 1, as the running sum 30 is the first to reach it; r = 75 lies
// above the total of 60, gives -1, and one of the three is drawn evenly.
int TetrimoSpawner::GetWeightedRandom() const {
  const int r = Random::range(0, 100);
  const int i = CumulativeWeightIndex(r, weights());
  return i >= 0 ? i : Random::range(0, static_cast<int>(spawnableTetrimos.size()));
}

std::vector<TetrimoTemplate> TetrimoSpawner::GetRandomTetrimos(int lenght) {
  logDebug(std::to_string(WeightSum(weights())) + "//-----------------------");
  std::vector<TetrimoTemplate> out;
  if (lenght <= 0 || spawnableTetrimos.empty()) return out;
  out.reserve(static_cast<std::size_t>(lenght));
  // Nothing is taken out between draws, so the same template can come up more than once.
  for (int i = 0; i < lenght; ++i) out.push_back(spawnableTetrimos[static_cast<std::size_t>(GetWeightedRandom())]);
  return out;
}

// An index outside the list gives an empty template, which makePiece turns into no piece, so
// callers can pass a slot that holds none.
TetrimoTemplate TetrimoSpawner::templateOf(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < spawnableTetrimos.size()
             ? spawnableTetrimos[static_cast<std::size_t>(index)]
             : TetrimoTemplate{};
}

// --- spawning ----------------------------------------------------------------------------

Tetrimo* TetrimoSpawner::makePiece(const TetrimoTemplate& t) const {
  if (!t) return nullptr;
  Scene* scene = sceneObject().scene();
  if (!scene) return nullptr;
  SceneObject& clone = instantiate(*t, *scene);
  clone.setName(t->name());  // the piece carries exactly its template's name
  return clone.getComponent<Tetrimo>();
}

// Links the piece and the point to each other but leaves spawnedTetrimos alone; the caller must
// set that entry to keep the three in agreement.
void TetrimoSpawner::place(Tetrimo& piece, TetrimoSpawnPoint& point, bool willBeAnimated, float bigScale) const {
  piece.assignedSpawnPoint = &point;
  const Vec3 at = point.transform().position();
  // Animated pieces start 5 units to the +x side at z 0 and glide home.
  piece.transform().setPosition(willBeAnimated ? Vec3{at.x + kEntryOffsetX, at.y, 0} : at);
  // Home is the point itself, even when the piece starts off to the side.
  piece.originalSpawnPos = at;
  // The factor multiplies the scale the piece already has, so this is for a fresh clone, once: a
  // factor of 0.5 takes 1 to 0.5, and a second call would take it to 0.25.
  const Vec3 s = piece.transform().localScale();
  piece.transform().setLocalScale(
      {s.x * scaleFactorOnSpawnPoint, s.y * scaleFactorOnSpawnPoint, s.z * scaleFactorOnSpawnPoint});
  piece.bigScale = {bigScale, bigScale, bigScale};
  point.assignedTetrimo = &piece;
}

// The size of the list picks the form, and empty entries count towards it. A list of 0 or 2 spawns
// nothing, yet the offer is still announced.
void TetrimoSpawner::SpawnNewTetrimos(const std::vector<TetrimoTemplate>& tetrimoToSpawn, bool willBeAnimated) {
  if (tetrimoToSpawn.size() >= static_cast<std::size_t>(kSpawnPointCount))
    spawnSet(tetrimoToSpawn, willBeAnimated);
  else if (tetrimoToSpawn.size() == 1)
    spawnRefill(tetrimoToSpawn[0], willBeAnimated);
  announceOffer();
}

void TetrimoSpawner::announceOffer() {
  std::vector<std::string> names;
  // A gap adds an empty name, so the list keeps one entry per point.
  for (const auto& piece : spawnedTetrimos) names.push_back(piece ? piece->sceneObject().name() : std::string());
  std::string line = offerAnnouncement(names);
  const std::uint64_t frame = Time::frameCount();
  // Both must match: the same offer in a later frame is spoken again, and so is a different offer
  // in the same frame.
  if (line == offerSaid_ && frame == offerSaidFrame_) return;
  offerSaidFrame_ = frame;
  offerSaid_ = line;
  Services::announcer().announce(line);
}

// Overwrites the links of each point it fills without destroying the piece that stood there; Reset
// and ReplaceOffer call destroyOffer first. The spawn count rises once per call, however many
// pieces are made.
void TetrimoSpawner::spawnSet(const std::vector<TetrimoTemplate>& tetrimoToSpawn, bool willBeAnimated) {
  ++spawns;
  for (std::size_t i = 0; i < tetrimoSpawnPoints.size() && i < tetrimoToSpawn.size(); ++i) {
    TetrimoSpawnPoint* point = tetrimoSpawnPoints[i].get();
    if (!point) continue;
    Tetrimo* piece = makePiece(tetrimoToSpawn[i]);
    if (!piece) continue;
    place(*piece, *point, willBeAnimated, 1.0f);
    spawnedTetrimos[i] = piece;
  }
}

// One pass upwards is enough, because each slide opens the gap that the next step looks at. From a
// gap, B, C it makes B, C, new. From a gap, a gap, C the first step finds nothing to slide, and
// the result is a gap, C, new: a gap with another gap behind it stays open. With no gap, no piece
// is made.
void TetrimoSpawner::spawnRefill(const TetrimoTemplate& t, bool willBeAnimated) {
  const std::size_t n = tetrimoSpawnPoints.size();
  for (std::size_t i = 0; i < n; ++i) {
    TetrimoSpawnPoint* point = tetrimoSpawnPoints[i].get();
    if (!point || point->assignedTetrimo) continue;
    if (i + 1 < n) {
      // Slide the piece behind the gap one point down; the arrival glide moves it there.
      TetrimoSpawnPoint* behind = tetrimoSpawnPoints[i + 1].get();
      Tetrimo* q = behind ? behind->assignedTetrimo.get() : nullptr;
      if (!q) continue;  // nothing behind this gap to slide
      point->assignedTetrimo = q;
      spawnedTetrimos[i] = q;
      q->assignedSpawnPoint = point;
      q->originalSpawnPos = point->transform().position();
      behind->assignedTetrimo = {};
      spawnedTetrimos[i + 1] = {};
    } else if (Tetrimo* piece = makePiece(t)) {  // cloned only now that the last point is free
      place(*piece, *point, willBeAnimated, kRefillBigScale);
      spawnedTetrimos[i] = piece;
    }
  }
}

// Unlike spawnRefill, this closes gaps of any width: a gap, a gap, C becomes C, a gap, a gap. The
// pieces are collected before any point is written, since writing while reading could overwrite
// one that has not been moved yet.
void TetrimoSpawner::closeUpOffer() {
  std::vector<Tetrimo*> kept;
  for (const auto& point : tetrimoSpawnPoints)
    if (Tetrimo* q = point ? point->assignedTetrimo.get() : nullptr) kept.push_back(q);
  for (std::size_t i = 0; i < tetrimoSpawnPoints.size(); ++i) {
    TetrimoSpawnPoint* point = tetrimoSpawnPoints[i].get();
    if (!point) continue;
    // Points beyond the kept pieces get null in both lists; otherwise a moved piece would still be
    // listed at its old point too.
    Tetrimo* q = i < kept.size() ? kept[i] : nullptr;
    point->assignedTetrimo = q;
    spawnedTetrimos[i] = q;
    if (!q) continue;
    // Not moved here: the arrival glide takes it to its new point.
    q->assignedSpawnPoint = point;
    q->originalSpawnPos = point->transform().position();
  }
}

int TetrimoSpawner::emptySpawnPoints() const {
  int n = 0;
  for (const auto& point : tetrimoSpawnPoints) n += point && !point->assignedTetrimo;
  return n;
}

// --- routines ----------------------------------------------------------------------------

FrameTask TetrimoSpawner::DOTetrimoSpawnAnimation() {
  // Started only on the spawner: it stops when the spawner goes, so `this` holds here.
  float wait = kAnimationFirstWait;
  for (std::size_t i = 0; i < spawnedTetrimos.size(); ++i) {
    // The step comes off before the wait, so the values are about 0.021, -0.007 and -0.036
    // seconds: only the first of three is above zero.
    wait -= kAnimationWaitStep;
    co_await waitSeconds(wait);
    // The list may have changed during the wait, so the index is tested again before use.
    if (i >= spawnedTetrimos.size()) co_return;
    // A piece placed before its turn gets no glide.
    if (Tetrimo* piece = spawnedTetrimos[i].get())
      // The piece's own return task, owned by the spawner (it checks the piece after
      // every wait, as a placed piece does not stop it).
      startTask(piece->DOOnReturnToSpawnPointRoutine(kArrivalSeconds, true));
  }
}

FrameTask TetrimoSpawner::TetrimoSpawnRoutine(bool saveState, bool /*playSpawnSound*/) {
  return spawnRoutine(kSpawnPointCount, saveState);
}

FrameTask TetrimoSpawner::TetrimoSpawnOnePieceRoutine(bool saveState, bool /*playSpawnSound*/) {
  return spawnRoutine(1, saveState);
}

namespace {
// Counts a spawn routine as pending until its game-over decision; a routine that is
// stopped on its way (a restore, its owner gone) stops counting when its frame goes.
class PendingSpawn {
 public:
  PendingSpawn(TetrimoSpawner& s, int& c) : spawner_(&s), counter_(&c) { ++*counter_; }
  // A copy would take the same routine off the counter twice.
  PendingSpawn(const PendingSpawn&) = delete;
  PendingSpawn& operator=(const PendingSpawn&) = delete;
  ~PendingSpawn() { done(); }
  void done() {
    // The counter is a member of the spawner, so it may be touched only while the spawner lives.
    // Emptying the reference afterwards makes a second call do nothing, which lets the destructor
    // follow an explicit done().
    if (spawner_) --*counter_;
    spawner_.reset();
  }

 private:
  Ref<TetrimoSpawner> spawner_;
  int* counter_;
};
}  // namespace

FrameTask TetrimoSpawner::spawnRoutine(int count, bool save) {
  PendingSpawn pending(*this, pendingSpawnRoutines_);
  logDebug(std::to_string(WeightSum(weights())) + "//-----------------------");
  // The rules dealt already: a new game's three, or after a move the last slot's piece.
  const RulesGame::Offer& offer = record.game().offer();
  std::vector<TetrimoTemplate> dealt;
  if (count == 1) {
    // The record is given the position on screen before the dealt piece is read for it.
    followShownPosition();
    // Only the last slot is new to the screen, matching spawnRefill, which slides the others down
    // and puts its piece at the last point.
    dealt.push_back(templateOf(offer[RulesGame::kSlots - 1]));
  } else {
    for (const int t : offer) dealt.push_back(templateOf(t));
  }
  SpawnNewTetrimos(dealt, true);
  // Saving comes before the wait, so a routine stopped during the arrival has already asked for
  // its save.
  if (save) saveState();
  // The animation is the spawner's even when another object owns this routine; if the
  // spawner stops its tasks (a restore) or goes, this routine never goes on, so `this`
  // holds after the wait.
  co_await startTask(DOTetrimoSpawnAnimation());
  // Ended by hand, as the destructor would run only after the decision: spawnRoutinePending must
  // no longer count this routine when the game-over sequence starts.
  pending.done();
  decideGameOver();
}

FrameTask TetrimoSpawner::TetrimoFillEmptySpawnPointsRoutine(bool save) {
  PendingSpawn pending(*this, pendingSpawnRoutines_);
  // Closing up comes first, so that shownOffer gives the record the closed-up order and the slots
  // read below line up with the points. A gap, B, a gap becomes B, a gap, a gap, and slots 1 and 2
  // of the deal are then placed.
  closeUpOffer();
  followShownPosition();
  logDebug(std::to_string(WeightSum(weights())) + "//-----------------------");
  // The rules closed up their offer the same way and dealt into the points left empty.
  for (std::size_t i = 0; i < tetrimoSpawnPoints.size(); ++i) {
    TetrimoSpawnPoint* point = tetrimoSpawnPoints[i].get();
    if (!point || point->assignedTetrimo || i >= record.game().offer().size()) continue;
    if (Tetrimo* piece = makePiece(templateOf(record.game().offer()[i]))) {
      place(*piece, *point, true, kRefillBigScale);
      spawnedTetrimos[i] = piece;
    }
  }
  // Announced once after the loop, so a single line covers all the new pieces.
  announceOffer();
  if (save) saveState();
  co_await startTask(DOTetrimoSpawnAnimation());
  pending.done();
  decideGameOver();
}

void TetrimoSpawner::saveState() { saveGame.emit(); }

void TetrimoSpawner::decideGameOver() {
  Grid* grid = Grid::instance.get();
  if (!grid) return;
  if (gameIsOver()) {
    // The sequence is optional: with none connected, the end of the game is only logged.
    if (gameOverSequence) startTask(gameOverSequence());
    logLine("GAME OVER");
  } else {
    logDebug("GAME CAN CONTINUE");
  }
}

// --- offer queries -----------------------------------------------------------------------

bool TetrimoSpawner::DimPiecesThatDoNotFit() {
  bool anyFits = false;
  for (const auto& entry : spawnedTetrimos) {
    Tetrimo* piece = entry.get();
    if (!piece) continue;
    // Asked for each piece, even after one has fitted, because the loop also sets the look of
    // every piece: one that fits again gets its full alpha back and loses its mark. An empty offer
    // returns false.
    const bool fits = piece->CanFitInGrid();
    anyFits = anyFits || fits;
    for (const auto& square : piece->tetrimoPieces)
      if (square) square->setAlpha(fits ? 1.0f : Grid::kDimmedAlpha);
    // Dimmed, and marked by a pattern too: not by its shade alone.
    piece->markFitsNowhere(!fits);
  }
  return anyFits;
}

bool TetrimoSpawner::HasToSpawnNewTetrimos() const {
  for (const auto& t : spawnedTetrimos)
    if (!t) return true;
  return false;
}

std::vector<Ref<Tetrimo>> TetrimoSpawner::GetCurrentSpawnedTetrimos() const { return spawnedTetrimos; }

RulesGame::Offer TetrimoSpawner::shownOffer() const {
  RulesGame::Offer out{RulesGame::kNoPiece, RulesGame::kNoPiece, RulesGame::kNoPiece};
  for (std::size_t i = 0; i < out.size() && i < tetrimoSpawnPoints.size(); ++i) {
    const TetrimoSpawnPoint* point = tetrimoSpawnPoints[i].get();
    const Tetrimo* piece = point ? point->assignedTetrimo.get() : nullptr;
    // The lookup goes by object name, which works because makePiece gives the clone its template's
    // name; renaming an offered piece would break the match.
    if (piece && record.pieces()) out[i] = record.pieces()->indexOf(piece->sceneObject().name());
  }
  return out;
}

int TetrimoSpawner::slotOf(const Tetrimo& piece) const {
  for (std::size_t i = 0; i < tetrimoSpawnPoints.size(); ++i)
    if (tetrimoSpawnPoints[i] && tetrimoSpawnPoints[i]->assignedTetrimo.get() == &piece) return static_cast<int>(i);
  return -1;
}

void TetrimoSpawner::followShownPosition() {
  const Grid* grid = Grid::instance.get();
  // Without a grid the record is given a new board of the rules' size.
  record.follow(grid ? grid->model() : BoardModel(RulesGame::kRows, RulesGame::kColumns), shownOffer(), 0);
}

bool TetrimoSpawner::gameIsOver() {
  Grid* grid = Grid::instance.get();
  // Worked out even when the rules' answer is returned below, because the call also updates the
  // look of the offered pieces; moving it into the fallback branch would lose that. Without a grid
  // the shown answer is over, though decideGameOver returns before asking in that case.
  const bool shownOver = !grid || grid->IsGameOver();  // dims what does not fit
  return grid && record.shows(grid->model(), shownOffer()) ? record.game().over() : shownOver;
}

// --- reset and restore -------------------------------------------------------------------

void TetrimoSpawner::destroyOffer() {
  for (std::size_t i = 0; i < spawnedTetrimos.size(); ++i) {
    if (Tetrimo* piece = spawnedTetrimos[i].get()) destroy(piece->sceneObject());
    // Both sides are cleared by hand, so the point counts as empty at once and can take a new
    // piece in the same call.
    spawnedTetrimos[i] = {};
    if (i < tetrimoSpawnPoints.size() && tetrimoSpawnPoints[i]) tetrimoSpawnPoints[i]->assignedTetrimo = {};
  }
}

void TetrimoSpawner::Reset(bool spawnNewTetrimos) {
  spawns = 0;
  destroyOffer();
  if (!spawnNewTetrimos) return;
  // The new game must be dealt before the routine starts, as the routine shows whatever offer the
  // record holds.
  record.newGame();
  startTask(TetrimoSpawnRoutine(false, false));
}

std::vector<TetrimoTemplate> TetrimoSpawner::TemplatesForConfiguration(const std::vector<std::string>& config) const {
  // Listed once and shared by all the lookups of this call.
  const auto listing = TemplateListing::list();
  // Results keep their position: with three points, a known name followed by "null" gives one
  // template and two empty entries, and names beyond the last point are ignored.
  std::vector<TetrimoTemplate> out(tetrimoSpawnPoints.size());
  for (std::size_t i = 0; i < out.size() && i < config.size(); ++i) {
    if (config[i] == kNoPieceName) continue;
    out[i] = TetrimoTemplates::load(config[i], listing);  // exact match against the listing only
  }
  return out;
}

void TetrimoSpawner::ReplaceOffer(const std::vector<TetrimoTemplate>& templates) {
  // Pending spawn routines, animations and their glides would move the new offer.
  stopAllTasks();
  destroyOffer();
  // Padding to one entry per point also selects the set form in SpawnNewTetrimos: a list of one
  // template passed on as it is would be taken for a refill.
  std::vector<TetrimoTemplate> perPoint(tetrimoSpawnPoints.size());
  for (std::size_t i = 0; i < perPoint.size() && i < templates.size(); ++i) perPoint[i] = templates[i];
  SpawnNewTetrimos(perPoint, false);
}

OfferRestoreResult TetrimoSpawner::SetSpawnedTetrimosByConfiguration(const std::vector<std::string>& config) {
  const auto templates = TemplatesForConfiguration(config);
  bool any = false;
  for (const auto& t : templates) any = any || static_cast<bool>(t);
  // Decided before anything is destroyed, so a failed restore keeps the present offer. One match
  // is enough to go on: with one known name out of three, the whole offer is replaced and two
  // points stay empty.
  if (!any) return OfferRestoreResult::noPieceOnOffer;
  ReplaceOffer(templates);
  return OfferRestoreResult::restored;
}

}  // namespace tamrix
