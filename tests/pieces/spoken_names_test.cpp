// The pieces' spoken names: every template the deal can offer has one of its own, and the
// offer is said in spawn-point order without its empty points.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/template_listing.h"
#include "pieces/spoken_names.h"
#include "support/headless_engine.h"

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

}  // namespace
}  // namespace tamrix
