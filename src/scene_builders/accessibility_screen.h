#pragma once
// The accessibility window of the game scene, opened from the settings window.
namespace tamrix {

class Scene;
class AccessibilityWindow;

AccessibilityWindow& buildAccessibilityWindow(Scene& scene);

}  // namespace tamrix
