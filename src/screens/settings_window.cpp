#include "screens/settings_window.h"

#include "audio/sounds_manager.h"
#include "audio/vibration.h"
#include "platform/render/render_backend.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "screens/prepare_to_show.h"

namespace tamrix {
namespace {

void showIcon(const Ref<Button>& button, const SpritePtr& sprite) {
  if (!button) return;
  Image* icon = dynamic_cast<Image*>(button->targetGraphic.get());
  if (!icon) icon = button->sceneObject().getComponent<Image>();
  if (icon) icon->sprite = sprite;
}

}  // namespace

void SettingsWindow::remap(const CloneMap& map) {
  GUIWindow::remap(map);
  map.remap(soundButton, vibrationButton);
}

// Sound may have been switched elsewhere (the pause screen) while the window was closed;
// an icon left from the last visit would lie, and its first click would do the opposite.
void SettingsWindow::prepareFirstShow() {
  const Canvas* canvas = sceneObject().getComponent<Canvas>();
  if (!canvas) return;
  prepareToShow(sceneObject(), *canvas);
  // The switches' other icons, which the opening may set.
  if (RenderBackend* drawing = activeRenderBackend())
    for (const SpritePtr& icon : {musicON, musicOFF, vibrationON, vibrationOFF})
      if (icon && icon->image) drawing->prepareToDraw(*icon->image);
}

void SettingsWindow::onEnable() {
  showIcon(soundButton, SoundsManager::audioEnabled ? musicON : musicOFF);
  showIcon(vibrationButton, Vibration::enabled() ? vibrationON : vibrationOFF);
}

void SettingsWindow::OnSoundButtonClick() {
  SoundsManager::ToggleAudio();
  showIcon(soundButton, SoundsManager::audioEnabled ? musicON : musicOFF);
}

void SettingsWindow::OnVibrationButtonClick() {
  Vibration::toggle();
  showIcon(vibrationButton, Vibration::enabled() ? vibrationON : vibrationOFF);
}

void SettingsWindow::OnFacebookButtonClick() {}
void SettingsWindow::OnTwitterButtonClick() {}
void SettingsWindow::OnEmailButtonClick() {}

}  // namespace tamrix
