// The services' objects and their screens, on the 720 x 1280 portrait reference (canvas
// units, y up). Sections: layout · ad views · leaderboard screen · buildServices.
#include "scene_builders/service_screens.h"

#include <string>

#include "platform/scene_graph/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "scene_builders/screen_kit.h"
#include "services/ad_mob_manager.h"
#include "services/house_ad_view.h"
#include "services/leadaerboard_button.h"
#include "services/leaderboard.h"
#include "services/leaderboard_screen.h"
#include "services/rate_manager.h"
#include "session/draw_order.h"

namespace tamrix {
namespace {

using namespace screen_kit;

// --- layout ---------------------------------------------------------------------------------

// The banner strip stays below the spawn pads (their lower edge is at y 170).
constexpr float kBannerHeight = 140;
// Tints the mark image that each row carries over its full size.
constexpr Color kMarkColor = withAlpha(kAccent, 0.28f);  // the accent, faint

constexpr const char* kBannerUnit = "house-banner";
constexpr const char* kInterstitialUnit = "house-interstitial-1";
constexpr const char* kRewardedUnit = "house-rewarded";
constexpr const char* kGameCenterLeaderboard = "tamrix.leaderboard.rank";

// Side by side (offsets from the centre of the landscape reference): the strip along the
// bottom edge, under the board and the offer; the interstitial's corners.
constexpr Vec2 kWideBannerAt{0, -380};
constexpr Vec2 kWideInterstitialTagAt{-720, 400};
constexpr Vec2 kWideInterstitialCloseAt{720, 390};

// Nine rows at a pitch of 45 run from y 36 down to 36 - 8 * 45 = -324. The last row's lower edge,
// -346, is still inside the panel, which ends at -360; a tenth row would not fit.
constexpr int kLeaderboardRows = 9;
constexpr float kPlayerY = 248;  // panel units from its centre
constexpr Vec2 kNameFieldAt{-135, kPlayerY};
constexpr Vec2 kNameFieldSize{300, 54};
// A line of its own under the name: a server's id has up to 16 digits.
constexpr Vec2 kPlayerIdAt{0, 204};
constexpr Vec2 kPlayerIdSize{560, 30};
constexpr std::size_t kNameLetters = 20;  // as many as the server takes
// The tabs cover y 108 to 184, between the id line, which ends at 189, and the state line, which
// starts at 102. A taller tab would run into one of them.
constexpr float kTabsY = 146;
constexpr Vec2 kTabSize{180, 76};
// Leaves 10 units between tabs 180 wide. The three together span x -280 to 280, exactly the width
// of a row.
constexpr float kTabPitch = 190;
constexpr float kStateY = 84;
constexpr float kFirstRowY = 36;
constexpr float kRowPitch = 45;
constexpr Vec2 kRowSize{560, 44};
constexpr float kWatchButton = 42;  // plays the game behind an entry

// --- ad views -------------------------------------------------------------------------------

void buildBanner(Scene& scene, HouseAdView& view) {
  SceneObject& root = screen(scene, "AdBanner", DrawOrder::kAdBanner);
  // Centred at y 70, the strip covers y 0 to 140 over the full width, which leaves 30 units up to
  // the pads.
  SceneObject& strip =
      widget(root, "Strip", fromCentre({360, kBannerHeight * 0.5f}), {720, kBannerHeight}).sceneObject();
  sideBySide(scene, *strip.getComponent<RectTransform>(), kWideBannerAt);
  image(strip, "", kRaised);  // takes the touches it covers
  // The art, 88 wide around x -290, ends at -246, and the two texts, 520 wide around 30, begin at
  // -230. Both texts start empty, and the view keeps pointers to them and to the art.
  view.bannerArt = &icon(strip, "icon_shop", 88);
  view.bannerArt->sceneObject().getComponent<RectTransform>()->anchoredPosition = {-290, 0};
  view.bannerTitle = &label(strip, "Title", {30, 24}, {520, 48}, "", kLabelSize - 2, kTextColor, true);
  view.bannerBody = &label(strip, "Line", {30, -26}, {520, 40}, "", kCaptionSize, kMutedText);
  label(strip, "AdTag", {322, 46}, {60, 30}, "Ad", kCaptionSize - 6, kMutedText);
  view.banner = &root;
  // The view sits on an object of its own, not under this root, so hiding the strip leaves the
  // view itself active.
  root.setActive(false);
}

// Builds the full-screen ad the same way as the banner: the widgets are made here, the view
// receives pointers to the ones that vary, and the root starts hidden. The tag and the close
// button hang from the root, not from the card, so that side by side they can move out to the
// corners while the card keeps its place.
void buildInterstitial(Scene& scene, HouseAdView& view) {
  SceneObject& root = screen(scene, "AdInterstitial", DrawOrder::kInterstitial);
  image(stretched(root, "Background").sceneObject(), "", kBackground);  // takes every touch
  sideBySide(scene, label(root, "AdTag", fromCentre({80, 1226}), {100, 40}, "Ad", kCaptionSize, kMutedText),
             kWideInterstitialTagAt);
  SceneObject& card = panel(root, "Card", {360, 660}, {600, 720});
  view.cardArt = &icon(card, "icon_shop", 240);
  view.cardArt->sceneObject().getComponent<RectTransform>()->anchoredPosition = {0, 150};
  view.cardTitle = &label(card, "Title", {0, -20}, {560, 70}, "", kTitleSize, kTextColor, true);
  view.cardBody = &label(card, "Body", {0, -140}, {560, 110}, "", kLabelSize - 4, kMutedText);
  // The close button calls the view directly, so the view must already exist when this runs.
  Button& close = roundButton(root, "AdCloseButton", fromCentre({640, 1200}), kSmallRoundButton, "icon_close",
                              call(view, &HouseAdView::OnCloseButtonClick));
  close.cancel = true;
  sideBySide(scene, close, kWideInterstitialCloseAt);
  view.interstitial = &root;
  root.setActive(false);
}

// --- leaderboard screen ---------------------------------------------------------------------

void buildLeaderboardScreen(Scene& scene) {
  using Tab = LeaderboardScreen::Tab;
  // The component lives on its own object rather than on the window root, so it stays active while
  // the window is hidden.
  LeaderboardScreen& board = scene.createObject("Leaderboards").addComponent<LeaderboardScreen>();
  // The callbacks below capture this reference, not the local `board`, and test it before each
  // call; when it is empty the click does nothing.
  Ref<LeaderboardScreen> screenRef = &board;
  SceneObject& root = screen(scene, "LeaderboardWindow", DrawOrder::kLeaderboard);
  overlay(root, 1);
  SceneObject& body = panel(root, "Panel", {360, 660}, {600, 720});
  label(body, "Title", {-40, 295}, {400, 64}, "Leaderboard", kTitleSize - 8, kTextColor, true);
  board.playerText = &label(body, "Player", {-40, kPlayerY}, {420, 36}, "", kCaptionSize, kMutedText);
  // The field covers x -285 to 15 at the same height as the player line, which starts at -250. The
  // two overlap, so the field is switched off at the end of its setup.
  SceneObject& name = widget(body, "NameField", kNameFieldAt, kNameFieldSize).sceneObject();
  image(name, "", kField);
  TextField& field = name.addComponent<TextField>();
  field.textComponent = &label(name, "NameText", {0, 0}, kNameFieldSize, "", kCaptionSize, kTextColor);
  // The text is as large as the field, so it must let touches through to the button on the field's
  // own object.
  field.textComponent->raycastTarget = false;
  field.placeholder = "Your name";
  field.maxLetters = kNameLetters;
  field.onSubmit = [screenRef](const std::string& n) {
    if (screenRef) screenRef->OnNameSubmitted(n);
  };
  // Pressing anywhere on the field starts the editing; the text comes back through onSubmit above.
  button(name, [f = Ref<TextField>(&field)] {
    if (f) f->begin();
  });
  board.nameField = &field;
  name.setActive(false);
  board.playerIdText = &label(body, "PlayerId", kPlayerIdAt, kPlayerIdSize, "", kCaptionSize - 4, kMutedText);
  roundButton(body, "LeaderboardCloseButton", {230, 290}, kSmallRoundButton, "icon_close",
              call(board, &LeaderboardScreen::OnCloseButtonClick))
      .cancel = true;

  // The order here is the order on the screen and in board.tabs. The loop below runs to kTabCount,
  // so the table needs an entry for each index up to it.
  const struct {
    const char* name;
    const char* text;
    Tab tab;
  } kTabs[] = {{"TabMine", "Mine", Tab::Mine},
               {"TabToday", "Today", Tab::Today},
               {"TabAllTime", "All time", Tab::AllTime}};
  for (int i = 0; i < LeaderboardScreen::kTabCount; ++i) {
    // Index minus one centres three tabs: x is -190, 0 and 190. Another number of tabs needs
    // another offset.
    SceneObject& tab =
        widget(body, kTabs[i].name, {kTabPitch * static_cast<float>(i - 1), kTabsY}, kTabSize).sceneObject();
    LeaderboardScreen::TabControl t;
    t.root = &tab;
    t.background = &image(tab, "pill_button");
    // The tab's own enum value is captured, so the click does not depend on the tab's position in
    // the table.
    button(tab, [screenRef, which = kTabs[i].tab] {
      if (screenRef) screenRef->ShowTab(which);
    });
    t.label = &label(tab, "Label", {0, 2}, kTabSize, kTabs[i].text, kLabelSize - 6, kTextColor, true);
    t.label->raycastTarget = false;
    board.tabs.push_back(t);
  }
  // The tabs were all built with the "other" art and text colour, so none looks chosen until the
  // screen applies the chosen pair to one.
  board.chosenTabArt = uiSprite("pill_button_orange");
  board.otherTabArt = uiSprite("pill_button");
  board.chosenTabText = kDarkText;
  board.otherTabText = kTextColor;
  board.stateText = &label(body, "BoardState", {0, kStateY}, {560, 36}, "", kCaptionSize, kMutedText);

  for (int i = 0; i < kLeaderboardRows; ++i) {
    // Row 0 is the top one, and each next row lies 45 units lower: row 1 is at -9, row 2 at -54.
    SceneObject& row = widget(body, "Row" + std::to_string(i), {0, kFirstRowY - kRowPitch * static_cast<float>(i)},
                              kRowSize)
                           .sceneObject();
    LeaderboardScreen::Row r;
    r.root = &row;
    r.mark = &image(row, "", kMarkColor);
    r.mark->raycastTarget = false;
    r.rank = &label(row, "Rank", {-240, 0}, {70, 42}, "", kLabelSize - 6, kMutedText);
    r.date = &label(row, "Date", {-70, 0}, {260, 42}, "", kCaptionSize, kMutedText);
    r.score = &label(row, "Score", {110, 0}, {160, 42}, "", kLabelSize - 2, kTextColor, true);
    r.verified = &label(row, "Verified", {200, 0}, {36, 42}, "", kCaptionSize, kSky, true);
    // The captured index equals the row's place in board.rows, because the rows are pushed in loop
    // order; keep the two in step. The button, 42 wide around x 250, ends at 271, inside the row's
    // edge at 280.
    r.watch = &roundButton(row, "Watch" + std::to_string(i), {250, 0}, kWatchButton, "icon_play", [screenRef, i] {
                 if (screenRef) screenRef->OnWatchClick(i);
               }).sceneObject();
    board.rows.push_back(r);
  }
  // This text covers y -105 to -15, the same space as rows 1 to 3, so it can be read clearly only
  // while those rows show nothing.
  board.emptyText = &label(body, "Empty", {0, -60}, {520, 90}, "", kCaptionSize, kMutedText);
  board.window = &root;
  root.setActive(false);
}

}  // namespace

// The round button is made with an empty action because attach() supplies it: it ties the click to
// the component's OnClick. The caller gets the button back for further placing.
Button& leaderboardButton(SceneObject& parent, Vec2 offset, float size) {
  Button& b = roundButton(parent, "LeaderboardButton", offset, size, "icon_leaderboard", {});
  attach(b, &LeadaerboardButton::OnClick);
  return b;
}

// --- buildServices --------------------------------------------------------------------------

void buildServices(Scene& scene) {
  // The manager only receives the unit names here; VedioID is the one that takes the rewarded
  // unit.
  CAdMobManager& ads = scene.createObject("AdMobManager").addComponent<CAdMobManager>();
  ads.BannerID = kBannerUnit;
  ads.InterstitialID = kInterstitialUnit;
  ads.VedioID = kRewardedUnit;
  // The view comes before its two screens because both builders fill in its pointers and the close
  // button is bound to it.
  HouseAdView& view = scene.createObject("HouseAds").addComponent<HouseAdView>();
  buildBanner(scene, view);
  buildInterstitial(scene, view);

  // This object, "Leaderboard", carries the service with its platform ids; the screen's component
  // is on a separate object named "Leaderboards".
  Leaderboard& board = scene.createObject("Leaderboard").addComponent<Leaderboard>();
  board.googlePlayLeaderboardID = GPGSIds::leaderboard_rank;
  board.gameCenterLeaderboardID = kGameCenterLeaderboard;
  buildLeaderboardScreen(scene);

  scene.createObject("RateManager").addComponent<RateManager>().androidAppStoreUrl = RateManager::kStorePageUrl;
}

}  // namespace tamrix
