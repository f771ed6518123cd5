#pragma once
// AccessibilityWindow: the settings window's page of comfort options (text size, reduce
// motion, music, effects, tap to place, left-handed, colour on the board). Each row is a
// caption and a switch whose own label says its state, so no state is told by colour alone.
// The options are stored at once (PlayOptions); what they change reads the store itself.
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene_graph/ref.h"
#include "screens/gui_window.h"

namespace tamrix {

class Image;
class Text;

class AccessibilityWindow : public ComponentOf<AccessibilityWindow, GUIWindow> {
 public:
  struct Switch {
    const char* key = "";
    bool byDefault = false;
    Ref<Text> state;  // "On" / "Off"
    Ref<Image> art;   // onArt / offArt
  };
  static constexpr const char* kOnLabel = "On";
  static constexpr const char* kOffLabel = "Off";

  Ref<Text> textSizeState;  // "100%", "125%", "150%"
  std::vector<Switch> switches;
  SpritePtr onArt;
  SpritePtr offArt;

  void onEnable() override;
  void remap(const CloneMap& map) override;

  // 100 % -> 125 % -> 150 % -> 100 %.
  void OnTextSizeButtonClick();
  // Flips the switch at this index of `switches`.
  void OnSwitchClick(std::size_t index);

  static std::string textSizeLabel(int percent) { return std::to_string(percent) + "%"; }

 private:
  void show();
};

}  // namespace tamrix
