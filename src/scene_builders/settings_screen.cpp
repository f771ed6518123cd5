// The settings window: sound, vibration, the accessibility window, contact and social links.
#include "platform/scene_graph/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/accessibility_screen.h"
#include "scene_builders/game_screen_parts.h"
#include "screens/accessibility_window.h"
#include "screens/email_button.h"
#include "screens/facebook_button.h"
#include "screens/gui_manager.h"
#include "screens/settings_window.h"
#include "screens/twitter_button.h"
#include "session/draw_order.h"

namespace tamrix {

using namespace game_screen_parts;
using namespace screen_kit;

namespace {

// The addresses the settings window's contact and social buttons open.
constexpr const char* kContactEmail = "hello@tamrix.example";
constexpr const char* kFacebookPage = "https://www.facebook.com/tamrixgame";
constexpr const char* kTwitterPage = "https://twitter.com/tamrixgame";

// A pill of half the width (two on one row of a window), its label with it.
Button& halfPill(Button& pill) {
  constexpr float kHalfPillWidth = 264;
  pill.sceneObject().getComponent<RectTransform>()->sizeDelta.x = kHalfPillWidth;
  if (Text* text = pill.sceneObject().getComponentInChildren<Text>(true))
    text->sceneObject().getComponent<RectTransform>()->sizeDelta.x = kHalfPillWidth - 40;
  return pill;
}

}  // namespace

SettingsWindow& buildSettings(Scene& scene) {
  SceneObject& root = screen(scene, "SettingsWindow", DrawOrder::kSettings);
  SettingsWindow& window = root.addComponent<SettingsWindow>();
  window.backgroundOverlay = &overlay(root, 1);
  SceneObject& body = panel(root, "Window", kPanelAt, kPanelSize);
  window.window = body.getComponent<RectTransform>();
  label(body, "Title", {0, 280}, {440, 70}, "Settings", kTitleSize, kTextColor, true);
  roundButton(body, "CloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(static_cast<GUIWindow&>(window), &GUIWindow::OnExitButtonClick))
      .cancel = true;

  // The two switches one under the other, each a caption and a round button.
  label(body, "SoundCaption", {-80, 175}, {260, 60}, "Sound", kLabelSize, kTextColor);
  window.soundButton = &roundButton(body, "SoundButton", {110, 175}, kRoundButton, "icon_sound_on",
                                    call(window, &SettingsWindow::OnSoundButtonClick));
  window.musicON = uiSprite("icon_sound_on");
  window.musicOFF = uiSprite("icon_sound_off");
  label(body, "VibrationCaption", {-80, 50}, {260, 60}, "Vibration", kLabelSize, kTextColor);
  window.vibrationButton = &roundButton(body, "VibrationButton", {110, 50}, kRoundButton, "icon_vibration_on",
                                        call(window, &SettingsWindow::OnVibrationButtonClick));
  window.vibrationON = uiSprite("icon_vibration_on");
  window.vibrationOFF = uiSprite("icon_vibration_off");

  // Its own window, over this one: the options do not fit beside the switches.
  AccessibilityWindow& access = buildAccessibilityWindow(scene);
  pillButton(body, "AccessibilityButton", {0, -70}, "pill_button", "", "Accessibility", kWhite,
             call(static_cast<GUIWindow&>(access), &GUIWindow::OnOpenButtonClick));
  attach(pillButton(body, "EmailButton", {0, -180}, "pill_button", "icon_mail", "Contact", kWhite, {}),
         &EmailButton::OnClick)
      .emailAddress = kContactEmail;
  // The two social links share the last row.
  attach(halfPill(pillButton(body, "FacebookButton", {-137, -290}, "pill_button", "", "Facebook", kWhite, {})),
         &FacebookButton::OnClick)
      .facebookPageUrl = kFacebookPage;
  attach(halfPill(pillButton(body, "TwitterButton", {137, -290}, "pill_button", "", "Twitter", kWhite, {})),
         &TwitterButton::OnClick)
      .twitterURL = kTwitterPage;
  root.setActive(false);
  return window;
}

}  // namespace tamrix
