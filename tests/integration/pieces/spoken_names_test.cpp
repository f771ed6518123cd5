// The pieces' spoken names: every template the deal can offer has one of its own, and the
// offer is said in spawn-point order without its empty points, once each time it is dealt.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/template_listing.h"
#include "pieces/spoken_names.h"
#include "platform/services/announcer.h"
#include "platform/services/services.h"
#include "scene_builders/game_scene.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

TEST(SpokenNames, EveryTemplateHasAShortNameOfItsOwn) {
  test::HeadlessEngine h;
  const auto listing = TemplateListing::list();
  ASSERT_EQ(listing.size(), 29u);
  std::set<std::string> said;
  for (const std::string& name : listing) {
    const std::string spoken = spokenPieceName(name);
    EXPECT_NE(spoken, name) << name << " has no spoken name";
    EXPECT_LE(spoken.size(), 24u) << spoken;
    EXPECT_EQ(spoken.find(','), std::string::npos) << "a comma would split it in the offer's list: " << spoken;
    said.insert(spoken);
  }
  EXPECT_EQ(said.size(), listing.size()) << "two templates sound the same";
}

TEST(SpokenNames, TheOfferIsSaidInOrderWithoutEmptyPoints) {
  test::HeadlessEngine h;
  EXPECT_EQ(offerAnnouncement({"Bar3H", "Corner3BL", "Square4"}), "Offer: bar of 3, bottom-left corner, square");
  EXPECT_EQ(offerAnnouncement({"", "Dot1", ""}), "Offer: dot");
  EXPECT_EQ(offerAnnouncement({"", "", ""}), "") << "nothing on offer says nothing";
  EXPECT_EQ(spokenPieceName("NoSuchPiece"), "NoSuchPiece");
}

// A new game deals and then picks up its fresh save in the same frame: one offer is said.
TEST(SpokenNames, ANewGameSaysItsOfferOnce) {
  test::HeadlessEngine h;
  registerGameScenes(h.engine().scenes());
  h.loadScene(kGameSceneName);
  h.stepSeconds(0.5);
  EXPECT_TRUE(Services::announcer().recent().empty()) << "the menu says nothing";
  ASSERT_TRUE(test::click(h, "PlayButton"));
  h.stepSeconds(0.5);
  const auto& said = Services::announcer().recent();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("Offer: ", 0), 0u) << said[0];
}

}  // namespace
}  // namespace tamrix
