// The leaderboard window's tabs (touch, keys, pad), the shared boards' states (no server,
// loading, offline with the results waiting, ready with the player's own rank and
// neighbours) and watching a shared entry's game. The shared boards come from a scripted
// provider that answers when the test says, as a server would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/services/local_games_service.h"
#include "platform/services/services.h"
#include "platform/services/shared_boards.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rules/calendar_date.h"
#include "scene_builders/game_scene.h"
#include "services/leaderboard_screen.h"
#include "support/headless_engine.h"
#include "support/scripted_boards.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

using Tab = LeaderboardScreen::Tab;
using State = SharedBoard::State;
using test::ScriptedBoards;

// Derives the ids from the rank, so a test can name them without storing them: rank 1 gets player
// 101 and run 1001, the key under which the replay test files its game. Fields not set here, such
// as verified, keep their defaults.
SharedEntry entry(int rank, std::string name, std::int64_t score, bool isPlayer = false) {
  SharedEntry e;
  e.rank = rank;
  e.name = std::move(name);
  e.score = score;
  e.player = static_cast<std::uint64_t>(100 + rank);
  e.run = static_cast<std::uint64_t>(1000 + rank);
  e.isPlayer = isPlayer;
  return e;
}

// Opens the leaderboard window on the local board, with the scripted provider already in place. A
// test then presses a tab, answers the question through boards, and steps once so the window shows
// the answer.
class LeaderboardTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // provider belongs to setSharedBoards from then on, and boards only looks at it.
    auto scripted = std::make_unique<ScriptedBoards>();
    boards = scripted.get();
    setSharedBoards(std::move(scripted));
    installLocalGamesService();
    // Set before the scene loads, so the window asks for a known day. The value falls at 08:00
    // UTC, far from midnight, so the seconds a test steps through cannot change the date.
    h.clock().set(1'800'000'000.0);
    registerGameScenes(h.engine().scenes());
    h.loadScene(kGameSceneName);
    h.stepSeconds(1);
    ASSERT_TRUE(test::click(h, "LeaderboardButton"));
    h.step();
    screen = h.find<LeaderboardScreen>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(h.findObject("LeaderboardWindow"), nullptr);
  }
  // The provider is shared by the whole process, so the scripted one is replaced here and does not
  // carry over to the next test. After this, boards must not be used.
  void TearDown() override { setSharedBoards(std::make_unique<OfflineBoards>()); }

  // A missing object and one without a Text both give "<hidden>", which keeps them apart from a
  // text that is shown but empty.
  std::string text(const std::string& object) {
    SceneObject* o = h.findObject(object);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : std::string("<hidden>");
  }
  // Finds a part by its object name among the Texts below the row. A row that is absent and a row
  // lacking that part give the same "<hidden>", so a test of a missing mark should also know that
  // the row is there.
  std::string rowText(int row, const char* part) {
    SceneObject* r = h.findObject("Row" + std::to_string(row));
    if (!r) return "<hidden>";
    for (Text* t : r->getComponentsInChildren<Text>(false))
      if (t->sceneObject().name() == part) return t->text;
    return "<hidden>";
  }
  // The highlight is the row's own Image being enabled. A row that is not shown counts as
  // unmarked.
  bool rowMarked(int row) {
    SceneObject* r = h.findObject("Row" + std::to_string(row));
    return r && r->getComponent<Image>()->enabled();
  }
  // Counts up from Row0 and stops at the first name not found, so the rows must be numbered
  // without holes. The line that stands for a gap in the ranks is a row too and is counted.
  int rowsShown() {
    int n = 0;
    while (h.findObject("Row" + std::to_string(n))) ++n;
    return n;
  }

  // Declared first, so it is destroyed last. The two pointers below own nothing: the screen
  // belongs to the loaded scene.
  test::HeadlessEngine h;
  ScriptedBoards* boards = nullptr;
  LeaderboardScreen* screen = nullptr;
};

// --- tabs -------------------------------------------------------------------------------------

enum class Way { Touch, Keys, Pad };

// Runs the same tab test once for each input way. Only choose() differs between them, so the
// expectations hold for touch, keys and pad alike.
class TabsBy : public LeaderboardTabs, public ::testing::WithParamInterface<Way> {
 protected:
  // Touch presses the tab directly, while keys and pad must first bring the focus to it. The
  // ASSERTs leave only this helper, so the caller's own checks still run after a failure.
  void choose(const std::string& tab) {
    if (GetParam() == Way::Touch) {
      ASSERT_TRUE(test::click(h, tab));
      return;
    }
    // The focus ring goes along the window's buttons in reading order; the tab is pressed
    // where it stops.
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    // The bound of 20 presses ends the loop if the ring never gets to the tab, and the check after
    // it reports that. A tab that already has the focus needs no press, and focused() is tested
    // first because it can be null.
    for (int i = 0; i < 20 && !(es->focused() && es->focused()->sceneObject().name() == tab); ++i) {
      if (GetParam() == Way::Keys)
        test::pressKey(h, KeyTab);
      else
        pad(PadButton::Y);
    }
    ASSERT_TRUE(es->focused() && es->focused()->sceneObject().name() == tab) << "the ring never reached " << tab;
    if (GetParam() == Way::Keys)
      test::pressKey(h, KeyReturn);
    else
      pad(PadButton::A);
  }
  // Queues the press and steps once, since the engine reads its input queue during a step.
  void pad(PadButton b) {
    h.engine().input().push({InputEvent::Kind::PadDown, static_cast<int>(b), {}});
    h.step();
  }
  // Gives the sprite's address for comparison only: two tabs look alike when they share one sprite
  // object.
  const Sprite* tabArt(const std::string& tab) { return h.findObject(tab)->getComponent<Image>()->sprite.get(); }
};

TEST_P(TabsBy, EachTabIsChosenAndAsksForItsBoard) {
  EXPECT_EQ(screen->shownTab(), Tab::Mine);  // the local board opens first
  const std::string today = utcDateOf(1'800'000'000.0);

  choose("TabToday");
  EXPECT_EQ(screen->shownTab(), Tab::Today);
  // An ASSERT, not an EXPECT, because the next lines index into the list and must not run on an
  // empty one.
  ASSERT_EQ(boards->asked.size(), 1u);
  EXPECT_EQ(boards->asked[0].kind, SharedBoardKind::Daily);
  EXPECT_EQ(boards->asked[0].date, today);
  EXPECT_NE(tabArt("TabToday"), tabArt("TabMine")) << "the chosen tab stands out";

  choose("TabAllTime");
  EXPECT_EQ(screen->shownTab(), Tab::AllTime);
  ASSERT_EQ(boards->asked.size(), 2u);
  EXPECT_EQ(boards->asked[1].kind, SharedBoardKind::AllTime);
  // With All Time chosen, Today and Mine are both unchosen, so they share a sprite. This also
  // shows that Today lost its highlight.
  EXPECT_EQ(tabArt("TabToday"), tabArt("TabMine"));

  choose("TabMine");
  EXPECT_EQ(screen->shownTab(), Tab::Mine);
  // Still two: going back to the local tab added no question to those of Today and All Time.
  EXPECT_EQ(boards->asked.size(), 2u) << "the local board needs no server";
  EXPECT_EQ(text("BoardState"), "<hidden>");
}

// The names are spelled out because a test name suffix may hold only letters, digits and
// underscores, and an enum class value has no readable text of its own.
INSTANTIATE_TEST_SUITE_P(Ways, TabsBy, ::testing::Values(Way::Touch, Way::Keys, Way::Pad), [](const auto& p) {
  return std::string(p.param == Way::Touch ? "Touch" : p.param == Way::Keys ? "Keys" : "Pad");
});

// --- states -----------------------------------------------------------------------------------

TEST_F(LeaderboardTabs, WithoutAServerTheSharedTabsSaySoAndAskNothing) {
  // Can be switched off after the window has opened, because the local tab is shown first and has
  // asked the provider nothing yet.
  boards->server = false;
  for (const char* tab : {"TabToday", "TabAllTime"}) {
    ASSERT_TRUE(test::click(h, tab));
    EXPECT_EQ(text("BoardState"), LeaderboardScreen::kNeedsServerLine);
    EXPECT_EQ(rowsShown(), 0);
    // The "no server" line stands alone: the notice for an empty board would wrongly say that the
    // board had been read.
    EXPECT_EQ(h.findObject("Empty"), nullptr);
  }
  EXPECT_TRUE(boards->asked.empty());
}

TEST_F(LeaderboardTabs, LoadingThenOfflineWithTheResultsWaiting) {
  boards->pending = 2;
  ASSERT_TRUE(test::click(h, "TabAllTime"));
  EXPECT_EQ(text("BoardState"), LeaderboardScreen::kLoadingLine);
  EXPECT_EQ(rowsShown(), 0);

  SharedBoard offline;
  offline.state = State::Offline;
  boards->answer(offline);
  h.step();
  EXPECT_EQ(text("BoardState"), "offline, will send 2 results later");
  // The line follows the queue while the window is open, without a new answer from the server. One
  // result also switches the wording to the singular.
  boards->pending = 1;  // one went while the window stays open
  h.step();
  EXPECT_EQ(text("BoardState"), "offline, will send 1 result later");
  EXPECT_EQ(rowsShown(), 0);
}

// An offline tab asks again now and then; a result leaving the queue (the server took it)
// has the board read again, and the new board replaces the offline line.
TEST_F(LeaderboardTabs, ASharedTabFollowsTheServerGoingAndComingBack) {
  boards->pending = 1;
  ASSERT_TRUE(test::click(h, "TabAllTime"));
  SharedBoard offline;
  offline.state = State::Offline;
  boards->answer(offline);
  h.step();
  EXPECT_EQ(boards->asked.size(), 1u);
  // The extra tenth of a second carries the steps past the retry interval, so rounding in the
  // frame times cannot leave the retry just short.
  h.stepSeconds(LeaderboardScreen::kOfflineRetrySeconds + 0.1);
  ASSERT_EQ(boards->asked.size(), 2u) << "asked again";
  EXPECT_EQ(text("BoardState"), "offline, will send 1 result later") << "kept until the answer";
  // Two full intervals pass with the second question open. A retry timer that ignored the open
  // question would have asked again by now.
  h.stepSeconds(LeaderboardScreen::kOfflineRetrySeconds * 2);
  EXPECT_EQ(boards->asked.size(), 2u) << "not again while an answer is awaited";
  boards->answer(offline);
  h.step();

  // The count falling from 1 to 0 is what triggers the third question. Only one step passes, far
  // less than the retry interval, so the timer cannot be the cause.
  boards->pending = 0;
  h.step();
  ASSERT_EQ(boards->asked.size(), 3u) << "the result went: the board holds it now";
  EXPECT_EQ(boards->asked[2].kind, SharedBoardKind::AllTime);
  SharedBoard back;
  back.state = State::Ready;
  back.players = 1;
  // The around list stays empty, so the player's rank in the line below has to come from the entry
  // marked as theirs in the top list.
  back.top = {entry(1, "Ann", 700, true)};
  boards->answer(back);
  h.step();
  EXPECT_EQ(text("BoardState"), "You: rank 1 of 1");
  EXPECT_EQ(rowText(0, "Score"), "700");
  h.stepSeconds(LeaderboardScreen::kOfflineRetrySeconds * 2);
  EXPECT_EQ(boards->asked.size(), 3u) << "a board that answered is not asked again by itself";
}

TEST_F(LeaderboardTabs, ReadyShowsRanksNamesScoresMarksAndTheOwnRank) {
  ASSERT_TRUE(test::click(h, "TabToday"));
  SharedBoard b;
  b.state = State::Ready;
  b.players = 3;
  b.top = {entry(1, "Bea", 900), entry(2, "Ann", 700, true), entry(3, "A name longer than fourteen", 500)};
  // Only the third entry is changed. The others keep the default, which the check mark expected in
  // row 0 shows to be verified.
  b.top[2].verified = false;
  // The player is in both lists, as rank 2 of the top and as their own neighbour. Three rows are
  // expected, not four, so the entry must be merged.
  b.around = {b.top[1]};
  boards->answer(b);
  h.step();
  EXPECT_EQ(rowsShown(), 3);
  EXPECT_EQ(rowText(0, "Rank"), "1");
  EXPECT_EQ(rowText(0, "Date"), "Bea");
  EXPECT_EQ(rowText(0, "Score"), "900");
  // Names are held to fourteen characters with the ellipsis included: "A name longer" is thirteen,
  // and the ellipsis is the fourteenth.
  EXPECT_EQ(rowText(2, "Date"), "A name longer\u2026");
  EXPECT_EQ(rowText(0, "Verified"), "\u2713");
  EXPECT_EQ(rowText(2, "Verified"), "<hidden>");
  EXPECT_FALSE(rowMarked(0));
  EXPECT_TRUE(rowMarked(1));
  EXPECT_EQ(text("BoardState"), "You: rank 2 of 3");
  EXPECT_EQ(h.findObject("Empty"), nullptr);
}

// Covers how the two lists share the nine rows. Five neighbours and one gap line take six, which
// leaves three for the top, though twenty top entries were sent.
TEST_F(LeaderboardTabs, APlayerBelowTheTopSeesTheTopThenAGapThenTheirNeighbours) {
  ASSERT_TRUE(test::click(h, "TabAllTime"));
  SharedBoard b;
  b.state = State::Ready;
  b.players = 500;
  for (int r = 1; r <= 20; ++r) b.top.push_back(entry(r, "P" + std::to_string(r), 10000 - r));
  for (int r = 40; r <= 44; ++r) b.around.push_back(entry(r, "N" + std::to_string(r), 5000 - r, r == 42));
  boards->answer(b);
  h.step();
  const int rows = rowsShown();
  ASSERT_EQ(rows, 9);
  // The top fills what the neighbours and the gap leave.
  const std::vector<std::string> ranks{"1", "2", "3", "\u22EE", "40", "41", "42", "43", "44"};
  for (int i = 0; i < rows; ++i) EXPECT_EQ(rowText(i, "Rank"), ranks[static_cast<std::size_t>(i)]) << i;
  // Row 6 is rank 42: rows 0 to 2 hold ranks 1 to 3, row 3 the gap, and rows 4 to 8 ranks 40 to
  // 44.
  EXPECT_TRUE(rowMarked(6));
  EXPECT_EQ(text("BoardState"), "You: rank 42 of 500");

  // The server gives five each side: two each side are shown, so the top keeps three rows.
  ASSERT_TRUE(test::click(h, "TabToday"));
  b.around.clear();
  // Eleven entries, 37 to 47, with the player in the middle. Cut to two each side they become 40
  // to 44, so the ranks expected above serve again.
  for (int r = 37; r <= 47; ++r) b.around.push_back(entry(r, "N" + std::to_string(r), 5000 - r, r == 42));
  boards->answer(b);
  h.step();
  ASSERT_EQ(rowsShown(), 9);
  for (int i = 0; i < rows; ++i) EXPECT_EQ(rowText(i, "Rank"), ranks[static_cast<std::size_t>(i)]) << i;
  EXPECT_TRUE(rowMarked(6));

  // Neighbours that follow the top directly need no gap.
  ASSERT_TRUE(test::click(h, "TabToday"));
  SharedBoard close;
  close.state = State::Ready;
  // Rank 3 ends the top and also begins the neighbours. It is shown once, giving ranks 1 to 5 in
  // five rows, with the player's rank 4 in row 3.
  close.top = {entry(1, "A", 90), entry(2, "B", 80), entry(3, "C", 70)};
  close.around = {entry(3, "C", 70), entry(4, "Me", 60, true), entry(5, "D", 50)};
  boards->answer(close);
  h.step();
  EXPECT_EQ(rowsShown(), 5);
  EXPECT_EQ(rowText(3, "Rank"), "4");
  EXPECT_TRUE(rowMarked(3));
}

TEST_F(LeaderboardTabs, AnAnswerForATabLeftBehindIsDropped) {
  ASSERT_TRUE(test::click(h, "TabToday"));
  ASSERT_TRUE(test::click(h, "TabAllTime"));
  SharedBoard late;
  late.state = State::Ready;
  late.top = {entry(1, "Late", 1)};
  // The index picks the question by the order of asking: 0 is Today's, now left behind, and 1 is
  // All Time's, still open. The window must keep waiting for the second.
  boards->answer(late, 0);
  h.step();
  EXPECT_EQ(rowsShown(), 0);
  EXPECT_EQ(text("BoardState"), LeaderboardScreen::kLoadingLine);
  // Closed before the answer: nothing is filled in behind the player's back either.
  ASSERT_TRUE(test::click(h, "LeaderboardCloseButton"));
  boards->answer(late, 1);
  h.step();
  EXPECT_EQ(h.findObject("LeaderboardWindow"), nullptr);
}

TEST_F(LeaderboardTabs, ASharedEntrysGameIsFetchedAndWatched) {
  std::vector<std::string> watched;
  // Removes the listeners that the scene connected, so a watched game only lands in the list below
  // and no replay starts under the test.
  screen->watchReplay.disconnectAll();  // this test's listener alone
  screen->watchReplay.connect([&](const std::string& t) { watched.push_back(t); });
  boards->replays[1001] = "the replay of rank 1";
  ASSERT_TRUE(test::click(h, "TabToday"));
  SharedBoard b;
  b.state = State::Ready;
  b.top = {entry(1, "Bea", 900), entry(2, "Cy", 800)};
  // A run of 0 means that no game can be fetched, so this row gets no Watch button while the row
  // above it does.
  b.top[1].run = 0;  // no game kept behind it
  boards->answer(b);
  h.step();
  EXPECT_NE(h.findObject("Watch0"), nullptr);
  EXPECT_EQ(h.findObject("Watch1"), nullptr);

  // A replay the server no longer has: the window stays and says so.
  boards->replays.clear();
  ASSERT_TRUE(test::click(h, "Watch0"));
  EXPECT_TRUE(watched.empty());
  EXPECT_NE(h.findObject("LeaderboardWindow"), nullptr);
  EXPECT_EQ(text("BoardState"), "That game could not be fetched");

  boards->replays[1001] = "the replay of rank 1";
  ASSERT_TRUE(test::click(h, "Watch0"));
  // Both presses reached the provider, so a failed fetch is not remembered and the player can
  // simply try again.
  EXPECT_EQ(boards->replaysAsked, (std::vector<std::uint64_t>{1001, 1001}));
  EXPECT_EQ(watched, std::vector<std::string>{"the replay of rank 1"});
  // The window closes only once a replay has arrived. After the failed fetch above it stayed open
  // to show the message.
  EXPECT_EQ(h.findObject("LeaderboardWindow"), nullptr);
}

TEST_F(LeaderboardTabs, TheNameIsEditedInPlaceAndARefusalShowsTheServersReason) {
  EXPECT_EQ(text("Player"), "Local Player");
  EXPECT_EQ(h.findObject("NameField"), nullptr) << "the local board has no server name";
  ASSERT_TRUE(test::click(h, "TabToday"));
  EXPECT_EQ(text("NameText"), "Ann");
  EXPECT_EQ(text("PlayerId"), "id 4711");
  // Types a new name as a player would. Three backspaces clear exactly "Ann", so the field must
  // hold that name at each call, which is so the second time because the first rename was refused.
  const auto rename = [&](const std::string& typed) {
    ASSERT_TRUE(test::click(h, "NameField"));
    for (int i = 0; i < 3; ++i) test::pressKey(h, KeyBackspace);
    h.engine().input().push({InputEvent::Kind::Text, 0, {}, typed});
    h.step();
    test::pressKey(h, KeyReturn);
  };
  rename("Bo\"");
  EXPECT_EQ(boards->renames, std::vector<std::string>{"Bo\""});
  EXPECT_EQ(text("BoardState"), LeaderboardScreen::kSavingName);
  boards->answerRename(false, "a name may not hold quotes");
  h.step();
  EXPECT_EQ(text("BoardState"), "a name may not hold quotes");
  // The typed name is not kept after a refusal: the field goes back to the one the provider still
  // holds.
  EXPECT_EQ(text("NameText"), "Ann") << "the name the server keeps";

  rename("Bo");
  boards->answerRename(true);
  h.step();
  EXPECT_EQ(text("NameText"), "Bo");
  // One question came from opening the tab and one from the accepted rename. The refused rename
  // asked for no board.
  EXPECT_EQ(boards->asked.size(), 2u) << "the board is read again, with the new name on it";
  EXPECT_EQ(text("BoardState"), LeaderboardScreen::kLoadingLine);
  // The same name again asks the server nothing.
  ASSERT_TRUE(test::click(h, "NameField"));
  test::pressKey(h, KeyReturn);
  EXPECT_EQ(boards->renames.size(), 2u);
}

TEST(LeaderboardLines, OfflineLineAndShownNames) {
  EXPECT_EQ(LeaderboardScreen::OfflineLine(0), "offline");
  EXPECT_EQ(LeaderboardScreen::OfflineLine(1), "offline, will send 1 result later");
  EXPECT_EQ(LeaderboardScreen::OfflineLine(12), "offline, will send 12 results later");
  // Cut at whole letters: fourteen two-byte letters stay, fifteen lose the last two to "…".
  const std::string fourteen = [] {
    std::string s;
    for (int i = 0; i < 14; ++i) s += "\u00E9";
    return s;
  }();
  EXPECT_EQ(LeaderboardScreen::ShownName(fourteen), fourteen);
  // Counts letters, not bytes. The name has fifteen letters, so thirteen are kept and the ellipsis
  // makes fourteen. Each kept letter takes two bytes in UTF-8, hence the 26, and a cut at an odd
  // byte would split one.
  EXPECT_EQ(LeaderboardScreen::ShownName(fourteen + "x"), fourteen.substr(0, 26) + "\u2026");
}

}  // namespace
}  // namespace tamrix
