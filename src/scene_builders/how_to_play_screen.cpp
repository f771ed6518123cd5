// The how-to-play screen (TutorialGUI).
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scene_builders/game_screen_parts.h"
#include "session/draw_order.h"
#include "tutorial/tutorial_gui.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

// The static how-to-play screen; game time stands still while it is open.
TutorialGUI& buildTutorialGUI(Scene& scene) {
  SceneObject& root = screen(scene, "TutorialGUI", DrawOrder::kTutorialGUI);
  overlay(root, 1);
  TutorialGUI& gui = root.addComponent<TutorialGUI>();
  SceneObject& body = panel(root, "Panel", kPanelAt, kPanelSize);
  label(body, "Title", {0, 270}, {500, 70}, "How to play", kTitleSize, kTextColor, true);
  roundButton(body, "CloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(gui, &TutorialGUI::OnCloseButtonClick))
      .cancel = true;
  // Each entry becomes its own label, so sentences are broken by hand and an entry has to fit the
  // 540-unit width.
  const char* lines[] = {"Drag a piece onto the board.", "Fill a row or a column", "to clear it and score.",
                         "No room for any piece:", "the game is over."};
  // The lines are centred at 160, 104, 48, -8 and -64; a step of 56 leaves 8 units between the
  // 48-unit boxes. A sixth would land at -120, only 80 above the centres of the buttons below.
  float y = 160;
  for (const char* line : lines) {
    label(body, "Line", {0, y}, {540, 48}, line, kCaptionSize + 4, kTextColor);
    y -= 56;
  }
  // Also fills the gui's soundButton and its two sound sprites. The captions land at y -295,
  // inside the panel's lower edge at -360.
  homeAndSound(body, -200, gui, &TutorialGUI::onHomeButtonClick, &TutorialGUI::OnSoundButtonClick);
  root.setActive(false);
  return gui;
}

}  // namespace tamrix
