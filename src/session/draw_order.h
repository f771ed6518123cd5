#pragma once
// DrawOrder: every sorting order the game draws with, in one table, back to front. The
// world's sprites and the camera canvases (the in-game display, the clear's points) share
// one order; overlay canvases draw after the whole world, in an order of their own. A new
// layer gets its row here, between the rows it must draw between.

namespace tamrix {

struct DrawOrder {
  // --- the game's world: sprites and camera canvases -------------------------------------
  static constexpr int kBoardBackdrop = -10;  // the board's empty slots
  static constexpr int kSpawnPad = 0;         // under the offered pieces
  // The in-game display while the tutorial shows: lowered under the tutorial's shadow.
  static constexpr int kInGameUnderTutorial = 0;
  static constexpr int kBoardBlock = 2;          // a filled cell
  static constexpr int kClearedBlockRaise = 10;  // a cleared cell's flung copy: 12, over the board
  static constexpr int kTutorialShadow = 20;     // dims the board but for a step's cells
  static constexpr int kBoardGlow = 21;          // a cell a tutorial step lights, over the shadow
  static constexpr int kBoardDropShadow = 22;    // where the held piece would land, over the shadow
  static constexpr int kJili = 23;
  static constexpr int kPieceSquare = 30;  // a piece's squares; its blocked mark one above
  static constexpr int kTutorialHand = 60;
  static constexpr int kClearFeedback = 99;  // a clear's rising points, under the display's popup
  static constexpr int kInGame = 100;        // the in-game display, over the pieces

  // --- overlay canvases, over the whole world --------------------------------------------
  static constexpr int kTutorialCanvas = 15;  // the tutorial's hint and Skip, under every screen
  static constexpr int kMainMenu = 20;
  static constexpr int kGameOverPopUp = 25;
  static constexpr int kGameOverGUI = 26;
  static constexpr int kOneMoreChance = 27;
  static constexpr int kShop = 28;
  static constexpr int kPause = 30;
  static constexpr int kTutorialGUI = 35;
  static constexpr int kDailyWindow = 38;  // over the menu, under the settings window
  static constexpr int kCalendar = 39;     // over the daily window
  static constexpr int kSettings = 40;
  static constexpr int kAccessibility = 41;  // over the settings window it opens from
  static constexpr int kLeaderboard = 50;    // over the menus
  static constexpr int kQuestion = 60;       // over every screen it may be asked over
  static constexpr int kAdBanner = 90;       // the ads over everything of the game
  static constexpr int kInterstitial = 100;
  static constexpr int kReplayCaption = 900;  // what is playing, over everything

  // --- the shop's carousel, under its own camera -----------------------------------------
  static constexpr int kShopItem = 0;
  static constexpr int kShopItemEnlarged = 1;  // the chosen item overlaps its neighbours
  static constexpr int kShopLock = 5;          // over an enlarged item
};

}  // namespace tamrix
