/*
 * Fills the game-over screen and answers its buttons. The numbers are copied from ScoreHandler
 * every frame, while the preview picture comes from a task that starts with each enable and is
 * stopped by a disable. The buttons pass their work to the rating, screen and game managers, which
 * are looked up at the moment of use and may be missing.
 */
#include "screens/game_over_gui.h"

#include <string>

#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scenes.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "screens/gui_manager.h"
#include "services/rate_manager.h"
#include "services/screenshot_share_manager.h"
#include "session/stored_keys.h"

namespace tamrix {

void GameOverGUI::start() {
  if (Settings::get(StoredKeys::kIsRated, 0) == 1 && rateImage) rateImage->setEnabled(false);
}

void GameOverGUI::update() {
  ScoreHandler* scores = ScoreHandler::instance.get();
  // Without a score handler the texts keep what they last showed.
  if (!scores) return;
  if (scoreText) scoreText->text = std::to_string(scores->score);
  if (highScoreText) highScoreText->text = std::to_string(scores->highScore);
  if (diamondText) diamondText->text = std::to_string(scores->specialPoints);
}

void GameOverGUI::onEnable() { previewTask_ = startTask(SetScreenshotPreviewImage()); }

// Leaving mid-capture stops the capture, which switches its camera and sticker off again.
void GameOverGUI::onDisable() { previewTask_.stop(); }

void GameOverGUI::remap(const CloneMap& map) {
  map.remap(scoreText, highScoreText, diamondText, coinText, GetCoinButton, screenshotPreviewImage, rateImage);
}

FrameTask GameOverGUI::SetScreenshotPreviewImage() {
  Ref<RawImage> preview = screenshotPreviewImage;
  // Hidden first, so a picture from an earlier showing is not seen during the capture.
  if (preview) preview->setEnabled(false);
  // Without a screenshot manager there is no picture: the preview stays hidden.
  Ref<ScreenshotShareManager> manager = ScreenshotShareManager::instance;
  if (!manager) co_return;
  co_await nested(manager->init());
  // Checked again after the wait, as the preview or the manager may have gone in the meantime.
  if (!preview || !manager) co_return;
  preview->color = {1, 1, 1, 1};
  preview->texture = manager->mainScreenshot;
  preview->setEnabled(true);
}

void GameOverGUI::OnRateButtonClick() {
  if (rateImage) rateImage->setEnabled(false);
  if (RateManager* rate = RateManager::instance.get()) rate->rateGame();
}

void GameOverGUI::OnGetCoinButtonClick() {
  if (GetCoinButton) GetCoinButton->interactable = false;
}

void GameOverGUI::OnBallShopClick() {
  GUIManager* gui = GUIManager::instance.get();
  if (!gui || !gui->shopGUI) return;  // closing with nothing to show would strand the player
  Deactivate();
  gui->ShowShopGUI();
}

void GameOverGUI::OnPlayButtonClick() {
  // The manager hears that the result is being left before the reload of the scene is asked for.
  if (TamrixGameManager* manager = TamrixGameManager::instance.get()) manager->OnLeaveResult();
  Scenes::loadScene(Scenes::activeSceneIndex());
}

void GameOverGUI::Deactivate() { sceneObject().setActive(false); }

}  // namespace tamrix
