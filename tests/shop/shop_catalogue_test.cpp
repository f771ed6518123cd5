// The catalogue's stored state: which items are unlocked, buying (once, at its price, only
// when affordable), the chosen item, and the row layout.
#include <gtest/gtest.h>

#include "board/block_sprites.h"
#include "platform/settings/settings_store.h"
#include "support/shop_test_scene.h"

namespace tamrix::test {
namespace {

// Looked up on every call because each test builds its own engine and shop. Use it only once the
// scene has been built; the pointer is not checked.
ShopHandler& shop() { return *ShopHandler::instance; }
ScoreHandler& scores() { return *ScoreHandler::instance; }

TEST(ShopCatalogue, UnlockedMeansTheExactNameIsABoughtEntry) {
  struct Case {
    const char* bought;
    const char* name;
    bool unlocked;
  };
  // "B,AB," splits into B, AB and an empty part, so AB is unlocked but A is not, though a plain
  // text search would find it. The list also counts without its last comma ("A") and with a
  // leading one (",A,").
  const Case cases[] = {
      {"", "A", false},      {"A,", "A", true}, {"AB,", "A", false}, {"AB,", "B", false},       {"B,AB,", "AB", true},
      {"B,AB,", "A", false}, {"A", "A", true},  {",A,", "A", true},  {"Alpha,", "Alph", false}, {"A,B,", "B", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bought) + " / " + c.name);
    HeadlessEngine h;
    // Stored before the scene is built, since the items take their unlocked state from it during
    // set-up.
    h.settings().set("BOUGHTITEMS", c.bought);
    // The item under test is neither first nor unlocked by default, so only the stored list can
    // unlock it.
    h.buildScene("Shop", [&](Scene& s) { buildTestShop(s, {{"First", 0, true}, {c.name, 5}}); });
    h.step();
    EXPECT_EQ(item(h, c.name).unlocked, c.unlocked);
    // The static query reads the setting and must agree with the state the item took at set-up.
    EXPECT_EQ(ShopHandler::isBought(c.name), c.unlocked);
  }
}

TEST(ShopCatalogue, BoughtNamesSplitAtEveryCommaKeepingEmptyParts) {
  HeadlessEngine h;
  // With nothing stored the result is one empty part, not an empty list, so callers cannot use the
  // size to tell whether anything was bought.
  EXPECT_EQ(ShopHandler::GetBoughtItemsNames(), std::vector<std::string>{""});
  h.settings().set("BOUGHTITEMS", "A,B,");
  EXPECT_EQ(ShopHandler::GetBoughtItemsNames(), (std::vector<std::string>{"A", "B", ""}));
  EXPECT_FALSE(ShopHandler::isBought(""));  // the trailing empty entry names no item
}

TEST(ShopCatalogue, AFreshInstallationUnlocksOnlyTheDefaultsAndUsesTheFirstChild) {
  HeadlessEngine h;
  h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"Dots", 0, true}, {"Gold", 30}}); });
  h.step();
  EXPECT_TRUE(item(h, "Plain").unlocked);
  EXPECT_TRUE(item(h, "Dots").unlocked);
  EXPECT_FALSE(item(h, "Gold").unlocked);
  // With no stored choice the first child is both the item in use and the selected one; Dots is
  // unlocked too but comes second.
  EXPECT_EQ(shop().shopItemToUse.get(), &item(h, "Plain"));
  EXPECT_EQ(shop().selectedItem.get(), &item(h, "Plain"));
  EXPECT_EQ(BlockSkins::current(), "Plain");
  EXPECT_FALSE(h.settings().has("SHOPITEMTOUSE"));  // only the play control writes it
}

TEST(ShopCatalogue, BuyingAtExactlyThePriceSurvivesARestartAndNeverChargesTwice) {
  // Outside the inner block, so the folder outlives the first engine and the second one reads what
  // was left on disk.
  TempDir data;
  {
    HeadlessEngine h({.dataDir = data.path()});
    h.settings().set("SPECIALPOINTS", 40);
    h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"Gold", 40}, {"Ruby", 50}}); });
    h.step();
    // 40 points against a price of 40: the comparison has to admit equality, and the balance ends
    // at exactly 0.
    EXPECT_TRUE(item(h, "Gold").Buy());
    EXPECT_EQ(scores().specialPoints, 0);
    EXPECT_FALSE(item(h, "Gold").Buy());                  // already unlocked: nothing taken
    EXPECT_TRUE(shop().UnlockShopItem(item(h, "Gold")));  // recorded already: no charge
    EXPECT_EQ(scores().specialPoints, 0);
    EXPECT_FALSE(item(h, "Ruby").Buy());  // too few points: nothing taken, still locked
    EXPECT_FALSE(item(h, "Ruby").unlocked);
    // Lets a frame pass after the purchase, as settings are saved with the frame.
    h.step();
  }
  HeadlessEngine h({.dataDir = data.path()});
  // The fallbacks -1 and "?" differ from the expected values, so a key that was never saved fails
  // the test instead of looking like a spent balance.
  EXPECT_EQ(h.settings().get("SPECIALPOINTS", -1), 0);
  EXPECT_EQ(h.settings().get("BOUGHTITEMS", std::string("?")), "Gold,");
  h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"Gold", 40}, {"Ruby", 50}}); });
  h.step();
  EXPECT_TRUE(item(h, "Gold").unlocked);
  EXPECT_FALSE(item(h, "Ruby").unlocked);
}

TEST(ShopCatalogue, PurchasesAreStoredInOrderWithTheTrailingComma) {
  HeadlessEngine h;
  h.settings().set("SPECIALPOINTS", 100);
  h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"AB", 10}, {"B", 10}, {"A", 10}}); });
  h.step();
  ASSERT_TRUE(item(h, "B").Buy());
  ASSERT_TRUE(item(h, "AB").Buy());
  ASSERT_TRUE(item(h, "A").Buy());  // a part of "AB", bought on its own
  // The order is that of buying, B, AB, A, not the row's AB, B, A. Three purchases at 10 take 100
  // points down to 70.
  EXPECT_EQ(h.settings().get("BOUGHTITEMS", std::string()), "B,AB,A,");
  EXPECT_EQ(scores().specialPoints, 70);
}

TEST(ShopCatalogue, OnlyAnUnlockedItemCanBeChosen) {
  HeadlessEngine h;
  h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"Gold", 40}, {"Dots", 0, true}}); });
  h.step();
  // A refusal returns false and leaves both the stored choice and the current skin as they were,
  // as the checks below confirm.
  EXPECT_FALSE(shop().SetShopItemToUse(&item(h, "Gold")));
  EXPECT_FALSE(shop().SetShopItemToUse(nullptr));
  EXPECT_FALSE(h.settings().has("SHOPITEMTOUSE"));
  EXPECT_EQ(BlockSkins::current(), "Plain");
  EXPECT_TRUE(shop().SetShopItemToUse(&item(h, "Dots")));
  EXPECT_EQ(h.settings().get("SHOPITEMTOUSE", std::string()), "Dots");
  EXPECT_EQ(BlockSkins::current(), "Dots");
}

// The stored name is looked up whether or not the item is unlocked: Gold is found but locked, so
// the item is set while the skin falls back to the default. Nowhere matches no item and leaves the
// pointer empty. Dots is found and unlocked, so its own skin is used.
TEST(ShopCatalogue, AStoredItemThatIsLockedOrUnknownDrawsTheDefaultSkin) {
  struct Case {
    const char* stored;
    bool found;
    const char* skin;
  };
  for (const Case c : {Case{"Gold", true, BlockSkins::kDefault}, Case{"Nowhere", false, BlockSkins::kDefault},
                       Case{"Dots", true, "Dots"}}) {
    SCOPED_TRACE(c.stored);
    HeadlessEngine h;
    h.settings().set("SHOPITEMTOUSE", c.stored);
    h.buildScene("Shop", [](Scene& s) { buildTestShop(s, {{"Plain", 0, true}, {"Gold", 40}, {"Dots", 0, true}}); });
    h.step();
    EXPECT_EQ(static_cast<bool>(shop().shopItemToUse), c.found);
    EXPECT_EQ(BlockSkins::current(), c.skin);
  }
}

TEST(ShopCatalogue, ItemsStandInChildOrderOneUnitApartEdgeToEdge) {
  HeadlessEngine h;
  h.buildScene("Shop", [](Scene& s) {
    buildTestShop(s, {{"Wide", 0, true, 2.0f}, {"Narrow", 0, false, 0.5f}, {"Mid", 0, false, 1.0f}});
    // Listed by the scene in another order than the container's children.
    SceneObject* container = s.findObject("ShopItemContainer");
    // Moves the container off the origin, so the positions checked below are world positions that
    // include its offset.
    container->transform().setLocalPosition({3, 2, 0});
    // Makes the child order Mid, Wide, Narrow, while the items were created as Wide, Narrow, Mid.
    s.findObject("Mid")->setSiblingIndex(0);
  });
  h.step();
  const auto& items = shop().shopItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->sceneObject().name(), "Mid");
  EXPECT_EQ(items[1]->sceneObject().name(), "Wide");
  EXPECT_EQ(items[2]->sceneObject().name(), "Narrow");
  EXPECT_NEAR(items[0]->transform().position().x, 3.0f, 1e-4);
  // From centre to centre: half the previous width, the gap of 1, half the next width. Mid (1
  // wide) at 3 puts Wide (2 wide) at 5.5, and Narrow (0.5 wide) then stands at 7.75.
  EXPECT_NEAR(items[1]->transform().position().x, 3.0f + 0.5f + 1.0f + 1.0f, 1e-4);
  EXPECT_NEAR(items[2]->transform().position().x, 5.5f + 1.0f + 1.0f + 0.25f, 1e-4);
  for (const auto& i : items) EXPECT_FLOAT_EQ(i->transform().position().y, 2.0f);
}

TEST(ShopCatalogueDeathTest, AuthoringMistakesStopAtSetUp) {
  // Runs the dying statement in a freshly started copy of the test program instead of a bare fork,
  // which would carry over only the calling thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An empty name, a comma in a name, a repeated name and a negative price. The names matter
  // because the bought list is comma-separated text: "Red,Blue" would read back as two entries,
  // and twins would share one.
  const std::vector<std::vector<TestItem>> catalogues = {{{"", 0, true}},
                                                         {{"Red,Blue", 0, true}},
                                                         {{"Twin", 0, true}, {"Twin", 5}},
                                                         {{"Cheap", -1, true}}};
  for (const auto& catalogue : catalogues) {
    // The engine is created inside the statement, so it exists only in the child process and the
    // loop can go on to the next catalogue.
    EXPECT_DEATH(
        {
          HeadlessEngine h;
          h.buildScene("Shop", [&](Scene& s) { buildTestShop(s, catalogue); });
          h.step();
        },
        "authoring error: .*shop item");
  }
}

}  // namespace
}  // namespace tamrix::test
