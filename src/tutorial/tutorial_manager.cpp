// TutorialManager. Sections: creation · start and end · preparing a tutorial · showing a
// step · the release task · the rest.
#include "tutorial/tutorial_manager.h"

#include "board/authoring_check.h"
#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawn_point.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/settings/settings.h"
#include "session/draw_order.h"
#include "tutorial/tutorial_check.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager_canvas.h"
#include "tutorial/tutorial_shadow.h"

namespace tamrix {

// --- creation ----------------------------------------------------------------------------

void TutorialManager::awake() {
  SceneSingleton::awake();
  isShowingTutorial = false;
  // The flag is true so that inactive children are searched too: the canvas, hand and shadow may
  // be hidden at this point.
  canvas = sceneObject().getComponentInChildren<TutorialManagerCanvas>(true);
  tutorialhand = sceneObject().getComponentInChildren<TutorialHand>(true);
  tutorialShadow = sceneObject().getComponentInChildren<TutorialShadow>(true);
}

void TutorialManager::start() {
  // Every object of the scene is awake now: the board has its cells and the spawner its
  // points, so the authored content can be checked against them.
  const Grid* grid = Grid::instance.get();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!grid || !spawner) return;                             // a scene without board or pieces has nothing to teach
  // Only a manager with neither display objects nor tutorials passes as bare. One that has just
  // one of the two goes on and is refused by the checks below.
  if (!displayObjects && tutorialsSettings.empty()) return;  // a bare manager: only the mode
  authoringCheck(static_cast<bool>(displayObjects) && canvas && tutorialhand && tutorialShadow,
                 "TutorialManager '" + sceneObject().name() +
                     "' needs displayObjects and, among its children, a TutorialManagerCanvas, a TutorialHand "
                     "and a TutorialShadow");
  const std::string problem = checkTutorials(tutorialsSettings, *grid, *spawner);
  authoringCheck(problem.empty(), "tutorial content: " + problem);
}

void TutorialManager::onDestroy() {
  // A manager that is not the registered instance leaves here, so its end does not clear the
  // showing state of the one that is.
  if (instance.get() != this) return;
  SceneSingleton::onDestroy();
  isShowingTutorial = false;
}

void TutorialManager::remap(const CloneMap& map) {
  map.remap(displayObjects, canvas, tutorialhand, tutorialShadow, latestTetrimoSpawnerConfiguration);
}

// --- start and end -----------------------------------------------------------------------

bool TutorialManager::mayShow() const {
  // A second start during a tutorial must be refused: Show would take its snapshot from the
  // tutorial's own board and pieces, and the player's would be lost.
  if (isShowingTutorial || tutorialsSettings.empty()) return false;
  if (!Grid::instance || !displayObjects) return false;
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  // Show also records the spawned pieces, so it has to wait until no spawn is pending.
  return spawner && !spawner->spawnRoutinePending();
}

void TutorialManager::Show(int startTutorialIndex, int startTutorialStep) {
  if (!mayShow()) return;
  // Both indexes are tested before anything changes, so a refused call leaves the board, the
  // pieces and the banner as they were. InitializeTutorial and ShowTutorialStep index without a
  // test of their own and rely on this.
  if (startTutorialIndex < 0 || startTutorialIndex >= static_cast<int>(tutorialsSettings.size())) return;
  const auto& steps = tutorialsSettings[static_cast<std::size_t>(startTutorialIndex)].tutorialSteps;
  if (startTutorialStep < 0 || startTutorialStep >= static_cast<int>(steps.size())) return;
  // Each start and each end gets a new number, by which a release task still waiting can tell that
  // its run is over.
  ++run_;
  hooks.hideBanner.emit();
  displayObjects->setActive(true);
  isShowingTutorial = true;
  // Both snapshots must be taken before InitializeTutorial, which hides the player's pieces and
  // overwrites the board. EndTutorial restores from them.
  latestGridConfiguration = Grid::instance->GetCurrentGridConfiguration();
  latestTetrimoSpawnerConfiguration = TetrimoSpawner::instance->GetCurrentSpawnedTetrimos();
  currentShownTutorial = InitializeTutorial(startTutorialIndex);
  hooks.setDisplaySortingOrder.emit(DrawOrder::kInGameUnderTutorial);
  ShowTutorialStep(currentShownTutorial, startTutorialStep);
}

void TutorialManager::EndTutorial() {
  ++run_;
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (grid) {
    // The snapshot was taken from this board, so every record is one it can hold.
    if (grid->SetGridByConfiguration(latestGridConfiguration) != GridRestoreResult::restored)
      logLine("tutorial: the board could not be set back");
    grid->refreshShaders();
  }
  if (spawner) {
    spawner->Reset(false);
    // Entry i goes back to slot i of the spawner and to spawn point i, each with its own bounds
    // test. An entry without a piece is written back as well, so a place that was empty before the
    // tutorial is empty again.
    for (std::size_t i = 0; i < latestTetrimoSpawnerConfiguration.size(); ++i) {
      const Ref<Tetrimo>& kept = latestTetrimoSpawnerConfiguration[i];
      // Undoes the hiding done by DeactivateSpawnerTetrimos.
      if (kept) kept->sceneObject().setActive(true);
      if (i < spawner->spawnedTetrimos.size()) spawner->spawnedTetrimos[i] = kept;
      if (i < spawner->tetrimoSpawnPoints.size())
        if (TetrimoSpawnPoint* point = spawner->tetrimoSpawnPoints[i].get()) point->assignedTetrimo = kept;
    }
    // A step puts the pads it does not use behind the shadow; all of them come back.
    for (const auto& point : spawner->tetrimoSpawnPoints)
      if (point) point->SortingOrder(point->originalSortingOrder);
  }
  latestTetrimoSpawnerConfiguration.clear();
  hooks.showBanner.emit();
  hooks.resetDisplaySortingOrder.emit();
  if (canvas) canvas->ActivateOnCompletedElements(false, nullptr);
  if (displayObjects) displayObjects->setActive(false);
  isShowingTutorial = false;
}

// --- preparing a tutorial ----------------------------------------------------------------

TutorialSettings TutorialManager::InitializeTutorial(int index) {
  tutorialToShowIndex = index;
  tutorialStepToShowIndex = 0;
  // A copy, so the authored entry in tutorialsSettings stays as it is while the tutorial is
  // played.
  currentShownTutorial = tutorialsSettings[static_cast<std::size_t>(index)];
  // The order matters: the player's pieces are hidden while the spawner still lists them, before
  // SpawnTetrimos brings in the tutorial's own.
  DeactivateSpawnerTetrimos();
  SetGridConfiguration(currentShownTutorial.tutorialGridPiecesConfiguration);
  SpawnTetrimos(currentShownTutorial.tetrimoToSpawn);
  return currentShownTutorial;
}

void TutorialManager::DeactivateSpawnerTetrimos() {
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner) return;
  // Hidden, not destroyed: each keeps its spawn point, and hiding puts it back there.
  for (const auto& piece : spawner->spawnedTetrimos)
    if (piece) piece->sceneObject().setActive(false);
}

void TutorialManager::SetGridConfiguration(const InspectorGrid& tutorialGridPiecesEnabled) {
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!grid || !spawner) return;
  const std::vector<bool>& mask = tutorialGridPiecesEnabled.GetEnabledBools();
  std::vector<GridPieceConfiguration> configs;
  configs.reserve(mask.size());
  for (const bool filled : mask) {
    // One draw for every cell, filled or not: a filled cell records some real template.
    const std::vector<TetrimoTemplate> drawn = spawner->GetRandomTetrimos(1);
    GridPieceConfiguration config(",");
    config.ActivationState(filled);
    // The name is recorded for empty cells too; only ActivationState tells them from filled ones.
    // If nothing was drawn, the name is left unset.
    if (!drawn.empty() && drawn[0]) config.TetrimoThatFillsName(drawn[0]->name());
    configs.push_back(std::move(config));
  }
  // There is one record per flag of the mask, and start has checked that the mask has one flag per
  // board cell.
  if (grid->SetGridByConfiguration(configs) != GridRestoreResult::restored)
    logLine("tutorial: the prepared board could not be laid out");
}

void TutorialManager::SpawnTetrimos(const std::vector<TetrimoTemplate>& tetrimos) {
  if (TetrimoSpawner* spawner = TetrimoSpawner::instance.get()) spawner->SpawnNewTetrimos(tetrimos, false);
}

// --- showing a step ----------------------------------------------------------------------

void TutorialManager::ShowTutorialStep(const TutorialSettings& tutorial, int index) {
  currentShownTutorialStep = tutorial.tutorialSteps[static_cast<std::size_t>(index)];
  SetIlluminatedGridPieces(currentShownTutorialStep);
  ObscureUnclickableSpawnPoints(currentShownTutorialStep);
  if (TutorialHand* hand = tutorialhand.get()) {
    const Vec2 a = currentShownTutorialStep.handStartPosition;
    const Vec2 b = currentShownTutorialStep.handEndPosition;
    hand->Guide({a.x, a.y, 0}, {b.x, b.y, 0});
  }
}

void TutorialManager::SetIlluminatedGridPieces(const TutorialStep& step) {
  Grid* grid = Grid::instance.get();
  if (!grid) return;
  const std::vector<bool>& mask = step.fillableGridPieces.GetEnabledBools();
  // False flags are written as well, which clears the step before: if that step lit cells 10 and
  // 11 and this one lights only 12, cells 10 and 11 are switched off here.
  for (std::size_t i = 0; i < mask.size() && i < grid->gridPieces.size(); ++i)
    if (GridPiece* cell = grid->gridPieces[i].get()) {
      cell->SetIlluminated(mask[i]);
      cell->SetTutorialFillable(mask[i]);
    }
}

void TutorialManager::ObscureUnclickableSpawnPoints(const TutorialStep& tutorialStep) {
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || !tutorialShadow) return;
  // One below the shadow's order, so with the shadow at 5 the unused pads and pieces get 4 and are
  // drawn behind it.
  const int behindShadow = tutorialShadow->SortingOrder() - 1;
  for (const auto& pointRef : spawner->tetrimoSpawnPoints) {
    TetrimoSpawnPoint* point = pointRef.get();
    if (!point) continue;
    Tetrimo* piece = point->assignedTetrimo.get();
    // A point without a piece is skipped, so its pad keeps the order it had; EndTutorial resets
    // the pads of all points.
    if (!piece) continue;
    if (point != tutorialStep.clickableSpawnPoint.get()) {
      point->SortingOrder(behindShadow);
      piece->SortingOrder(behindShadow);
    } else {
      // The point to use now may have been put behind the shadow by an earlier step, so its own
      // order is set again.
      point->SortingOrder(point->originalSortingOrder);
      piece->SortingOrder(piece->originalSortingOrder);
    }
  }
}

// --- the release task --------------------------------------------------------------------

bool TutorialManager::CurrentTutorialShownDoneAllSteps() const {
  // With 3 steps this holds from index 2 on. The size is cast to int before 1 is taken off, so an
  // empty list gives -1 and counts as done instead of wrapping round to a huge number.
  return tutorialStepToShowIndex >= static_cast<int>(currentShownTutorial.tutorialSteps.size()) - 1;
}

FrameTask TutorialManager::OnTetrimoReleasedOverGrid() {
  // Owned by the input handler: this manager may go during the wait.
  Ref<TutorialManager> self = this;
  // Must come before the next step is shown, or it would switch off the cells that step has just
  // made fillable.
  if (Grid* grid = Grid::instance.get()) grid->TurnOffAllTutorialFillablePieces();
  if (!CurrentTutorialShownDoneAllSteps()) {
    ++tutorialStepToShowIndex;
    ShowTutorialStep(currentShownTutorial, tutorialStepToShowIndex);
    co_return;
  }
  logLine("SHOWN ALL STEPS");
  // Kept in the task so it can be compared after the wait. If it is 4 here, a skip makes run_ 5
  // and a new Show makes it 6: the tutorial is showing again, yet the number differs and this task
  // ends quietly.
  const int startedIn = run_;
  co_await waitSeconds(kCompletedDelay);
  // A skip (or a new run) during the wait must not bring the completion elements back.
  if (!self || !isShowingTutorial || self->run_ != startedIn) co_return;
  // The canvas gets a pointer to the manager's own copy of the tutorial, not a copy made for it,
  // so the pointer is good only as long as the manager.
  if (TutorialManagerCanvas* c = self->canvas.get()) c->ActivateOnCompletedElements(true, &self->currentShownTutorial);
}

// --- the rest ----------------------------------------------------------------------------

void TutorialManager::ShowTutorialCompletedCanvas() {
  if (canvas) canvas->sceneObject().setActive(true);
}

// Neither Show nor EndTutorial calls this, so ending a tutorial does not by itself store it as
// completed.
void TutorialManager::SetTutorialAsCompleted() { Settings::set(tutorialCompletedPrefString, 1); }

}  // namespace tamrix
