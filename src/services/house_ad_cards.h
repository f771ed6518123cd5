#pragma once
// The house ads' content: the game's own cards, shown in turn by the banner and the
// interstitial. The art is the game's generated screen art (assets/ui).
namespace tamrix {

struct HouseAdCard {
  const char* title;
  const char* body;        // the interstitial's text, one line per '\n'
  const char* bannerLine;  // the banner's one short line under the title
  const char* art;         // a sprite of assets/ui
};

inline constexpr HouseAdCard kHouseAdCards[] = {
    {"New block skins", "Unlock them in the shop\nwith coins from cleared lines.", "Unlock them with your coins",
     "icon_shop"},
    {"Learn the moves", "Tap the ? button in a game\nfor a short tutorial.", "Tap ? in a game for the tutorial",
     "icon_tutorial"},
    {"Clear lines together", "Two lines at once score 30,\nthree lines score 50.", "Two lines at once score 30",
     "best_star"},
};

}  // namespace tamrix
