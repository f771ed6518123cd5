#pragma once
// The shop's own part of the game scene, far to the side of the board: its camera (drawing
// into a texture the shop screen shows), the item container with one item per block skin,
// the scroll handler and the shop handler. The shop screen itself is built with the other
// screens (game_screens.h), which connect it when a shop is in the scene.
// Call while the scene is being built.
#include <string>
#include <vector>

namespace tamrix {

class Scene;
class ShopHandler;

struct ShopCatalogueEntry {
  const char* name;  // the title and stored identity; unique, no ","
  const char* skin;  // the block skin folder (assets/skins/<skin>)
  int price;         // special points
  bool unlockedByDefault;
};

// The catalogue in display order: the default first, then the two accessibility skins,
// then the skins to buy at rising prices.
const std::vector<ShopCatalogueEntry>& shopCatalogue();

ShopHandler& buildShop(Scene& scene);

// The block skin of the item stored to use ("SHOPITEMTOUSE"); the default when none is.
std::string storedShopSkin();

}  // namespace tamrix
