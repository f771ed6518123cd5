// The daily's widgets, on the 720 x 1280 portrait reference (canvas units, y up).
#include "scene_builders/daily_screen.h"

#include <string>
#include <utility>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_builders/screen_kit.h"
#include "screens/daily_gui.h"
#include "session/draw_order.h"

namespace tamrix {
namespace {

using namespace screen_kit;

constexpr Vec2 kPanelSize{600, 720};
constexpr Vec2 kPanelAt{360, 660};
constexpr float kFlameSide = 52;

// The calendar: six weeks of seven days, Monday first, under the month and the day names.
constexpr int kWeeks = 6;
constexpr Vec2 kCellSize{76, 70};
// The step exceeds the cell size by 4 across and 6 down, which leaves the gaps between the days.
constexpr Vec2 kCellStep{80, 76};
// Centres the seven columns: the fourth is at -240 + 3 * 80 = 0 and the last at 240.
constexpr float kFirstCellX = -240;
// The sixth week centres at 110 - 5 * 76 = -270 and ends at -305, just above the note, whose top
// edge is at -307. A taller cell or step would run into it.
constexpr float kFirstRowY = 110;
constexpr const char* kDayNames[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The in-game tag: between the score and the board; side by side under the best score.
constexpr Vec2 kTagAt{360, 1112};
constexpr Vec2 kWideTagAt{-430, 322};
constexpr Vec2 kTagSize{300, 40};

// A daily window's frame on its screen's root: the dimming layer, the panel, the title and
// the close button (Esc, the pad's B). Returns the panel.
SceneObject& windowBody(SceneObject& root, GUIWindow& window, const std::string& title, Vec2 titleSize, int fontSize) {
  // Both windows get their overlay, frame and close button here, so the callers add only their own
  // content to the returned panel. Positions inside it count from its centre.
  window.backgroundOverlay = &overlay(root, 1);
  SceneObject& body = panel(root, "Window", kPanelAt, kPanelSize);
  window.window = body.getComponent<RectTransform>();
  label(body, "Title", {0, 285}, titleSize, title, fontSize, kTextColor, true);
  roundButton(body, "CloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(window, &GUIWindow::OnExitButtonClick))
      .cancel = true;
  return body;
}

// Lays out the month as a fixed grid of 42 cells whose texts start empty. Six weeks are enough for
// any month: 31 days starting on a Sunday occupy 6 + 31 = 37 cells.
DailyCalendarGUI& buildCalendar(Scene& scene) {
  SceneObject& root = screen(scene, "DailyCalendarGUI", DrawOrder::kCalendar);
  DailyCalendarGUI& calendar = root.addComponent<DailyCalendarGUI>();
  SceneObject& body = windowBody(root, calendar, "Calendar", {360, 70}, kTitleSize - 10);
  calendar.monthText = &label(body, "MonthText", {0, 215}, {500, 50}, "", kLabelSize, kAccent, true);
  for (int col = 0; col < 7; ++col)
    label(body, std::string("DayName") + kDayNames[col], {kFirstCellX + static_cast<float>(col) * kCellStep.x, 165},
          {kCellSize.x, 36}, kDayNames[col], kCaptionSize - 6, kMutedText);
  for (int i = 0; i < kWeeks * 7; ++i) {
    // Column is i % 7 and row is i / 7, so cell 9 is the third day of the second week, at x -240 +
    // 2 * 80 = -80 and y 110 - 76 = 34.
    const Vec2 at{kFirstCellX + static_cast<float>(i % 7) * kCellStep.x,
                  kFirstRowY - static_cast<float>(i / 7) * kCellStep.y};
    SceneObject& cell = widget(body, "CalendarDay" + std::to_string(i), at, kCellSize).sceneObject();
    DailyCalendarGUI::Cell c;
    c.object = &cell;
    c.background = &cell.addComponent<Image>();  // a plain fill in the day's colour
    // The handler passes the cell's grid index, not a day of the month. It reaches the calendar
    // through a Ref and does nothing once that is gone.
    button(cell, [ref = Ref<DailyCalendarGUI>(&calendar), i] {
      if (DailyCalendarGUI* g = ref.get()) g->OnCellClick(i);
    });
    c.dayText = &label(cell, "DayText", {0, 12}, {kCellSize.x, 36}, "", kCaptionSize, kTextColor, true);
    c.detailText = &label(cell, "DetailText", {0, -18}, {kCellSize.x, 26}, "", kCaptionSize - 10, kTextColor);
    // Cells are appended in grid order, so cells[i] is the one whose button reports i. Keep the
    // loop order and this push together.
    calendar.cells.push_back(c);
  }
  Text& note = label(body, "CalendarNote", {0, -325}, {540, 36}, "", kCaptionSize - 4, kMutedText);
  calendar.noteText = &note;
  root.setActive(false);
  return calendar;
}

}  // namespace

// The calendar is built first because this window's calendar button binds to it. It has a screen
// root of its own, so it is not a child of the daily window, and both roots start inactive.
DailyGUI& buildDailyWindow(Scene& scene) {
  DailyCalendarGUI& calendar = buildCalendar(scene);
  SceneObject& root = screen(scene, "DailyGUI", DrawOrder::kDailyWindow);
  DailyGUI& window = root.addComponent<DailyGUI>();
  SceneObject& body = windowBody(root, window, "Daily challenge", {340, 70}, kTitleSize - 14);
  roundButton(body, "CalendarButton", {-230, 290}, kSmallRoundButton, "icon_daily",
              call(static_cast<GUIWindow&>(calendar), &GUIWindow::OnOpenButtonClick));
  window.dateText = &label(body, "DateText", {0, 210}, {500, 50}, "", kLabelSize, kAccent, true);
  window.stateText = &label(body, "StateText", {0, 155}, {540, 44}, "", kCaptionSize, kTextColor);
  window.rankText = &label(body, "RankText", {0, 112}, {540, 36}, "", kCaptionSize - 2, kMutedText);
  SceneObject& streak = widget(body, "Streak", {0, 60}, {460, 60}).sceneObject();
  // The flame is decoration, so it is kept from catching presses.
  image(widget(streak, "Flame", {-150, 0}, {kFlameSide, kFlameSide}).sceneObject(), "icon_flame").raycastTarget = false;
  window.streakText = &label(streak, "StreakText", {30, 0}, {380, 56}, "", kLabelSize - 4, kTextColor, true);
  window.countdownText = &label(body, "CountdownText", {0, 0}, {540, 44}, "", kCaptionSize, kMutedText);
  Button& play = pillButton(body, "DailyPlayButton", {0, -85}, "pill_button_green", "icon_play", DailyGUI::kPlayLabel,
                            kWhite, call(window, &DailyGUI::OnPlayButtonClick));
  // The pill button makes its own caption, which is fetched here so that the window can change the
  // text later. The true argument is passed so that inactive children count as well.
  window.playButtonText = play.sceneObject().getComponentInChildren<Text>(true);
  Button& share = pillButton(body, "DailyShareButton", {0, -205}, "pill_button", "icon_share", "Share result", kWhite,
                             call(window, &DailyGUI::OnShareButtonClick));
  // The window is given the button's whole object rather than the Button component, so caption and
  // icon go with it when it is shown or hidden.
  window.shareButton = &share.sceneObject();
  Text& note = label(body, "ShareNote", {0, -295}, {540, 44}, "", kCaptionSize - 2, kMutedText);
  note.wrap = true;
  window.noteText = &note;
  root.setActive(false);
  return window;
}

// Starts from an ordinary one-line pill button and makes room for a second line by raising the
// caption. The added DailyButton component gets the state text and the flame to work with.
Button& buildDailyButton(Scene& scene, SceneObject& menuRoot, DailyGUI& window, Vec2 at, Vec2 wideAt) {
  Button& daily = pillButton(menuRoot, "DailyButton", fromCentre(at), "pill_button_orange", "icon_daily", "Daily",
                             kDarkText, call(static_cast<GUIWindow&>(window), &GUIWindow::OnOpenButtonClick));
  sideBySide(scene, daily, wideAt);
  SceneObject& o = daily.sceneObject();
  // Two lines: the caption over today's state.
  if (Text* caption = o.getComponentInChildren<Text>(true)) {
    RectTransform* rt = caption->sceneObject().getComponent<RectTransform>();
    // Shifts the caption relative to where the pill button placed it, keeping its x beside the
    // icon. With the height cut to 44, a caption that was centred spans -5 to 39, and the state
    // line below spans -39 to -5, so the two meet without overlapping.
    rt->anchoredPosition = rt->anchoredPosition + Vec2{0, 17};
    rt->sizeDelta = {rt->sizeDelta.x, 44};
    caption->fontSize = kLabelSize - 4;
  }
  DailyButton& state = o.addComponent<DailyButton>();
  // Half the icon's width, which moves the state line right to allow for the icon at the pill's
  // left.
  const float shift = kIconOnPill * 0.5f;
  // The flame stands right of a finished day's short line ("5140 · 12").
  // The smallest caption size, so the line stays 12 CSS pixels tall on a phone.
  state.stateText = &label(o, "DailyStateText", {shift - 10, -22}, {230, 34}, DailyButton::kNotPlayed, kCaptionSize,
                           kDarkText);
  Image& flame = image(widget(o, "DailyFlame", {150, -20}, {34, 34}).sceneObject(), "icon_flame");
  flame.raycastTarget = false;
  // Disables just the image; its object stays active, so enabling the component is enough to show
  // the flame.
  flame.setEnabled(false);
  state.flame = &flame;
  return daily;
}

// Call after the in-game display's buttons have been added to the root, since they are looked up
// here, once.
void buildDailyTag(Scene& scene, SceneObject& inGameRoot) {
  Text& tag = label(inGameRoot, "DailyTag", fromCentre(kTagAt), kTagSize, "", kCaptionSize, kSky, true);
  sideBySide(scene, tag, kWideTagAt);
  DailyTag& component = tag.sceneObject().addComponent<DailyTag>();
  component.tagText = &tag;
  // Matches by object name among the root's direct children only. These two strings must equal the
  // names the buttons were created with; a button that is renamed or nested deeper leaves its slot
  // as the component initialised it.
  for (auto [name, slot] :
       {std::pair{"TutorialButton", &component.tutorialButton}, std::pair{"RefreshButton", &component.refreshButton}})
    for (SceneObject* child : inGameRoot.children())
      if (child->name() == name) *slot = child;
}

}  // namespace tamrix
