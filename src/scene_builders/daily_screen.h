#pragma once
// The daily's widgets in the game scene: the window the menu's Daily button opens, the
// button itself on the main menu, and the tag on the in-game display.
#include "platform/core/math.h"

namespace tamrix {

class Scene;
class SceneObject;
class DailyGUI;
class Button;

DailyGUI& buildDailyWindow(Scene& scene);
// The Daily button on the menu's root at `at` (portrait, from the reference's corner) and
// `wideAt` (side by side, from the centre).
Button& buildDailyButton(Scene& scene, SceneObject& menuRoot, DailyGUI& window, Vec2 at, Vec2 wideAt);
// The tag over the in-game display's board; it hides the display's tutorial and restart
// buttons during a ranked daily.
void buildDailyTag(Scene& scene, SceneObject& inGameRoot);

}  // namespace tamrix
