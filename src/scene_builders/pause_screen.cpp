// The pause screen.
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/pause_gui.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

// Returns the screen inactive and hands its resume button back through out, for code that needs
// the button itself.
PauseGUI& buildPause(Scene& scene, GameScreensRefs& out) {
  SceneObject& root = screen(scene, "PauseGUI", DrawOrder::kPause);
  // Built before the panel so that it draws beneath it; alpha 1 leaves the dimming to
  // kOverlayColor's own alpha.
  overlay(root, 1);
  PauseGUI& pause = root.addComponent<PauseGUI>();
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  label(body, "Title", {0, 250}, {500, 70}, "Paused", kTitleSize, kTextColor, true);
  out.resumeButton = &pillButton(body, "ResumeButton", {0, 60}, "pill_button_green", "icon_play", "Resume", kWhite,
                                 call(pause, &PauseGUI::OnCloseButtonClick));
  // Set through the pointer stored just above, so out.resumeButton must be assigned first.
  out.resumeButton->cancel = true;
  homeAndSound(body, -130, pause, &PauseGUI::onHomeButtonClick, &PauseGUI::OnSoundButtonClick);
  root.setActive(false);
  return pause;
}

}  // namespace tamrix
