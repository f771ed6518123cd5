// The tutorial played through touches, as a first-time player would: the "?" button,
// every authored tutorial followed along the hand's path, wrong presses and drops, skip
// and next, and the races around starting and ending it.
#include <gtest/gtest.h>

#include <functional>

#include "board/grid_piece_configuration.h"
#include "flow/score_handler.h"
#include "pieces/tetrimo_templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "screens/in_game_gui.h"
#include "screens/restart_button.h"
#include "support/saved_game.h"
#include "tutorial/on_completed_graphic.h"
#include "tutorial/tutorial_check.h"
#include "tutorial/tutorial_shadow.h"
#include "tutorial_scene.h"

namespace tamrix {
namespace {

using test::TutorialTest;

// Drives the tutorial with simulated touches and checks the step and tutorial indices, lit cells,
// score and draw order as stepped time passes. A run begins with Show or the tutorial button, and
// followHand then drags from the current step's hand start to its hand end. Tests that care about
// the way back take the board, as pairs of state and piece name, before the start and compare it
// after the end. The table near the end does the same for leaving at different moments.
std::vector<std::pair<bool, std::string>> records(const Grid& grid) {
  std::vector<std::pair<bool, std::string>> out;
  for (const auto& r : grid.GetCurrentGridConfiguration())
    out.emplace_back(r.ActivationState(), r.TetrimoThatFillsName());
  return out;
}

// The tests read a hidden hand from its alpha: 0 is hidden, above 0 is at least partly faded in.
float handAlpha(const TutorialManager& m) { return m.tutorialhand->sr->color.a; }

// Lines each authored tutorial clears, and so the points it adds (squares score nothing).
const int kLinePointsPerTutorial[] = {10, 10, 30};

TEST_F(TutorialTest, EveryTutorialFollowedAlongTheHandEndsWithTheGameAsItWas) {
  const auto boardBefore = records(*grid);
  // Holds references, so the comparison at the end asks for the same piece objects in the same
  // order, not just for equal shapes.
  const std::vector<Ref<Tetrimo>> offerBefore = spawner->spawnedTetrimos;
  const test::SavedGame savedBefore = test::storedSavedGame(h.settings());
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  ASSERT_TRUE(showing());
  // The loop indexes the points table by tutorial, so a tutorial added without its entry has to
  // stop the test here.
  ASSERT_EQ(tutorial->tutorialsSettings.size(), std::size(kLinePointsPerTutorial));

  for (std::size_t t = 0; t < tutorial->tutorialsSettings.size(); ++t) {
    SCOPED_TRACE("tutorial " + std::to_string(t));
    EXPECT_EQ(tutorial->tutorialToShowIndex, static_cast<int>(t));
    // Points add up across the run, so each tutorial is measured from its own start: 10, 10 and 30
    // are differences, not totals.
    const int scoreBefore = ScoreHandler::instance->score;
    const std::size_t steps = tutorial->tutorialsSettings[t].tutorialSteps.size();
    for (std::size_t k = 0; k < steps; ++k) {
      SCOPED_TRACE("step " + std::to_string(k));
      ASSERT_EQ(tutorial->tutorialStepToShowIndex, static_cast<int>(k));
      EXPECT_FALSE(litCells().empty());
      // Read before the drag: step() refers to the manager's current step, which a good drop moves
      // on, so afterwards it would name the next step's point.
      const int point = spawnPointIndex(step().clickableSpawnPoint.get());
      // A count rather than a yes or no, because the message from an earlier tutorial is still in
      // the log when a later one runs.
      const int shownAllSteps = test::HeadlessEngine::loggedCount("SHOWN ALL STEPS");
      followHand();
      EXPECT_FALSE(spawner->spawnedTetrimos[static_cast<std::size_t>(point)]) << "placed, and nothing refilled";
      if (k + 1 < steps) {
        EXPECT_EQ(tutorial->tutorialStepToShowIndex, static_cast<int>(k + 1));
        EXPECT_EQ(test::HeadlessEngine::loggedCount("SHOWN ALL STEPS"), shownAllSteps);
      } else {
        EXPECT_EQ(test::HeadlessEngine::loggedCount("SHOWN ALL STEPS"), shownAllSteps + 1);
        EXPECT_TRUE(litCells().empty());
      }
    }
    EXPECT_EQ(ScoreHandler::instance->score - scoreBefore, kLinePointsPerTutorial[t]);
    // The completion elements come 1 s of game time after the last drop, not at once.
    EXPECT_FALSE(completedShown());
    // The two waits bracket the delay: 0.8 s falls short of 1 s, and 0.8 + 0.3 = 1.1 s is past it.
    h.stepSeconds(0.8);
    EXPECT_FALSE(completedShown());
    h.stepSeconds(0.3);
    ASSERT_TRUE(completedShown());
    EXPECT_FALSE(tutorial->canvas->tutorialStepElements->activeSelf()) << "the step's hint makes way";
    OnCompletedGraphic* graphic = tutorial->tutorialsSettings[t].onCompletedGraphic.get();
    for (const auto& g : tutorial->canvas->onCompletedGraphics)
      EXPECT_EQ(g->sceneObject().activeSelf(), g.get() == graphic);
    // The elements came up about 0.1 s before the last check, so roughly 0.4 s of zoom has passed
    // when the scale is compared.
    h.stepSeconds(0.3);
    EXPECT_EQ(graphic->transform().localScale(), graphic->originalScale) << "the zoom ends exactly";
    ASSERT_TRUE(test::click(h, "NextButton"));
    EXPECT_FALSE(completedShown());
    EXPECT_TRUE(tutorial->canvas->tutorialStepElements->activeSelf());
  }

  // Next after the last tutorial ends it as skip does.
  EXPECT_FALSE(showing());
  EXPECT_FALSE(tutorial->displayObjects->activeSelf());
  EXPECT_EQ(records(*grid), boardBefore);
  EXPECT_EQ(spawner->spawnedTetrimos, offerBefore);
  for (const auto& piece : offerBefore) EXPECT_TRUE(piece->sceneObject().activeSelf());
  const test::SavedGame savedAfter = test::storedSavedGame(h.settings());
  EXPECT_EQ(savedAfter.board, savedBefore.board) << "nothing saved";
  EXPECT_EQ(savedAfter.offer, savedBefore.offer);
  EXPECT_EQ(savedAfter.score, savedBefore.score);
  // Playing to the end leaves this key absent; it is written by SetTutorialAsCompleted.
  EXPECT_FALSE(h.settings().has("TUTORIALCOMPLETED"));
}

TEST_F(TutorialTest, TheHandEndsWhereTheFingerLandsThePieceOnTheLitCells) {
  tutorial->Show(0, 0);
  h.touch(0).began(step().handStartPosition);
  h.step();
  h.touch(0).moved(step().handEndPosition);
  // The piece trails the finger, so it needs this time to catch up. The finger stays down because
  // the preview is read during the drag.
  h.stepSeconds(0.2);
  // The drop preview marks exactly the lit cells.
  std::vector<int> shadowed;
  for (std::size_t i = 0; i < grid->gridPieces.size(); ++i)
    if (grid->gridPieces[i]->blockShader->enabled()) shadowed.push_back(static_cast<int>(i));
  // Both lists are built by walking the cells in ascending index, so they can be compared without
  // sorting.
  EXPECT_EQ(shadowed, litCells());
  h.touch(0).ended();
  h.step();
}

TEST_F(TutorialTest, WrongPressesAndDropsDoNotAdvance) {
  tutorial->Show(0, 0);
  h.step();
  const InputHandler* handler = h.find<InputHandler>();
  const int clickable = spawnPointIndex(step().clickableSpawnPoint.get());
  // Taken before the drops, as the reference that shows a refused drop left the lit cells alone.
  const std::vector<int> lit = litCells();

  // Another point's piece is neither taken nor does it hide the hand.
  const int other = (clickable + 1) % TetrimoSpawner::kSpawnPointCount;
  h.touch(0).began(spawner->tetrimoSpawnPoints[static_cast<std::size_t>(other)]->transform().position().xy());
  h.step();
  EXPECT_FALSE(handler->isDragging());
  h.touch(0).ended();
  // Long enough for a hand that is still running to have faded in; a wrongly taken piece would
  // have left it at 0.
  h.stepSeconds(0.5);
  EXPECT_GT(handAlpha(*tutorial), 0.0f);

  // The right piece dropped one row too low (on empty, unlit cells), then on filled cells.
  const Vec2 start = step().handStartPosition;
  const Vec2 end = step().handEndPosition;
  // Only the end of the drag moves, by one and then two whole pitches, so the piece still lines up
  // with the cells and is refused for where it lands.
  for (const float dy : {-TetrimoTemplates::kPitch, -2 * TetrimoTemplates::kPitch}) {
    drag(start, {end.x, end.y + dy});
    // A refused piece travels back to its point, so its position is compared after a short wait.
    h.stepSeconds(0.2);
    EXPECT_EQ(tutorial->tutorialStepToShowIndex, 0);
    EXPECT_EQ(litCells(), lit);
    Tetrimo* piece = spawner->spawnedTetrimos[static_cast<std::size_t>(clickable)].get();
    ASSERT_TRUE(piece) << "the refused piece is still on offer";
    EXPECT_EQ(piece->transform().position(), piece->originalSpawnPos);
  }
  EXPECT_EQ(handAlpha(*tutorial), 0.0f) << "taking the piece hid the hand; a refused drop does not bring it back";
  EXPECT_FALSE(completedShown());
  // The same step can still be completed after the refusals, so they left nothing behind that
  // blocks it.
  followHand();
  EXPECT_TRUE(test::HeadlessEngine::logged("SHOWN ALL STEPS"));
}

TEST_F(TutorialTest, TakingTheStepsPieceStopsAndHidesTheHand) {
  tutorial->Show(0, 0);
  h.stepSeconds(0.6);
  // Without a visible hand at this point, the later check for alpha 0 would prove nothing.
  ASSERT_GT(handAlpha(*tutorial), 0.0f);
  h.touch(0).began(step().handStartPosition);
  h.step();
  // Sampled after the piece is taken. An equal position 3 s later shows that the hand's movement
  // has ended, not just that it is invisible.
  const Vec3 at = tutorial->tutorialhand->transform().position();
  h.stepSeconds(3);
  EXPECT_EQ(handAlpha(*tutorial), 0.0f);
  EXPECT_EQ(tutorial->tutorialhand->transform().position(), at);
  h.touch(0).ended();
  h.step();
}

// The shadow dims the board, the other pads and pieces and the in-game display; the step's
// piece, the hand and the tutorial canvas stay above; everything goes back after.
TEST_F(TutorialTest, DrawOrderWhileShowingAndAfter) {
  InGameGUI* display = InGameGUI::instance.get();
  ASSERT_TRUE(display && display->canvas);
  EXPECT_FALSE(display->canvas->isOverlay()) << "the display sorts with the world's sprites";
  tutorial->Show(0, 0);
  h.step();
  // The shadow's order is the dividing line: what sorts below it is dimmed, what sorts above it
  // stays bright.
  const int shadow = tutorial->tutorialShadow->SortingOrder();
  EXPECT_LT(display->canvas->sortingOrder, shadow);
  const int clickable = spawnPointIndex(step().clickableSpawnPoint.get());
  for (int i = 0; i < TetrimoSpawner::kSpawnPointCount; ++i) {
    const auto& point = spawner->tetrimoSpawnPoints[static_cast<std::size_t>(i)];
    const Tetrimo& piece = *point->assignedTetrimo;
    if (i == clickable) {
      EXPECT_GT(piece.SortingOrder(), shadow);
    } else {
      EXPECT_LT(point->SortingOrder(), shadow);
      EXPECT_LT(piece.SortingOrder(), shadow);
    }
  }
  EXPECT_GT(tutorial->tutorialhand->sr->sortingOrder, TetrimoTemplates::kSquareSortingOrder);
  EXPECT_TRUE(tutorial->canvas->sceneObject().getComponent<Canvas>()->isOverlay());
  ASSERT_TRUE(test::click(h, "SkipButton"));
  // Compared with the orders that the display and each point keep for themselves, which are the
  // values to go back to.
  EXPECT_EQ(display->canvas->sortingOrder, display->originalOrderInLayer);
  for (const auto& point : spawner->tetrimoSpawnPoints) EXPECT_EQ(point->SortingOrder(), point->originalSortingOrder);
}

// --- races -----------------------------------------------------------------------------

TEST_F(TutorialTest, ShowWhileShowingIsIgnoredAndTheButtonSaysNo) {
  const auto boardBefore = records(*grid);
  tutorial->Show(0, 0);
  followHand();  // tutorial 0 done: its board has changed
  h.stepSeconds(1.1);
  ASSERT_TRUE(test::click(h, "NextButton"));
  ASSERT_EQ(tutorial->tutorialToShowIndex, 1);
  EXPECT_FALSE(InGameGUI::tutorialMayStart());
  // If this call took effect, the index would fall back to 0 and the changed tutorial board could
  // be stored as the game's own; the two checks below would catch either.
  tutorial->Show(0, 0);
  EXPECT_EQ(tutorial->tutorialToShowIndex, 1) << "the running tutorial goes on";
  ASSERT_TRUE(test::click(h, "SkipButton"));
  EXPECT_EQ(records(*grid), boardBefore) << "the snapshot is still the game's board";
}

TEST_F(TutorialTest, ASkipDuringTheCompletionWaitLeavesTheNextRunAlone) {
  tutorial->Show(0, 0);
  followHand();
  h.stepSeconds(0.5);
  ASSERT_TRUE(test::click(h, "SkipButton"));
  tutorial->Show(0, 0);
  // 0.5 + 1.0 = 1.5 s since the first run's last drop, beyond its 1 s wait. The second run has had
  // no drop, so completion elements showing now could only come from the first.
  h.stepSeconds(1.0);  // past the end of the first run's wait
  EXPECT_FALSE(completedShown());
  EXPECT_EQ(tutorial->tutorialStepToShowIndex, 0);
  EXPECT_FALSE(litCells().empty());
}

TEST_F(TutorialTest, NoStartWhileAnOfferIsArriving) {
  // A real move: the refill starts, and its game-over decision comes a few frames later.
  Tetrimo& piece = *spawner->spawnedTetrimos[0];
  const Vec2 finger = fingerToLand(piece.shape, grid->gridPieces[44]->transform().position());
  h.touch(0).began(piece.originalSpawnPos.xy());
  h.step();
  h.touch(0).moved(finger);
  h.stepSeconds(0.2);
  h.touch(0).ended();
  h.step();
  // Makes sure the refusals below happen while the refill is pending and not for some other
  // reason.
  ASSERT_TRUE(spawner->spawnRoutinePending());
  EXPECT_FALSE(InGameGUI::tutorialMayStart());
  // Called directly as well, because Show has to refuse by itself and not rely on the button
  // having asked tutorialMayStart.
  tutorial->Show(0, 0);
  EXPECT_FALSE(showing());
  h.stepSeconds(0.5);
  EXPECT_FALSE(spawner->spawnRoutinePending());
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  EXPECT_TRUE(showing());
}

// A pause or a new game under the tutorial would be undone (or lost) when it gives the
// game back: the dimmed display's controls and the restart control do nothing meanwhile.
TEST_F(TutorialTest, TheGamesControlsRestUnderTheTutorial) {
  tutorial->Show(0, 0);
  h.step();
  InGameGUI::instance->OnPauseButtonClick();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // A restart that went through would begin another game, so an unchanged count shows that the
  // click did nothing.
  const int games = ScoreHandler::instance->numberOfGames;
  RestartButton* restart = h.find<RestartButton>(true);
  ASSERT_TRUE(restart);
  restart->OnClick();
  EXPECT_EQ(ScoreHandler::instance->numberOfGames, games);
  EXPECT_TRUE(showing());
}

}  // namespace
}  // namespace tamrix

namespace tamrix {
namespace {

// --- leaving at any moment -------------------------------------------------------------

struct Moment {
  // Also the source of the test's name, so labels must still differ once spaces and punctuation
  // are dropped.
  const char* label;
  // Runs inside the test body with the tutorial already open, and leaves it at the moment to be
  // skipped from.
  std::function<void(TutorialTest&)> reach;
};

// Tutorial 0 has a single step, so one drag completes it.
void doneWithFirst(TutorialTest& t) { t.followHand(); }
// The 1.1 s outlasts the 1 s completion wait, without which there is no next button to click. A
// failed assertion here returns from this helper but not from the test that called it.
void onSecondTutorial(TutorialTest& t) {
  t.followHand();
  t.h.stepSeconds(1.1);
  ASSERT_TRUE(test::click(t.h, "NextButton"));
}

const Moment kMoments[] = {
    {"first step", [](TutorialTest& t) { t.h.stepSeconds(1.0); }},
    {"the piece in the finger",
     [](TutorialTest& t) {
       // Finger 0 is left down on purpose, so that skip arrives while the piece is still being
       // dragged.
       t.h.touch(0).began(t.step().handStartPosition);
       t.h.step();
       t.h.touch(0).moved(t.step().handEndPosition);
       t.h.stepSeconds(0.1);
     }},
    {"waiting for the completion",
     [](TutorialTest& t) {
       doneWithFirst(t);
       t.h.stepSeconds(0.5);
     }},
    {"completion shown",
     [](TutorialTest& t) {
       doneWithFirst(t);
       t.h.stepSeconds(1.1);
     }},
    {"second tutorial", onSecondTutorial},
    {"second tutorial, second step",
     [](TutorialTest& t) {
       onSecondTutorial(t);
       // The second tutorial has more than one step, so this drag moves on to its second step and
       // does not complete it.
       t.followHand();
     }},
};

class LeaveAt : public TutorialTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(LeaveAt, SkipGivesTheGameBack) {
  const auto boardBefore = records(*grid);
  const std::vector<Ref<Tetrimo>> offerBefore = spawner->spawnedTetrimos;
  const int scoreBefore = ScoreHandler::instance->score;
  ASSERT_TRUE(test::click(h, "TutorialButton"));
  GetParam().reach(*this);
  // A second finger on skip while the first may still hold a piece.
  ASSERT_TRUE(test::click(h, "SkipButton", 1));
  // Lifted after the skip, so a drop can arrive when the tutorial is already gone. It must not put
  // the piece on the game's board.
  h.touch(0).ended();
  // Longer than the 1 s completion wait, so a wait that survived the skip would have shown its
  // elements by the last check.
  h.stepSeconds(1.5);
  EXPECT_FALSE(showing());
  EXPECT_EQ(records(*grid), boardBefore);
  EXPECT_EQ(spawner->spawnedTetrimos, offerBefore);
  for (const auto& piece : offerBefore) {
    EXPECT_TRUE(piece->sceneObject().activeInHierarchy());
    EXPECT_EQ(piece->transform().position(), piece->originalSpawnPos);
  }
  EXPECT_TRUE(litCells().empty());
  // Not an equality: leaving at the first step adds nothing, while leaving after the first
  // tutorial keeps its 10 points.
  EXPECT_GE(ScoreHandler::instance->score, scoreBefore) << "lines the tutorial cleared scored as in play";
  EXPECT_FALSE(completedShown());
}

// Test names may not contain spaces or commas, so just letters and digits are kept: "second
// tutorial, second step" becomes "secondtutorialsecondstep". The cast matters because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Moments, LeaveAt, ::testing::ValuesIn(kMoments), [](const auto& p) {
  std::string name;
  for (const char* c = p.param.label; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
});

// A tap on the step's piece (press and lift without moving) does not drop it: it goes back.
TEST_F(TutorialTest, ATapOnTheStepsPieceDoesNotAdvance) {
  tutorial->Show(0, 0);
  h.step();
  const int clickable = spawnPointIndex(step().clickableSpawnPoint.get());
  h.touch(0).began(step().handStartPosition);
  h.step();
  h.touch(0).ended();
  // Gives the piece time to return to its point before its position is compared.
  h.stepSeconds(0.3);
  EXPECT_EQ(tutorial->tutorialStepToShowIndex, 0);
  EXPECT_FALSE(test::HeadlessEngine::logged("SHOWN ALL STEPS"));
  Tetrimo* piece = spawner->spawnedTetrimos[static_cast<std::size_t>(clickable)].get();
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->transform().position(), piece->originalSpawnPos);
  followHand();
  EXPECT_TRUE(test::HeadlessEngine::logged("SHOWN ALL STEPS"));
}

}  // namespace
}  // namespace tamrix
