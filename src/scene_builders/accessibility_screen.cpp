// The accessibility window on the 720 x 1280 portrait reference (canvas units, y up): a
// taller panel than the other windows, one row per option, a caption left and its switch
// right. Side by side the rows stand in two columns of a wide panel, clear of the ad
// banner's strip along the bottom edge.
#include "scene_builders/accessibility_screen.h"

#include <string>
#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/screen_kit.h"
#include "screens/accessibility_window.h"
#include "session/draw_order.h"
#include "session/play_options.h"
#include "session/stored_keys.h"

namespace tamrix {
namespace {

using namespace screen_kit;

constexpr Vec2 kPanelSize{620, 860};
constexpr Vec2 kPanelAt{360, 640};
// Seven rows fit downward from here: the last one centres at 250 - 6 * 96 = -326, and its 84-high
// switch ends at -368, inside the panel's lower edge at -430. An eighth row would end at -464, so
// adding one means changing the pitch or the panel height.
constexpr float kFirstRowY = 250;
constexpr float kRowPitch = 96;
constexpr Vec2 kRowCaptionSize{380, 80};
constexpr float kCaptionX = -100;
constexpr Vec2 kSwitchSize{170, 84};
constexpr float kSwitchX = 195;
// Side by side: four rows left, three right.
constexpr Vec2 kWidePanelSize{1240, 600};
constexpr Vec2 kWidePanelAt{0, 60};
constexpr int kWideRowsPerColumn = 4;
// The fourth row of a wide column centres at 120 - 3 * 96 = -168, well above the wide panel's
// lower edge at -300.
constexpr float kWideFirstRowY = 120;
constexpr float kWideColumnPitch = 620;
constexpr float kWideFirstCaptionX = -390;
// The second column adds kWideColumnPitch, which puts its switches at x 510 with their right edge
// at 595, just inside the panel's 620.
constexpr float kWideFirstSwitchX = -110;

struct Row {
  const char* name;  // the switch's object name
  const char* caption;
  const char* key;  // empty: the text size
  bool byDefault;
};
constexpr Row kRows[] = {
    {"TextSizeButton", "Text size", "", false},
    {"ReduceMotionButton", "Reduce motion", StoredKeys::kReduceMotion, false},
    {"MusicButton", "Music", StoredKeys::kMusicOn, true},
    {"EffectsButton", "Effects", StoredKeys::kEffectsOn, true},
    {"TapToPlaceButton", "Tap to place", StoredKeys::kTapToPlace, false},
    {"LeftHandedButton", "Left-handed", StoredKeys::kLeftHanded, false},
    {"BoardColoursButton", "Colour on the board", StoredKeys::kBoardColours, false},
};

}  // namespace

AccessibilityWindow& buildAccessibilityWindow(Scene& scene) {
  SceneObject& root = screen(scene, "AccessibilityWindow", DrawOrder::kAccessibility);
  AccessibilityWindow& window = root.addComponent<AccessibilityWindow>();
  window.backgroundOverlay = &overlay(root, 1);
  RectTransform& frame = widget(root, "Window", fromCentre(kPanelAt), kPanelSize);
  sideBySide(scene, frame, kWidePanelAt);
  // The panel changes size as well as place, so its size follows the arrangement through this
  // listener. It holds a Ref and tests it before writing, as the frame may be gone when an
  // arrangement is announced.
  arrangement(scene).whenArranged.connect(frame, [frame = Ref<RectTransform>(&frame)](Arrangement a) {
    if (frame) frame->sizeDelta = a == Arrangement::sideBySide ? kWidePanelSize : kPanelSize;
  });
  image(frame.sceneObject(), "panel");
  SceneObject& body = frame.sceneObject();
  window.window = &frame;
  sideBySide(scene, label(body, "Title", {-40, 360}, {440, 70}, "Accessibility", kTitleSize - 8, kTextColor, true),
             {-60, 235});
  Button& close = roundButton(body, "AccessibilityCloseButton", {245, 365}, kSmallRoundButton, "icon_close",
                              call(static_cast<GUIWindow&>(window), &GUIWindow::OnExitButtonClick));
  close.cancel = true;
  // Measured from the wide panel's right edge: 620 - 65 = 555, so the button follows a change of
  // that panel's width.
  sideBySide(scene, close, {kWidePanelSize.x * 0.5f - 65, 235});
  window.onArt = uiSprite("pill_button_green");
  window.offArt = uiSprite("pill_button");

  float y = kFirstRowY;
  int n = 0;
  for (const Row& row : kRows) {
    // Integer division picks the column and the remainder picks the row. For n = 5, the
    // left-handed row, that gives column 1 and row 1: wideX 620 and wideY 120 - 96 = 24, so its
    // caption lands at (230, 24) and its switch at (510, 24).
    const float wideX = kWideColumnPitch * static_cast<float>(n / kWideRowsPerColumn);
    const float wideY = kWideFirstRowY - kRowPitch * static_cast<float>(n % kWideRowsPerColumn);
    ++n;
    Text& caption = label(body, std::string(row.name) + "Caption", {kCaptionX, y}, kRowCaptionSize, row.caption,
                          kLabelSize - 4, kTextColor);
    caption.alignment = TextAnchor::MiddleLeft;
    sideBySide(scene, caption, {kWideFirstCaptionX + wideX, wideY});
    RectTransform& rect = widget(body, row.name, {kSwitchX, y}, kSwitchSize);
    sideBySide(scene, rect, {kWideFirstSwitchX + wideX, wideY});
    SceneObject& o = rect.sceneObject();
    Image& art = image(o, "pill_button");
    Text& state = label(o, "Label", {0, 2}, kSwitchSize - Vec2{20, 0}, "", kLabelSize - 4, kWhite, true);
    // Taken before the push_back below, so it is the position this row's entry is about to get. It
    // is not the row number: the text size row adds no entry, which makes "Reduce motion" index 0
    // and "Music" index 1. Entries must stay in this order, because the click handler passes the
    // index on.
    const std::size_t index = window.switches.size();
    Ref<AccessibilityWindow> self = &window;
    if (*row.key == '\0') {
      button(o, [self] {
        if (self) self->OnTextSizeButtonClick();
      });
      window.textSizeState = &state;
    } else {
      button(o, [self, index] {
        if (self) self->OnSwitchClick(index);
      });
      window.switches.push_back({row.key, row.byDefault, &state, &art});
    }
    y -= kRowPitch;
  }
  root.setActive(false);
  return window;
}

}  // namespace tamrix
