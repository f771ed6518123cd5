// The daily played through the game scene: the date's deal under the daily's own saved
// keys, the classic game behind it untouched, one ranked attempt a day (clock moved back or
// not), a game across midnight, the shared result, a damaged daily game set aside, a
// process killed during a daily, the result's rank on the local board, and the calendar's
// days with their practice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "board/grid.h"
#include "flow/daily_challenge.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "place_by_touch.h"
#include "platform/input/input.h"
#include "platform/services/announcer.h"
#include "platform/services/clipboard.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/settings/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rules/calendar_date.h"
#include "rules/rules_game.h"
#include "screens/daily_gui.h"
#include "screens/game_over_pop_up.h"
#include "services/leaderboard.h"
#include "support/game_scene.h"
#include "support/killed_child.h"
#include "support/scripted_boards.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using GS = TamrixGameManager::GameState;

// Midnight UTC plus 43200 seconds. Noon leaves room to move the clock by some hours without
// changing the date, and kJan3 has to name the same day.
constexpr double kJan3Noon = 1798934400.0 + 12 * 3600;  // 2027-01-03 12:00 UTC
constexpr const char* kJan3 = "2027-01-03";

// The saved values of the classic game that a daily must not touch. A key missing from this list
// is not covered by the comparison of the two snapshots.
const std::vector<std::string> kClassicKeys = {"LOAD_GAME_STATE", "LAST_GRID_STATE",  "LAST_SPAWNER_STATE",
                                               "LAST_SCORE",      "LAST_GAME_REPLAY", "LAST_GAME_COINS"};

std::string textOf(test::HeadlessEngine& h, const char* name) {
  SceneObject* o = h.findObject(name, true);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text : "<none>";
}

// A failed ASSERT inside one of these helpers returns from that helper alone. The test goes on and
// may then fail again in a later step.
class DailyGame : public test::GameSceneTest {
 protected:
  void begin(double at = kJan3Noon) {
    // The clock is set before the scene starts, so whatever start-up derives from the date already
    // sees the wanted day.
    h.clock().set(at);
    start();
  }
  void openDaily() {
    ASSERT_TRUE(test::click(h, "DailyButton"));
    // Gives the window time to open before its buttons are pressed.
    h.stepSeconds(0.3);
    ASSERT_TRUE(h.findObject("DailyGUI"));
  }
  void playDaily() {
    openDaily();
    ASSERT_TRUE(test::click(h, "DailyPlayButton"));
    h.stepSeconds(0.5);
    ASSERT_EQ(manager().gameState, GS::game);
    // Without this check, a button that started a classic game would go unnoticed by tests that
    // look at the score alone.
    ASSERT_TRUE(manager().playingDaily());
  }
  void placePieces(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(test::placeOnePiece(h)) << "move " << i;
      // Lets a refill glide in before the next piece is picked up.
      h.stepSeconds(0.5);
    }
  }
  // The game ends as a refill without a move ends it.
  void endGame() {
    manager().StartGameOverSequence();
    // The sequence runs over several frames. Four seconds bring it to its end, with the popup
    // shown and the result stored.
    h.stepSeconds(4);
    ASSERT_EQ(manager().gameState, GS::gameover);
  }
  void home() {
    ASSERT_TRUE(test::click(h, "PauseButton"));
    ASSERT_TRUE(test::click(h, "HomeButton"));
    h.step(2);
    ASSERT_TRUE(h.findObject("MainMenuGUI"));
  }
  std::map<std::string, std::string> classicSaved() {
    std::map<std::string, std::string> out;
    // Each key is read as text and as a number, with defaults that reveal its type: a stored 1
    // gives "<int>|1". A missing key gives "<absent>", so removing one also counts as a change.
    for (const std::string& k : kClassicKeys)
      out[k] = h.settings().has(k)
                   ? h.settings().get(k, std::string("<int>")) + "|" + std::to_string(h.settings().get(k, -7))
                   : "<absent>";
    return out;
  }
  bool childActive(const char* name) {
    SceneObject* o = h.findObject(name, true);
    // Looks at the object's own switch, so a hidden parent does not make a button count as off.
    return o && o->activeSelf();
  }
  // Leaving a result brings an interstitial once the best score passes the ads' gate.
  void closeInterstitial() {
    if (h.findObject("AdCloseButton")) {
      ASSERT_TRUE(test::click(h, "AdCloseButton"));
    }
  }
  // The game-over popup on screen, once the game over has shown it.
  GameOverPopUp& result() {
    SceneObject* o = h.findObject("GameOverPopUp");
    EXPECT_TRUE(o) << "the game-over popup is shown";
    // A reference has to be returned even when the popup is not shown, so the hidden one stands in
    // after the failed expectation. The test then reports the failure instead of crashing on a
    // null object.
    return *(o ? o : h.findObject("GameOverPopUp", true))->getComponent<GameOverPopUp>();
  }
};

TEST_F(DailyGame, DealsTheDatesPiecesUnderItsOwnKeys) {
  begin();
  EXPECT_EQ(textOf(h, "DailyStateText"), DailyButton::kNotPlayed);
  playDaily();
  const GameRecord& record = TetrimoSpawner::instance->record;
  EXPECT_EQ(record.mode(), (GameMode{GameMode::Kind::daily, kJan3}));
  EXPECT_EQ(record.game().seed(), dailySeed(kJan3));
  // A second game built from the same pieces and seed works out the offer without the scene, so
  // the comparison tests what the scene actually dealt.
  const RulesGame fresh(record.pieces(), dailySeed(kJan3));
  std::vector<std::string> dealt;
  // The rules game offers template indices, which are turned into names to compare with the pieces
  // on screen.
  for (const int t : fresh.offer()) dealt.push_back(record.pieces()->templates()[static_cast<std::size_t>(t)].name);
  EXPECT_EQ(offerNames(), dealt);
  // The browser test holds the same ten pieces for this date (tests/web/browser_test.mjs).
  const std::vector<std::string> deal = dailyDeal(*record.pieces(), kJan3, 10);
  // Written out because a change to the generator or to the template order would move both
  // computed sides together and go unnoticed.
  EXPECT_EQ(deal, (std::vector<std::string>{"Corner3BL", "Bar4V", "Corner3TR", "Corner3BL", "Bar2H", "Corner3BL",
                                            "L4Down", "Bar3V", "Corner3BL", "Bar3V"}));
  // The opening offer is the first three of the ten pieces in the deal.
  EXPECT_EQ(std::vector<std::string>(deal.begin(), deal.begin() + 3), dealt);
  EXPECT_NE(dailyDeal(*record.pieces(), "2027-01-04", 10), deal);
  EXPECT_TRUE(manager().playingRankedDaily());
  EXPECT_EQ(h.settings().get("DAILY_LOAD_GAME_STATE", 0), 1);
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 0) << "no classic game was begun";
  EXPECT_EQ(textOf(h, "DailyTag"), "Daily 2027-01-03");
  EXPECT_FALSE(childActive("TutorialButton")) << "no tutorial during a ranked daily";
  EXPECT_FALSE(childActive("RefreshButton")) << "no second start of the ranked attempt";
  placePieces(1);
  // The stored board already equals the live one after a single move, so the save does not wait
  // for the player to leave.
  EXPECT_EQ(h.settings().get("DAILY_GRID_STATE", std::string()),
            GameStateSerializer::SerializeGridState(*Grid::instance));
  home();
  // The score shown on the menu is compared with the stored one. The default of -1 makes a missing
  // key visible.
  EXPECT_EQ(textOf(h, "DailyStateText"), "In progress \u00B7 " + std::to_string(h.settings().get("DAILY_SCORE", -1)));
}

TEST_F(DailyGame, TheClassicGameSavedBehindItStaysByteIdenticalAndComesBack) {
  begin();
  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(0.5);
  placePieces(2);
  const std::string board = GameStateSerializer::SerializeGridState(*Grid::instance);
  home();
  const auto before = classicSaved();
  // Makes sure a classic game really was saved. Otherwise two snapshots of absent keys would be
  // equal and prove nothing.
  ASSERT_EQ(before.at("LOAD_GAME_STATE"), "<int>|1");

  playDaily();
  placePieces(2);
  endGame();
  // The replay runs as practice and saves too, so both kinds of daily game are covered before the
  // snapshots are compared.
  ASSERT_TRUE(test::click(h, "RestartButton"));  // again, as practice
  h.stepSeconds(0.5);
  ASSERT_TRUE(manager().playingDaily());
  placePieces(1);
  home();
  EXPECT_EQ(classicSaved(), before);

  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(0.5);
  EXPECT_FALSE(manager().playingDaily());
  // Equal stored text is not enough: the classic game must also load back from it.
  EXPECT_EQ(GameStateSerializer::SerializeGridState(*Grid::instance), board);
}

TEST_F(DailyGame, OneRankedAttemptADayThenPracticeEvenWithTheClockMovedBack) {
  begin();
  playDaily();
  placePieces(2);
  // Read before the game ends, so it is the score the ranked result should hold.
  const int score = ScoreHandler::instance->score;
  endGame();
  DailyRecord record = DailyChallenge::load();
  ASSERT_TRUE(record.resultOf(kJan3));
  EXPECT_EQ(record.resultOf(kJan3)->score, score);
  // A finished daily no longer counts as one to resume.
  EXPECT_EQ(h.settings().get("DAILY_LOAD_GAME_STATE", 0), 0);
  ASSERT_TRUE(test::click(h, "HomeButton"));  // the game-over popup's
  h.step(2);
  // The score is followed by the streak, here a single day.
  EXPECT_EQ(textOf(h, "DailyStateText"), std::to_string(score) + " \u00B7 1");
  EXPECT_TRUE(h.findObject("DailyFlame")->getComponent<Image>()->enabled());

  // Moved back a day, the clock shows 2027-01-02, which has no result of its own. It still gives
  // practice, because a day before the last ranked one can no longer be ranked.
  struct Step {
    double at;
    const char* label;
    bool ranked;
  } steps[] = {
      {kJan3Noon + 3600, DailyGUI::kPracticeLabel, false},            // later the same day
      {kJan3Noon - kSecondsPerDay, DailyGUI::kPracticeLabel, false},  // the clock moved back a day
      {kJan3Noon + kSecondsPerDay, DailyGUI::kPlayLabel, true},       // the next day
  };
  for (const Step& s : steps) {
    h.clock().set(s.at);
    openDaily();
    EXPECT_EQ(textOf(h, "DailyPlayButton").empty(), false);
    EXPECT_EQ(h.findObject("DailyPlayButton")->getComponentInChildren<Text>()->text, s.label) << utcDateOf(s.at);
    ASSERT_TRUE(test::click(h, "DailyPlayButton"));
    h.stepSeconds(0.5);
    EXPECT_EQ(manager().playingRankedDaily(), s.ranked) << utcDateOf(s.at);
    EXPECT_EQ(textOf(h, "DailyTag"), "Daily " + utcDateOf(s.at) + (s.ranked ? "" : DailyTag::kPracticeMark));
    EXPECT_EQ(childActive("TutorialButton"), !s.ranked);
    endGame();
    ASSERT_TRUE(test::click(h, "HomeButton"));
    h.step(2);
  }
  record = DailyChallenge::load();
  // Two ranked days, 3 and 4 January. The practice games, including the one on the 2nd, add no
  // day.
  EXPECT_EQ(record.days().size(), 2u);
  EXPECT_EQ(record.resultOf(kJan3)->score, score) << "practice never replaces the ranked score";
  // The two ranked days follow each other, so the streak is 2.
  EXPECT_EQ(record.currentStreak("2027-01-04"), 2);
}

// After a daily the result's badge holds the day's best (practice included), labelled as the
// day's, never the classic best; the line under it names the daily and marks practice. A
// classic game's result keeps the classic best.
TEST_F(DailyGame, TheGameOverShowsTheDaysBestNotTheClassicBest) {
  constexpr int kClassicBest = 5640;  // above every score here: no new best to celebrate
  // Stored before the scene starts, so the score keeper finds it as the best so far.
  h.settings().set("HIGHSCORE", kClassicBest);
  begin();
  struct Step {
    const char* name;
    int pieces;
    bool ranked;
  } steps[] = {
      {"the ranked attempt", 3, true},
      {"practice below it", 1, false},  // the day's best stays the ranked score
      {"practice above it", 6, false},  // the day's best is the practice's
  };
  // Follows the highest score of the three games. Taking the maximum keeps the expectation right
  // whichever game scores more.
  int dayBest = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.ranked) {
      playDaily();
    } else {
      ASSERT_TRUE(test::click(h, "RestartButton"));  // Play again: practice of the same date
      // The stored best of 5640 may bring up an ad on leaving the result, which would cover the
      // new game.
      closeInterstitial();
      h.stepSeconds(0.5);
    }
    ASSERT_EQ(manager().playingRankedDaily(), s.ranked);
    placePieces(s.pieces);
    const int score = ScoreHandler::instance->score;
    dayBest = std::max(dayBest, score);
    endGame();
    const GameOverPopUp& popup = result();
    EXPECT_EQ(popup.bestCaption->text, GameOverPopUp::kDayBestCaption);
    EXPECT_EQ(popup.highScoreText->text, std::to_string(dayBest));
    EXPECT_EQ(popup.scoreText->text, std::to_string(score));
    EXPECT_EQ(popup.dailyText->text, DailyTag::TagLine(kJan3, s.ranked)) << "offline: no world rank";
    // The spoken text must name the day's best as well, so a listener hears what the badge shows.
    EXPECT_EQ(Services::announcer().last(),
              "Game over. Score " + std::to_string(score) + ". Day's best " + std::to_string(dayBest));
    EXPECT_EQ(textOf(h, "DailyTag"), DailyTag::TagLine(kJan3, s.ranked)) << "the tag behind says the same";
    // Searches each text in the popup, so the classic best cannot turn up in a place the checks
    // above do not look at.
    for (Text* t : popup.sceneObject().getComponentsInChildren<Text>())
      EXPECT_EQ(t->text.find(std::to_string(kClassicBest)), std::string::npos) << t->sceneObject().name();
  }
  // The stored day keeps its best apart from its ranked score, and practice may raise it.
  EXPECT_EQ(DailyChallenge::load().resultOf(kJan3)->best, dayBest);

  ASSERT_TRUE(test::click(h, "HomeButton"));  // the game-over popup's
  closeInterstitial();
  h.step(2);
  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(0.5);
  ASSERT_FALSE(manager().playingDaily());
  placePieces(1);
  endGame();
  const GameOverPopUp& popup = result();
  EXPECT_EQ(popup.bestCaption->text, GameOverPopUp::kBestCaption);
  EXPECT_EQ(popup.highScoreText->text, std::to_string(kClassicBest));
  // The same popup has shown dailies before, so the line has to be cleared for a classic game.
  EXPECT_EQ(popup.dailyText->text, "");
}

// The day's world rank joins the daily's line when the shared board says it, which may be
// after the popup opened; another day's rank is not this day's.
TEST_F(DailyGame, TheGameOverShowsTheDaysWorldRankOnceTheServerSaysIt) {
  auto scripted = std::make_unique<test::ScriptedBoards>();
  // The reference is taken before ownership moves to the shared boards. It holds until they are
  // replaced at the end of the test.
  test::ScriptedBoards& boards = *scripted;
  setSharedBoards(std::move(scripted));
  // Yesterday's rank is known from the start, and the line must still show none for today.
  boards.dailyRanks["2027-01-02"] = 3;
  begin();
  playDaily();
  placePieces(2);
  endGame();
  EXPECT_EQ(result().dailyText->text, "Daily 2027-01-03");
  boards.dailyRanks[kJan3] = 17;  // the result was sent and ranked
  // A single step is enough, so the open popup has to keep looking for the rank instead of reading
  // it once.
  h.step();
  EXPECT_EQ(result().dailyText->text, "Daily 2027-01-03 \u00B7 world rank 17");
  ASSERT_TRUE(test::click(h, "RestartButton"));
  h.stepSeconds(0.5);
  placePieces(1);
  endGame();
  EXPECT_EQ(result().dailyText->text, "Daily 2027-01-03 \u00B7 practice \u00B7 world rank 17") << "the day's rank";
  // The boards are global, so the scripted ones would leak into later tests. From here on the
  // reference above is invalid.
  setSharedBoards(std::make_unique<OfflineBoards>());
}

TEST_F(DailyGame, AGameStartedBeforeMidnightCountsForTheDayItWasDealt) {
  begin(1798934400.0 + kSecondsPerDay - 10);  // 2027-01-03 23:59:50
  playDaily();
  // Moves the clock from the last ten seconds of 3 January to shortly after midnight while the
  // game is running.
  h.clock().advance(20);
  placePieces(1);
  endGame();
  const DailyRecord record = DailyChallenge::load();
  EXPECT_TRUE(record.resultOf(kJan3));
  EXPECT_FALSE(record.resultOf("2027-01-04"));
  // The late finish must not use up the new day's ranked attempt.
  EXPECT_TRUE(record.mayRank("2027-01-04"));
}

TEST_F(DailyGame, TheWindowCountsDownAndSharesTheResult) {
  setClipboard(std::make_unique<MemoryClipboard>());
  // 3661 seconds before midnight is 1 hour, 1 minute and 1 second, which puts a one in each part
  // of the countdown.
  begin(1798934400.0 + kSecondsPerDay - 3661);  // 22:58:59
  openDaily();
  EXPECT_EQ(textOf(h, "CountdownText"), "Next daily in 01:01:01");
  EXPECT_FALSE(h.findObject("DailyShareButton")) << "nothing to share yet";
  // 3661 - 61 = 3600, exactly one hour left, so the minutes and seconds have to roll down to zero
  // together.
  h.clock().advance(61);
  h.step();
  EXPECT_EQ(textOf(h, "CountdownText"), "Next daily in 01:00:00");
  ASSERT_TRUE(test::click(h, "DailyPlayButton"));
  h.stepSeconds(0.5);
  placePieces(3);
  const int score = ScoreHandler::instance->score;
  endGame();
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  openDaily();
  ASSERT_TRUE(test::click(h, "DailyShareButton"));
  const std::string text = Services::clipboard().text();
  EXPECT_EQ(text, DailyGUI::ShareText());
  // The first line holds the date, the score and a flame with the streak of 1.
  EXPECT_EQ(text.substr(0, text.find('\n')), "Tamrix daily 2027-01-03 \u00B7 " + std::to_string(score) +
                                                 " \u00B7 \U0001F525"
                                                 "1");
  EXPECT_NE(text.find('\n'), std::string::npos) << "the grid of the moves";
  EXPECT_EQ(textOf(h, "ShareNote"), DailyGUI::kCopiedNote);
}

TEST_F(DailyGame, TheResultShowsItsRankOnTheLocalBoard) {
  // Installed before the scene starts, so the game reports its scores to this service from the
  // beginning.
  LocalGamesService& games = installLocalGamesService();
  begin();
  EXPECT_EQ(textOf(h, "RankText"), "") << "no rank before a result";
  playDaily();
  placePieces(3);
  const int score = ScoreHandler::instance->score;
  // A later step reports score - 1, which should still be a real score above zero.
  ASSERT_GT(score, 1);
  endGame();  // reports the score, the first on the board
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  openDaily();
  const std::string board = Leaderboard::instance->leaderboardIdToUse;
  struct Step {
    std::vector<int> reported;  // more scores on the board
    const char* rank;
  } steps[] = {
      {{}, "Rank 1 on your board"},
      {{score + 1, score + 500}, "Rank 3 on your board"},
      {{score, score - 1}, "Rank 3 on your board"},  // level and lower scores do not push it down
  };
  // Reports add up from step to step. Two higher scores put the result third, and the level and
  // lower ones of the last step leave it there: the rank is one more than the number of strictly
  // higher scores.
  for (const Step& s : steps) {
    for (const int r : s.reported) games.reportScore(board, r, [](bool) {});
    h.stepSeconds(1.1);  // the window looks again each second
    EXPECT_EQ(textOf(h, "RankText"), s.rank) << s.reported.size();
    EXPECT_NE(textOf(h, "StateText").find("day's best"), std::string::npos) << "beside the day's best";
  }
}

TEST_F(DailyGame, TheResultShowsTheDaysWorldRankOnceTheServerSaysIt) {
  auto scripted = std::make_unique<test::ScriptedBoards>();
  test::ScriptedBoards& boards = *scripted;
  setSharedBoards(std::move(scripted));
  installLocalGamesService();
  begin();
  boards.dailyRanks["2027-01-02"] = 3;  // another day's rank is not today's
  playDaily();
  placePieces(3);
  endGame();
  ASSERT_TRUE(test::click(h, "HomeButton"));
  h.step(2);
  openDaily();
  // The local rank shows by itself while the world rank is still unknown, and yesterday's 3 is not
  // used for today.
  EXPECT_EQ(textOf(h, "RankText"), "Rank 1 on your board");
  boards.dailyRanks[kJan3] = 17;  // the result was sent and ranked
  // A little over the second that passes between two looks of the window.
  h.stepSeconds(1.1);
  EXPECT_EQ(textOf(h, "RankText"), "Rank 1 on your board \u00B7 world rank 17");
  setSharedBoards(std::make_unique<OfflineBoards>());
}

// The calendar of a month, cell by cell: each day's number, and under it its score, "today"
// or "-" for a day missed (nothing for a day to come); the first day sits under its weekday.
TEST_F(DailyGame, TheCalendarShowsTheMonthsDays) {
  struct Case {
    const char* name;
    double at;
    // Each entry is a date, the ranked score and the day's best. The calendar shows the ranked
    // score: "2027-01-01:500:640" puts 500 under the 1.
    const char* results;
    // 1 January 2027 is a Friday, cell 4, and 1 February 2028 a Tuesday, cell 1.
    int firstCell;  // Monday 0
    int days;
    // Days left out of this map are checked for their number but not for this line.
    std::map<int, std::string> details;  // day of the month -> the line under its number
  } cases[] = {
      {"early in a month",
       kJan3Noon,
       "2026-12-31:9:9,2027-01-01:500:640",
       4,
       31,
       {{1, "500"}, {2, "-"}, {3, "today"}, {4, ""}, {31, ""}}},
      {"today played",
       kJan3Noon + 28 * kSecondsPerDay,
       "2027-01-30:10:10,2027-01-31:70:90",
       4,
       31,
       {{1, "-"}, {29, "-"}, {30, "10"}, {31, "70"}}},
      {"a leap day",
       1835395200.0 + 12 * 3600,
       "2028-02-01:5:5,2028-02-28:7:7",
       1,
       29,  // 2028-02-29
       {{1, "5"}, {2, "-"}, {28, "7"}, {29, "today"}}},
      {"nothing played", 1835395200.0 + 12 * 3600 - 28 * kSecondsPerDay, "", 1, 29, {{1, "today"}, {2, ""}}},
  };
  // The first case also stores 2026-12-31, whose score of 9 must not appear under 31 January.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces what the previous case stored, and the scene is started again below to read it.
    h.settings().set(DailyChallenge::resultsPrefString, std::string(c.results));
    begin(c.at);
    openDaily();
    ASSERT_TRUE(test::click(h, "CalendarButton"));
    h.stepSeconds(0.3);
    DailyCalendarGUI& calendar = *DailyCalendarGUI::instance;
    ASSERT_TRUE(calendar.isOpen());
    for (int i = 0; i < static_cast<int>(calendar.cells.size()); ++i) {
      // With the first day in cell 4, cells 0 to 3 give zero or less and stay hidden, and 31
      // January falls in cell 34.
      const int day = i - c.firstCell + 1;
      const DailyCalendarGUI::Cell& cell = calendar.cells[static_cast<std::size_t>(i)];
      ASSERT_EQ(cell.object->activeSelf(), day >= 1 && day <= c.days) << "cell " << i;
      if (!cell.object->activeSelf()) continue;
      EXPECT_EQ(cell.dayText->text, std::to_string(day));
      if (const auto d = c.details.find(day); d != c.details.end()) {
        EXPECT_EQ(cell.detailText->text, d->second) << day;
      }
    }
    test::pressKey(h, KeyEscape);  // closes the calendar, back on the daily window
    h.stepSeconds(0.3);
    EXPECT_FALSE(calendar.isOpen());
    EXPECT_TRUE(DailyGUI::instance->isOpen());
  }
}

TEST_F(DailyGame, ADayOfTheCalendarPlaysItsDealAsPracticeAndLeavesTheRankedRecord) {
  h.settings().set(DailyChallenge::resultsPrefString, std::string("2027-01-01:500:640"));
  h.settings().set(DailyChallenge::rankedThroughPrefString, std::string("2027-01-01"));
  h.settings().set(DailyChallenge::bestStreakPrefString, 1);
  // Noon on 3 + 17 = 20 January, which leaves days before and after today within the same month.
  const double jan20 = kJan3Noon + 17 * kSecondsPerDay;
  begin(jan20);
  const DailyRecord before = DailyChallenge::load();
  // Joins the stored texts unparsed, so even a rewrite with the same meaning would show.
  const auto ranked = [&] {
    return h.settings().get(DailyChallenge::resultsPrefString, std::string()) + "|" +
           h.settings().get(DailyChallenge::rankedThroughPrefString, std::string()) + "|" +
           std::to_string(h.settings().get(DailyChallenge::bestStreakPrefString, 0));
  };
  const std::string stored = ranked();
  const auto openCalendar = [&] {
    openDaily();
    ASSERT_TRUE(test::click(h, "CalendarButton"));
    h.stepSeconds(0.3);
  };
  // The buttons are numbered by cell, so day d has number 4 + d - 1: the 20th is CalendarDay23.
  const int first = 4;  // 2027-01-01 was a Friday
  // Today and the days to come start nothing.
  for (const int day : {20, 21, 31}) {
    openCalendar();
    ASSERT_TRUE(test::click(h, "CalendarDay" + std::to_string(first + day - 1)));
    h.stepSeconds(0.5);
    EXPECT_EQ(manager().gameState, GS::menu) << day;
    EXPECT_TRUE(DailyCalendarGUI::instance->isOpen()) << day;
    test::pressKey(h, KeyEscape);
    // The first press closes the calendar and this one the daily window, so the next round starts
    // from the menu again.
    test::pressKey(h, KeyEscape);
    h.stepSeconds(0.3);
  }
  struct Step {
    int day;
    const char* date;
  } steps[] = {{1, "2027-01-01"}, {7, "2027-01-07"}};  // played, missed
  // The two days lie 19 and 13 days back, within the practice range. One has a ranked result and
  // the other none.
  for (const Step& s : steps) {
    openCalendar();
    ASSERT_TRUE(test::click(h, "CalendarDay" + std::to_string(first + s.day - 1)));
    h.stepSeconds(0.5);
    ASSERT_EQ(manager().gameState, GS::game) << s.date;
    EXPECT_FALSE(manager().playingRankedDaily());
    // The deal must come from the chosen day, not from today.
    EXPECT_EQ(TetrimoSpawner::instance->record.game().seed(), dailySeed(s.date));
    EXPECT_EQ(textOf(h, "DailyTag"), std::string("Daily ") + s.date + DailyTag::kPracticeMark);
    placePieces(2);
    endGame();
    EXPECT_EQ(ranked(), stored) << "practice never counts for the streak or the ranked result";
    ASSERT_TRUE(test::click(h, "HomeButton"));
    h.step(2);
  }
  const DailyRecord after = DailyChallenge::load();
  EXPECT_EQ(after.days(), before.days());
  // Today may still be ranked although two daily games were finished in the meantime.
  EXPECT_TRUE(after.mayRank(utcDateOf(jan20))) << "today's ranked attempt still waits";
}

TEST_F(DailyGame, TheCalendarNeverThrowsAwayARankedAttemptInProgress) {
  begin();
  playDaily();
  placePieces(1);
  // The board after one move, kept to show that the refused practice leaves the saved game as it
  // was.
  const std::string board = h.settings().get("DAILY_GRID_STATE", std::string());
  home();
  openDaily();
  ASSERT_TRUE(test::click(h, "CalendarButton"));
  h.stepSeconds(0.3);
  ASSERT_TRUE(test::click(h, "CalendarDay4"));  // 2027-01-01
  h.stepSeconds(0.5);
  EXPECT_EQ(manager().gameState, GS::menu);
  EXPECT_EQ(textOf(h, "CalendarNote"), DailyCalendarGUI::kRankedWaitsNote);
  // The daily has one set of keys for its saved game, so starting practice here would have
  // overwritten this board.
  EXPECT_EQ(h.settings().get("DAILY_GRID_STATE", std::string()), board);
  EXPECT_TRUE(DailyChallenge::savedGameRanked());
}

TEST(DailyCalendar, PracticeIsOfferedForTheThirtyDaysBeforeToday) {
  for (const char* today : {"2027-01-31", "2027-03-31", "2024-02-29"}) {
    for (const CalendarDay& d : dailyCalendar(DailyRecord{}, today)) {
      // Day numbers make the distance independent of month lengths and leap days. Today is 0 back
      // and gets no practice, and neither does a day further back than kPracticeDays.
      const std::int64_t back = dayNumber(today) - dayNumber(d.date);
      EXPECT_EQ(d.practice, back >= 1 && back <= kPracticeDays) << today << " " << d.date;
    }
  }
}

TEST_F(DailyGame, HurriedPressesStartOneGame) {
  begin();
  // Daily pressed twice while its window opens, then play pressed twice in one frame.
  ASSERT_TRUE(test::click(h, "DailyButton"));
  ASSERT_TRUE(test::click(h, "DailyButton"));
  h.stepSeconds(0.3);
  // Counted once the window is open, so the difference below comes from the two play presses.
  const int games = ScoreHandler::instance->numberOfGames;
  DailyGUI::instance->OnPlayButtonClick();
  // The handler is called directly and no frame runs between the calls, so the second press
  // arrives before the window has had a step in which to close.
  DailyGUI::instance->OnPlayButtonClick();
  h.stepSeconds(0.5);
  EXPECT_EQ(ScoreHandler::instance->numberOfGames, games + 1);
  EXPECT_TRUE(manager().playingRankedDaily());
  EXPECT_FALSE(h.findObject("DailyGUI"));
}

TEST_F(DailyGame, ADamagedDailyGameIsSetAsideAndNothingElseIsLost) {
  h.settings().set("LOAD_GAME_STATE", 1);
  // Not a real board, just a marker that shows whether anything rewrites the classic game.
  h.settings().set("LAST_GRID_STATE", "keep me");
  h.settings().set("DAILY_LOAD_GAME_STATE", 1);
  h.settings().set("DAILY_PLAYING", 1);
  h.settings().set("DAILY_GAME_DATE", kJan3);
  h.settings().set("DAILY_GRID_STATE", "1,Nothing;;");
  // One readable day followed by one that is not, so keeping the good part can be told apart from
  // dropping the whole text.
  h.settings().set("DAILY_RESULTS", "2027-01-02:40:40,rubbish");
  begin();
  h.step(2);
  // Exactly one message after several frames: the damaged game is set aside once and not found
  // again on each step.
  EXPECT_EQ(test::HeadlessEngine::loggedCount(
                "daily: the saved daily game is damaged (malformed board string); set aside under "
                "DAILY_SET_ASIDE"),
            1);
  EXPECT_NE(h.settings().get("DAILY_SET_ASIDE", std::string()).find("1,Nothing;;"), std::string::npos);
  // The default is 1, so the key must really hold 0. A key that was merely missing would fail.
  EXPECT_EQ(h.settings().get("DAILY_LOAD_GAME_STATE", 1), 0);
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 1);
  EXPECT_EQ(h.settings().get("LAST_GRID_STATE", std::string()), "keep me");
  // The damaged results: the day that reads is kept, the text set aside once.
  openDaily();
  // The second opening shows that the results, once set aside, are not reported as damaged again.
  openDaily();
  EXPECT_EQ(test::HeadlessEngine::loggedCount(
                "daily: the stored daily results are damaged; set aside under DAILY_RESULTS_SET_ASIDE"),
            1);
  EXPECT_EQ(h.settings().get("DAILY_RESULTS_SET_ASIDE", std::string()), "2027-01-02:40:40,rubbish");
  EXPECT_TRUE(DailyChallenge::load().resultOf("2027-01-02"));
}

// Board, spawner, score and date as one text without line breaks, since the child sends it to its
// parent as a single line.
std::string position() {
  return GameStateSerializer::SerializeGridState(*Grid::instance) + "|" +
         GameStateSerializer::SerializeSpawnerState(*TetrimoSpawner::instance) + "|" +
         std::to_string(ScoreHandler::instance->score) + "|" + TetrimoSpawner::instance->record.mode().date;
}

// The child starts today's daily, plays one move, waits until it is on disk, reports its
// position and waits to be killed.
[[noreturn]] void playOneDailyMoveAndWait(const std::string& dir, int out) {
  // Stays "fail" unless each step below succeeds, so the parent can tell an unplayed move from a
  // child that died early.
  std::string report = "fail";
  {
    test::HeadlessEngine h({.dataDir = dir});
    h.clock().set(kJan3Noon);
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.step();
    if (test::click(h, "DailyButton")) {
      h.stepSeconds(0.3);
      if (test::click(h, "DailyPlayButton")) {
        h.stepSeconds(0.5);
        if (test::placeOnePiece(h)) {
          const std::string board = GameStateSerializer::SerializeGridState(*Grid::instance);
          // The quoted board text has to appear in the settings file before the position is
          // reported. The parent therefore never kills the child ahead of the save that it is
          // about to test.
          if (test::waitForFileText(dir + "/settings.json", "\"" + board + "\"", 10)) report = position();
        }
      }
    }
    report += "\n";
    // On a failed write the process leaves at once without running destructors, and the parent
    // finds an empty report.
    if (write(out, report.data(), report.size()) < 0) _exit(3);
    // The loop never ends, so the engine is not shut down and cannot save on its way out. A signal
    // that merely interrupts pause() leads back into it.
    for (;;) pause();
  }
}

TEST(DailyKilled, AProcessKilledDuringADailyResumesIt) {
  // Comes ahead of forkChild, which passes on the data folder that arrives here as the first
  // argument.
  test::childEntry([](int fd, const std::vector<std::string>& args) { playOneDailyMoveAndWait(args.at(0), fd); });
  test::TempDir dir;
  const test::ForkedChild child = test::forkChild({dir.path()});
  ASSERT_GE(child.pid, 0);
  const std::string report = test::readReportLine(child.reportFd, 120);
  // The child has to be gone before a new engine opens the same folder below, or two processes
  // would share its files.
  EXPECT_TRUE(test::killChild(child.pid));
  ASSERT_FALSE(report.empty()) << "the child wrote no report";
  ASSERT_NE(report, "fail") << "the child could not play its move or never saw it on disk";

  test::HeadlessEngine h({.dataDir = dir.path()});
  // A minute later on the same day, so the game resumed is still today's ranked attempt.
  h.clock().set(kJan3Noon + 60);
  // Static, so a value left by an earlier test in this process would otherwise carry over into
  // this start.
  TamrixGameManager::firstStart = false;
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.step();
  EXPECT_EQ(TamrixGameManager::instance->gameState, GS::game);
  EXPECT_TRUE(TamrixGameManager::instance->playingRankedDaily());
  // The whole position is compared with what the killed process reported, so a lost move, offer or
  // score would show.
  EXPECT_EQ(position(), report);
  EXPECT_TRUE(TetrimoSpawner::instance->record.ranked()) << "its log led to its board";
  EXPECT_EQ(h.settings().get("LOAD_GAME_STATE", 0), 0) << "no classic game was begun";
}

}  // namespace
}  // namespace tamrix
