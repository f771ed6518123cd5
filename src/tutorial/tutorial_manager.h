#pragma once
// TutorialManager: runs the guided tutorial on the live board and spawn points. It borrows
// them: Show takes a snapshot of the board and hides the pieces on offer; EndTutorial puts
// the board back and gives the same pieces back to their points. Sections: start and end ·
// preparing a tutorial · showing a step · the release task · queries.
#include <string>
#include <vector>

#include "board/grid_piece_configuration.h"
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"
#include "platform/task/frame_task.h"
#include "session/stored_keys.h"
#include "tutorial/tutorial_hooks.h"
#include "tutorial/tutorial_settings.h"

namespace tamrix {

class SceneObject;
class Tetrimo;
class TutorialHand;
class TutorialManagerCanvas;
class TutorialShadow;

class TutorialManager : public ComponentOf<TutorialManager, SceneSingleton<TutorialManager>> {
 public:
  static constexpr float kCompletedDelay = 1.0f;  // game seconds after the last drop

  // Shared with the subsystems below the tutorial; a new game scene starts without it.
  static inline bool isShowingTutorial = false;

  // --- authored ---------------------------------------------------------------------------
  Ref<SceneObject> displayObjects;  // hand, shadow and canvas; active only while showing
  std::vector<TutorialSettings> tutorialsSettings;
  std::string tutorialCompletedPrefString = StoredKeys::kTutorialCompleted;
  TutorialHooks hooks;

  // --- found when created (among the children, inactive ones included) -------------------
  Ref<TutorialManagerCanvas> canvas;
  Ref<TutorialHand> tutorialhand;
  Ref<TutorialShadow> tutorialShadow;

  // --- state ------------------------------------------------------------------------------
  std::vector<GridPieceConfiguration> latestGridConfiguration;
  std::vector<Ref<Tetrimo>> latestTetrimoSpawnerConfiguration;  // the same pieces, hidden
  TutorialSettings currentShownTutorial;
  TutorialStep currentShownTutorialStep;
  int tutorialToShowIndex = 0;
  int tutorialStepToShowIndex = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void remap(const CloneMap& map) override;

  // --- start and end ----------------------------------------------------------------------
  // Ignored while the tutorial already shows (it would snapshot the tutorial's own board)
  // and while an offer is still arriving (its game-over decision would judge the tutorial
  // board).
  void Show(int startTutorialIndex, int startTutorialStep);
  bool mayShow() const;
  void EndTutorial();

  // --- preparing a tutorial ---------------------------------------------------------------
  TutorialSettings InitializeTutorial(int index);
  void SetGridConfiguration(const InspectorGrid& tutorialGridPiecesEnabled);
  void SpawnTetrimos(const std::vector<TetrimoTemplate>& tetrimos);
  void DeactivateSpawnerTetrimos();

  // --- showing a step ---------------------------------------------------------------------
  void ShowTutorialStep(const TutorialSettings& tutorial, int index);
  void SetIlluminatedGridPieces(const TutorialStep& step);
  void ObscureUnclickableSpawnPoints(const TutorialStep& tutorialStep);

  // --- the release task (started by the input handler, owned by it) -----------------------
  FrameTask OnTetrimoReleasedOverGrid();
  bool CurrentTutorialShownDoneAllSteps() const;

  // --- the rest of the manager's operations -----------------------------------------------
  void ShowTutorialCompletedCanvas();
  void ShowIfNeverAppeared() {}  // the tutorial never opens by itself
  bool TutorialCompleted() const { return true; }
  void SetTutorialAsCompleted();

  // Raised by Show and EndTutorial: a wait that began in an earlier run sees it changed.
  int run() const { return run_; }

 private:
  int run_ = 0;
};

}  // namespace tamrix
