#pragma once
// The game's widget kit: the palette's names, the touch-target sizes and the small builders
// every screen is made of (widgets on the 720 x 1280 portrait reference, canvas units, y up,
// unless a canvas says otherwise). For scene builders only.
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene_graph/ref.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "session/palette.h"

namespace tamrix {

class CanvasGroup;
class Image;
class RectTransform;
class Scene;
class ScreenArrangement;
class Text;

namespace screen_kit {

constexpr Vec2 kReference{720, 1280};
// A window's panel 600 x 720 at y +20 from the centre: side by side (900 units tall) it
// rises by 50, so that the banner's 140-unit strip fits under it.
constexpr Vec2 kSideBySidePanelLift{0, 50};

// The kit's users name the palette's colours as their own.
using namespace palette;

// Touch targets: round buttons 112-128 units, pills 96 units high (about 9 mm on a phone).
constexpr float kRoundButton = 120;
constexpr float kSmallRoundButton = 104;
constexpr float kIconOnRound = 0.66f;  // of the button size
constexpr Vec2 kPill{360, 104};
constexpr float kIconOnPill = 80;

constexpr int kTitleSize = 52;
constexpr int kLabelSize = 34;
constexpr int kCaptionSize = 26;
constexpr int kScoreSize = 64;
constexpr int kBigScoreSize = 92;

Vec2 fromCentre(Vec2 referencePoint);

// Screen art from assets/ui; a missing file logs once and draws as a plain tinted rectangle.
SpritePtr uiSprite(const std::string& name);

// A child rectangle of `size` at `offset` from its anchor: the parent's centre, or with
// kFromCorner its bottom-left corner.
constexpr Vec2 kFromCorner{0, 0};
RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size, Vec2 anchor = {0.5f, 0.5f});

RectTransform& stretched(SceneObject& parent, const std::string& name);

Image& image(SceneObject& o, const std::string& sprite, Color color = kWhite);

// Centred text (bold unless told otherwise) that lets presses through.
Text& centredText(SceneObject& object, const std::string& value, int size, Color color, bool bold = true);

Text& label(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size, const std::string& text, int fontSize,
            Color color = kTextColor, bool bold = false);

// A screen: its own overlay canvas on a root object, covering the reference area.
SceneObject& screen(Scene& scene, const std::string& name, int sortingOrder);

// A full-screen dimming layer; its CanvasGroup carries the alpha the animations fade.
CanvasGroup& overlay(SceneObject& parent, float alpha);

Button& button(SceneObject& o, std::function<void()> onClick);

Image& icon(SceneObject& parent, const std::string& sprite, float size);

// A round icon button; the icon is its target graphic, so a sound toggle can swap it.
Button& roundButton(SceneObject& parent, const std::string& name, Vec2 offset, float size,
                    const std::string& iconSprite, std::function<void()> onClick);

// A wide button with an icon or a text label (or both: the icon left of the text).
Button& pillButton(SceneObject& parent, const std::string& name, Vec2 offset, const std::string& art,
                   const std::string& iconSprite, const std::string& text, Color textColor,
                   std::function<void()> onClick);

SceneObject& panel(SceneObject& parent, const std::string& name, Vec2 referenceCentre, Vec2 size);

// The scene's arrangement (made on first use): screens give it their side-by-side places.
ScreenArrangement& arrangement(Scene& scene);
// Side by side, the widget's anchored position (offset from the screen's centre).
void sideBySide(Scene& scene, RectTransform& rect, Vec2 offset);
void sideBySide(Scene& scene, Button& button, Vec2 offset);
void sideBySide(Scene& scene, Text& text, Vec2 offset);
// The same for a widget over the board, with its place when the side by side is mirrored
// for a left-handed player.
void sideBySide(Scene& scene, RectTransform& rect, Vec2 offset, Vec2 leftHandedOffset);

// Calls a handler of a component for as long as the component lives.
template <class T>
std::function<void()> call(T& target, void (T::*handler)()) {
  return [ref = Ref<T>(&target), handler] {
    if (T* t = ref.get()) (t->*handler)();
  };
}

// A button component (home, restart, links) on the button's object, bound to its click.
template <class T>
T& attach(Button& b, void (T::*handler)()) {
  T& component = b.sceneObject().addComponent<T>();
  b.onClick.addListener(call(component, handler));
  return component;
}

}  // namespace screen_kit
}  // namespace tamrix
