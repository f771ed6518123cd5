// The authored tutorials pass the content check, and each kind of inconsistency a player
// could not follow is named by it.
#include <gtest/gtest.h>

#include <functional>

#include "support/param_name.h"
#include "tutorial/tutorial_check.h"
#include "tutorial_scene.h"

namespace tamrix {
namespace {

using test::TutorialTest;

// Each table entry breaks a copy of the scene's authored settings in one way, and the
// parameterised test expects checkTutorials to return a message that contains the entry's text. An
// unbroken set has to give an empty message. The check also takes the live grid and spawner, so
// the tests run in the full game scene. The edits index straight into the authored data and so
// lean on its shape: three tutorials, two steps in tutorial 1, three pieces in tutorial 0.
struct Fault {
  const char* label;
  std::function<void(std::vector<TutorialSettings>&)> apply;
  const char* named;  // part of the message
};

// Returns the vector itself, so a write through it changes the mask.
std::vector<bool>& flags(InspectorGrid& g) { return g.GetEnabledBools(); }

const Fault kFaults[] = {
    {"no tutorials", [](auto& t) { t.clear(); }, "at least one tutorial"},
    {"no steps", [](auto& t) { t[0].tutorialSteps.clear(); }, "has no steps"},
    {"no completion graphic", [](auto& t) { t[1].onCompletedGraphic = {}; }, "onCompletedGraphic"},
    {"a piece missing", [](auto& t) { t[0].tetrimoToSpawn[2] = nullptr; }, "entry 2 is no piece"},
    {"too few pieces", [](auto& t) { t[0].tetrimoToSpawn.pop_back(); }, "one piece per spawn point"},
    {"board mask too small", [](auto& t) { t[0].tutorialGridPiecesConfiguration = InspectorGrid(1, 1, {true}); },
     "tutorialGridPiecesConfiguration"},
    {"step mask too small", [](auto& t) { t[0].tutorialSteps[0].fillableGridPieces = InspectorGrid(1, 1, {true}); },
     "fillableGridPieces"},
    {"no spawn point", [](auto& t) { t[0].tutorialSteps[0].clickableSpawnPoint = {}; }, "none of the spawner's"},
    {"a point used twice",
     [](auto& t) { t[1].tutorialSteps[1].clickableSpawnPoint = t[1].tutorialSteps[0].clickableSpawnPoint; },
     "has no piece left"},
    {"a lit cell filled",
     [](auto& t) {
       auto& lit = flags(t[0].tutorialSteps[0].fillableGridPieces);
       // The same index means the same cell in both masks, so they must be equally long.
       for (std::size_t i = 0; i < lit.size(); ++i)
         if (lit[i]) flags(t[0].tutorialGridPiecesConfiguration)[i] = true;
     },
     "is filled"},
    {"lit cells not one drop",
     [](auto& t) {
       auto& lit = flags(t[2].tutorialSteps[0].fillableGridPieces);
       lit[0] = true;
     },
     "not the cells of one drop"},
    {"hand ending beside the drop", [](auto& t) { t[0].tutorialSteps[0].handEndPosition.x += 0.3f; },
     "handEndPosition"},
};

class Content : public TutorialTest, public ::testing::WithParamInterface<Fault> {};

TEST_F(TutorialTest, TheAuthoredTutorialsPass) {
  EXPECT_EQ(checkTutorials(tutorial->tutorialsSettings, *grid, *spawner), "");
  EXPECT_GE(tutorial->tutorialsSettings.size(), 3u);
}

TEST_P(Content, ANamedFault) {
  // A copy, because apply edits in place and the original belongs to the scene's manager.
  std::vector<TutorialSettings> t = tutorial->tutorialsSettings;
  GetParam().apply(t);
  const std::string problem = checkTutorials(t, *grid, *spawner);
  EXPECT_NE(problem.find(GetParam().named), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Faults, Content, ::testing::ValuesIn(kFaults), test::LabelName());

}  // namespace
}  // namespace tamrix
