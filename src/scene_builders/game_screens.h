#pragma once
// The screens of the game scene: main menu, in-game display (score, best score, best-score
// popup, no-more-moves banner), pause screen, settings window, game-over popup, the fuller
// game-over screen, the one-more-chance screen, the how-to-play screen, the question popup,
// and the GUIManager
// that switches them.
// Call while the scene is being built; the components wake when the build ends.
//
// The game scene adds the rest: camera, board, spawner, input, TamrixGameManager,
// ScoreHandler, SoundsManager, the tutorial.
#include "platform/scene_graph/ref.h"

namespace tamrix {

class Scene;
class GUIManager;
class MainMenuGUI;
class InGameGUI;
class PauseGUI;
class SettingsWindow;
class GameOverPopUp;
class GameOverGUI;
class OneMoreChanceGUI;
class NoMoreMovesPopUp;
class HighscorePopup;
class ScoreText;
class TutorialGUI;
class QuestionPopUp;
class Button;

struct GameScreensRefs {
  Ref<GUIManager> guiManager;
  Ref<MainMenuGUI> mainMenu;
  Ref<InGameGUI> inGame;
  Ref<PauseGUI> pause;
  Ref<SettingsWindow> settings;
  Ref<GameOverPopUp> gameOverPopUp;
  Ref<GameOverGUI> gameOverGUI;
  Ref<OneMoreChanceGUI> oneMoreChance;
  Ref<NoMoreMovesPopUp> noMoreMoves;
  Ref<HighscorePopup> highscorePopup;
  Ref<ScoreText> scoreText;
  Ref<TutorialGUI> tutorialGUI;
  Ref<QuestionPopUp> question;  // the restart's question
  // What keyboard and gamepad Pause press: the display's pause and the pause screen's resume.
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;
};

// Builds every screen: one overlay canvas per screen on the 720 x 1280 reference. The main
// menu is shown; the other screens start hidden. A ScoreHandler already in the scene gets
// the best-score popup as the listener of its new-best event.
void buildGameScreens(Scene& scene, GameScreensRefs& out);

}  // namespace tamrix
