#include "scene_builders/screen_kit.h"

#include "audio/button_sound_player.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_arrangement.h"

namespace tamrix::screen_kit {
Vec2 fromCentre(Vec2 referencePoint) { return referencePoint - kReference * 0.5f; }

// Screen art from assets/ui; a missing file logs once and draws as a plain tinted rectangle.
SpritePtr uiSprite(const std::string& name) { return Resources::loadSprite("ui", name); }

RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size, Vec2 anchor) {
  auto& rt = parent.createChild(name).addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return rt;
}

RectTransform& stretched(SceneObject& parent, const std::string& name) {
  auto& rt = parent.createChild(name).addComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return rt;
}

Image& image(SceneObject& o, const std::string& sprite, Color color) {
  auto& img = o.addComponent<Image>();
  if (!sprite.empty()) img.sprite = uiSprite(sprite);
  img.color = color;
  return img;
}

Text& centredText(SceneObject& object, const std::string& value, int size, Color color, bool bold) {
  auto& t = object.addComponent<Text>();
  t.text = value;
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

Text& label(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size, const std::string& text, int fontSize,
            Color color, bool bold) {
  return centredText(widget(parent, name, offset, size).sceneObject(), text, fontSize, color, bold);
}

// A screen: its own overlay canvas on a root object, covering the reference area.
SceneObject& screen(Scene& scene, const std::string& name, int sortingOrder) {
  SceneObject& o = scene.createObject(name);
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

// A full-screen dimming layer; its CanvasGroup carries the alpha the animations fade.
CanvasGroup& overlay(SceneObject& parent, float alpha) {
  RectTransform& rt = stretched(parent, "Overlay");
  image(rt.sceneObject(), "", kOverlayColor);
  auto& group = rt.sceneObject().addComponent<CanvasGroup>();
  group.alpha = alpha;
  return group;
}

Button& button(SceneObject& o, std::function<void()> onClick) {
  auto& b = o.addComponent<Button>();
  if (onClick) b.onClick.addListener(std::move(onClick));
  o.addComponent<ButtonSoundPlayer>();
  return b;
}

Image& icon(SceneObject& parent, const std::string& sprite, float size) {
  auto& img = image(widget(parent, "Icon", {0, 0}, {size, size}).sceneObject(), sprite);
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

// A round icon button; the icon is its target graphic, so a sound toggle can swap it.
Button& roundButton(SceneObject& parent, const std::string& name, Vec2 offset, float size,
                    const std::string& iconSprite, std::function<void()> onClick) {
  SceneObject& o = widget(parent, name, offset, {size, size}).sceneObject();
  image(o, "round_button");
  Button& b = button(o, std::move(onClick));
  b.targetGraphic = &icon(o, iconSprite, size * kIconOnRound);
  return b;
}

// A wide button with an icon or a text label (or both: the icon left of the text).
Button& pillButton(SceneObject& parent, const std::string& name, Vec2 offset, const std::string& art,
                   const std::string& iconSprite, const std::string& text, Color textColor,
                   std::function<void()> onClick) {
  SceneObject& o = widget(parent, name, offset, kPill).sceneObject();
  image(o, art);
  Button& b = button(o, std::move(onClick));
  if (!iconSprite.empty()) {
    const float x = text.empty() ? 0 : -kPill.x * 0.5f + kIconOnPill * 0.5f + 24;
    icon(o, iconSprite, kIconOnPill).sceneObject().getComponent<RectTransform>()->anchoredPosition = {x, 0};
  }
  if (!text.empty()) {
    // Beside the icon, not over it: a larger text size grows the label within this.
    const float left = iconSprite.empty() ? -kPill.x * 0.5f + 20 : -kPill.x * 0.5f + 24 + kIconOnPill + 8;
    const float right = kPill.x * 0.5f - 20;
    label(o, "Label", {(left + right) * 0.5f, 2}, {right - left, kPill.y}, text, kLabelSize, textColor, true);
  }
  return b;
}

SceneObject& panel(SceneObject& parent, const std::string& name, Vec2 referenceCentre, Vec2 size) {
  RectTransform& rt = widget(parent, name, fromCentre(referenceCentre), size);
  // Side by side a window stands higher, clear of the ad banner's strip along the bottom.
  if (Scene* scene = parent.scene()) sideBySide(*scene, rt, rt.anchoredPosition + kSideBySidePanelLift);
  image(rt.sceneObject(), "panel");
  return rt.sceneObject();
}
ScreenArrangement& arrangement(Scene& scene) {
  if (ScreenArrangement* a = scene.findComponent<ScreenArrangement>(true)) return *a;
  return scene.createObject("ScreenArrangement").addComponent<ScreenArrangement>();
}

void sideBySide(Scene& scene, RectTransform& rect, Vec2 offset) { arrangement(scene).place(rect, offset); }

void sideBySide(Scene& scene, RectTransform& rect, Vec2 offset, Vec2 leftHandedOffset) {
  arrangement(scene).place(rect, offset, leftHandedOffset);
}

void sideBySide(Scene& scene, Button& button, Vec2 offset) {
  sideBySide(scene, *button.sceneObject().getComponent<RectTransform>(), offset);
}

void sideBySide(Scene& scene, Text& text, Vec2 offset) {
  sideBySide(scene, *text.sceneObject().getComponent<RectTransform>(), offset);
}
}  // namespace tamrix::screen_kit
