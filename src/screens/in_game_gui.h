#pragma once
// InGameGUI: the display shown during a game, with the score counter, the best-score popup,
// the no-more-moves banner and the pause, tutorial and refresh buttons. The tutorial lowers
// its canvas's sorting order while it runs. Reached through InGameGUI::instance.
#include "platform/scene_graph/component.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_singleton.h"

namespace tamrix {

class Canvas;
class ScoreText;
class HighscorePopup;
class NoMoreMovesPopUp;
class QuestionPopUp;

class InGameGUI : public ComponentOf<InGameGUI, SceneSingleton<InGameGUI>> {
 public:
  // Taken once, when the display is created.
  int originalOrderInLayer = 0;
  Ref<Canvas> canvas;
  Ref<ScoreText> scoreText;
  Ref<HighscorePopup> highscorePopup;
  Ref<NoMoreMovesPopUp> noMoreMovesPopup;
  // Asks before a restart; set up with the scene's screens.
  Ref<QuestionPopUp> questionPopUp;

  void awake() override;
  void update() override;
  void remap(const CloneMap& map) override;

  void OnPauseButtonClick();
  // Opens the tutorial (the first, from its first step) only while a game runs with
  // nothing in motion: no tutorial already, no piece dragged, no offer arriving, no game
  // over under way. The pause button does nothing while the tutorial shows.
  void OnTutorialButtonClick();
  // Asks "Start a new game?" in the question popup; on Ok a fresh game starts as from the
  // game-over popup's restart (the saved game dropped), on Cancel nothing changes. One
  // question at a time; without the popup nothing happens.
  void OnRefreshButtonClick();
  bool restartQuestionOpen() const;

  void SetSortingOrder(int value);
  void ResetOriginalSortingOrder();

  // Whether the tutorial button would act now.
  static bool tutorialMayStart();

  static constexpr const char* kRestartTitle = "Restart";
  static constexpr const char* kRestartQuestion = "Start a new game?";

 private:
  int shownFrames_ = 0;  // counted until the best-score popup is prepared
};

}  // namespace tamrix
