#include "screens/main_menu_gui.h"

#include <string>

#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "screens/gui_manager.h"
#include "screens/prepare_to_show.h"
#include "screens/settings_window.h"
#include "shop/shop_gui.h"
#include "shop/shop_handler.h"
#include "shop/shop_item.h"

namespace tamrix {
namespace {

// The shop's texts as its first opening shows them; its images stay unmade, as the memory
// they would keep costs more than the time they save.
void prepareShopTexts(ShopGUI& shop) {
  const Canvas* canvas = shop.sceneObject().getComponent<Canvas>();
  if (!canvas) return;
  shop.update();
  prepareTextsToShow(shop.sceneObject(), *canvas);
}

}  // namespace

void MainMenuGUI::awake() {
  SceneSingleton::awake();
  if (highscoreText) originalHighScoreText = highscoreText->text;
  if (gamesPlayedText) originalGamesPlayedText = gamesPlayedText->text;
}

void MainMenuGUI::update() {
  // On the menu's second frame, not the one that showed it: the settings window opens from
  // here, and its first frame then draws from what is made.
  if (shownFrames_ < 2 && ++shownFrames_ == 2)
    if (Scene* scene = sceneObject().scene()) {
      if (SettingsWindow* settings = scene->findComponent<SettingsWindow>(true)) settings->prepareFirstShow();
      if (ShopGUI* shop = scene->findComponent<ShopGUI>(true)) prepareShopTexts(*shop);
    }
  ScoreHandler* scores = ScoreHandler::instance.get();
  if (!scores) return;
  if (highscoreText) highscoreText->text = originalHighScoreText + std::to_string(scores->highScore);
  if (gamesPlayedText) gamesPlayedText->text = originalGamesPlayedText + std::to_string(scores->numberOfGames);
  if (coinsText) coinsText->text = std::to_string(scores->specialPoints);
  if (nextSkinText) {
    const ShopHandler* shop = ShopHandler::instance.get();
    const ShopItem* next = shop ? shop->nextSkinToUnlock() : nullptr;
    nextSkinText->text = next ? kNextSkinCaption + std::to_string(next->price) : std::string();
  }
}

void MainMenuGUI::lateUpdate() {
  // Every frame, as the mark changes under the menu (a game over behind it, a failed restore).
  if (playButtonText) playButtonText->text = GameStateSerializer::HasToResumeGameState() ? kContinueLabel : kPlayLabel;
}

void MainMenuGUI::remap(const CloneMap& map) {
  map.remap(highscoreText, gamesPlayedText, playButtonText, coinsText, nextSkinText);
}

void MainMenuGUI::OnPlayButtonClick() {
  if (TamrixGameManager* manager = TamrixGameManager::instance.get()) manager->OnPlayFromMenu();
}

void MainMenuGUI::OnShopButtonClick() {
  GUIManager* gui = GUIManager::instance.get();
  if (!gui || !gui->shopGUI) return;  // hiding the menu with nothing to show would strand the player
  sceneObject().setActive(false);
  gui->ShowShopGUI();
}

void MainMenuGUI::OnSettingsButtonClick() {}

void MainMenuGUI::Show() {
  if (TamrixGameManager* manager = TamrixGameManager::instance.get())
    manager->gameState = TamrixGameManager::GameState::menu;
  sceneObject().setActive(true);
}

// Leaves gameState alone, unlike Show(): whoever hides the menu also has to move the state on.
void MainMenuGUI::Hide() { sceneObject().setActive(false); }

}  // namespace tamrix
