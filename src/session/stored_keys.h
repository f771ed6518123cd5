#pragma once
// StoredKeys: every key the game keeps in the settings store, in one table, with its type and
// what a missing key reads as. Classes that name a key in a field of their own (ScoreHandler's
// `highScorePrefsName`, ShopHandler's `boughtItemsPrefsName`, ...) fill that field from here.
// A new stored value gets its row here first. The engine's own keys (the window's place and
// size) stay in the backend, which knows nothing of the game.

namespace tamrix {

struct StoredKeys {
  // --- scores and counters ------------------------------------------------ type, missing
  static constexpr const char* kHighScore = "HIGHSCORE";          // int, 0
  static constexpr const char* kLifetimeScore = "LIFETIMESCORE";  // int, 0
  static constexpr const char* kSpecialPoints = "SPECIALPOINTS";  // int, 0 (the coins)
  static constexpr const char* kNumberOfGames = "NUMBEROFGAMES";  // int, 0
  static constexpr const char* kScoreBest = "scoreBest";          // int, 0 (reported to the leaderboard)

  // --- the classic saved game ---------------------------------------------
  static constexpr const char* kLoadGameState = "LOAD_GAME_STATE";        // int, 0 (1: resume)
  static constexpr const char* kLastGridState = "LAST_GRID_STATE";        // string, "0"
  static constexpr const char* kLastSpawnerState = "LAST_SPAWNER_STATE";  // string, "null"
  static constexpr const char* kLastScore = "LAST_SCORE";                 // int, 0
  static constexpr const char* kLastGameReplay = "LAST_GAME_REPLAY";      // string, empty
  static constexpr const char* kLastGameCoins = "LAST_GAME_COINS";        // int, absent in older saves

  // --- the daily: its saved game, then its record --------------------------
  static constexpr const char* kDailyLoadGameState = "DAILY_LOAD_GAME_STATE";  // as the classic ones
  static constexpr const char* kDailyGridState = "DAILY_GRID_STATE";
  static constexpr const char* kDailySpawnerState = "DAILY_SPAWNER_STATE";
  static constexpr const char* kDailyScore = "DAILY_SCORE";
  static constexpr const char* kDailyGameReplay = "DAILY_GAME_REPLAY";
  static constexpr const char* kDailyGameCoins = "DAILY_GAME_COINS";
  static constexpr const char* kDailySetAside = "DAILY_SET_ASIDE";      // string: a stale daily's save
  static constexpr const char* kDailyPlaying = "DAILY_PLAYING";         // int, 0 (1: the next start resumes the daily)
  static constexpr const char* kDailyGameDate = "DAILY_GAME_DATE";      // string, empty
  static constexpr const char* kDailyGameRanked = "DAILY_GAME_RANKED";  // int, 0
  static constexpr const char* kDailyResults = "DAILY_RESULTS";         // string, empty
  static constexpr const char* kDailyResultsSetAside = "DAILY_RESULTS_SET_ASIDE";  // string: damaged results
  static constexpr const char* kDailyRankedThrough = "DAILY_RANKED_THROUGH";       // string, empty
  static constexpr const char* kDailyBestStreak = "DAILY_BEST_STREAK";             // int, 0
  static constexpr const char* kDailyEarlierRun = "DAILY_EARLIER_RUN";             // int, 0
  static constexpr const char* kDailyResultReplay = "DAILY_RESULT_REPLAY";         // string, empty

  // --- the shop -------------------------------------------------------------
  static constexpr const char* kBoughtItems = "BOUGHTITEMS";      // string, empty ("A,B," in order bought)
  static constexpr const char* kShopItemToUse = "SHOPITEMTOUSE";  // string, the first item's name

  // --- the tutorial -----------------------------------------------------------
  static constexpr const char* kTutorialCompleted = "TUTORIALCOMPLETED";  // int, written only
  static constexpr const char* kTutorialShown = "TUTORIALSHOWN";          // int, 0
  static constexpr const char* kTutorialHintDone = "TUTORIALHINTDONE";    // int, 0

  // --- advertisements and rating ----------------------------------------------
  static constexpr const char* kAdsEnabled = "RIRUVERA_ADS_ENABLED";  // int, 1
  // An ad action's last time is stored under its name followed by this ("show_ad_time"),
  // a decimal text; absent until the first request.
  static constexpr const char* kActionTimeSuffix = "_time";
  static constexpr const char* kIsRated = "isRated";  // int, 0 (read only)

  // --- the player's options ---------------------------------------------------
  static constexpr const char* kVibration = "VIBRATION";         // int, 1
  static constexpr const char* kTextSize = "TEXT_SIZE";          // int, 100 (100, 125 or 150)
  static constexpr const char* kReduceMotion = "REDUCE_MOTION";  // int, 0
  static constexpr const char* kMusicOn = "MUSIC_ON";            // int, 1
  static constexpr const char* kEffectsOn = "EFFECTS_ON";        // int, 1
  static constexpr const char* kTapToPlace = "TAP_TO_PLACE";     // int, 0
  static constexpr const char* kLeftHanded = "LEFT_HANDED";      // int, 0
  static constexpr const char* kBoardColours = "BOARD_COLOURS";  // int, 0

  // --- the shared leaderboard's client ------------------------------------------
  static constexpr const char* kLeaderboardServer = "LEADERBOARD_SERVER";  // string: the server's URL
  static constexpr const char* kLeaderboardToken = "LEADERBOARD_TOKEN";    // string: never logged
  static constexpr const char* kLeaderboardPlayer = "LEADERBOARD_PLAYER";  // string
  static constexpr const char* kLeaderboardName = "LEADERBOARD_NAME";      // string
  // int: the UTC day (days since the epoch) the browser page's origin answered without a server
  static constexpr const char* kLeaderboardOriginChecked = "LEADERBOARD_ORIGIN_CHECKED";
};

}  // namespace tamrix
