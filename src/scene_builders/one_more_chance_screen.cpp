// The one-more-chance screen.
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/one_more_chance_gui.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

// The gui component is added before the buttons because their handlers bind to it; call() keeps a
// Ref, so a click after it is gone does nothing.
OneMoreChanceGUI& buildOneMoreChance(Scene& scene) {
  SceneObject& root = screen(scene, "OneMoreChanceGUI", DrawOrder::kOneMoreChance);
  overlay(root, 1);
  OneMoreChanceGUI& gui = root.addComponent<OneMoreChanceGUI>();
  // The centre is in reference units: {360, 640} less half of 720 x 1280 is offset {0, 0}, raised
  // by 50 side by side.
  SceneObject& body = panel(root, "Panel", {360, 640}, {600, 520});
  label(body, "Title", {0, 170}, {520, 70}, "One more chance?", kTitleSize - 6, kTextColor, true);
  label(body, "Hint", {0, 100}, {520, 40}, "Keep this board and play on", kCaptionSize, kMutedText);
  pillButton(body, "OneMoreChanceButton", {0, -10}, "pill_button_green", "icon_play", "Continue", kWhite,
             call(gui, &OneMoreChanceGUI::OnOneMoreChanceButtonClick));
  // Pills are 104 high, so this one's top at -88 sits 26 under Continue's bottom at -62.
  pillButton(body, "GameOverButton", {0, -140}, "pill_button_orange", "", "End game", kDarkText,
             call(gui, &OneMoreChanceGUI::OnGameOverButtonClick));
  root.setActive(false);
  return gui;
}

}  // namespace tamrix
