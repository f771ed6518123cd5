#include "board/skin_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/block_sprites.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/resources/resources.h"

namespace tamrix {
namespace {

constexpr const char* kCardFile = "skins/preview_card.png";
constexpr std::size_t kMaxImageBytes = 1u << 20;

// An L of four blocks and a pair, in four colours: (column, row, colour) on a 3 x 3 grid of
// quarter-card cells, centred on the card.
struct PreviewBlock {
  int column, row;
  const char* colour;
};
constexpr PreviewBlock kBlocks[] = {{0, 0, "orange"},  {0, 1, "orange"}, {0, 2, "orange"}, {1, 2, "orange"},
                                    {2, 0, "skyblue"}, {2, 1, "green"},  {1, 0, "yellow"}, {1, 1, "vermillion"}};

// Decoded fresh from the file: loaded sprites may give up their CPU pixels once on the GPU.
bool readImage(const std::string& relative, PixelImage& out) {
  const TextAsset file = Resources::loadText(relative, kMaxImageBytes);
  if (!file.isValid()) return false;  // logged by the loader
  const ImageCodec& codec = imageCodec();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.text.data());
  if (codec.decode && codec.decode(bytes, file.text.size(), out) && out.hasPixels()) return true;
  logLine("skin preview image unreadable: " + relative);
  return false;
}

// The files one round of composing reads, each decoded once: the card is under every
// preview and a colour comes back in several blocks.
class PreviewArt {
 public:
  // The file's image, or null when it cannot be read (logged the first time).
  const PixelImage* image(const std::string& relative) {
    // By the file's full path: the assets' root may change while the art is kept.
    auto [it, added] = images_.try_emplace(Resources::resolve(relative));
    if (added && !readImage(relative, it->second)) it->second = PixelImage{};
    return it->second.hasPixels() ? &it->second : nullptr;
  }

 private:
  std::unordered_map<std::string, PixelImage> images_;
};

std::string blockFile(const std::string& skin, const char* colour) {
  const bool plain = skin.empty() || skin == BlockSkins::kDefault;
  return (plain ? std::string("sprites/") : "skins/" + skin + "/") + "block_" + colour + ".png";
}

// The block nearest-sampled into one cell: each covered pixel goes over the card by its alpha.
void drawBlock(PixelImage& card, const PixelImage& tile, int left, int top, int cell) {
  std::vector<int> column(static_cast<std::size_t>(cell));
  for (int x = 0; x < cell; ++x) column[static_cast<std::size_t>(x)] = x * tile.width / cell * 4;
  for (int y = 0; y < cell; ++y) {
    const int sy = y * tile.height / cell;
    const std::uint8_t* row = &tile.rgba[static_cast<std::size_t>(sy) * static_cast<std::size_t>(tile.width) * 4];
    std::uint8_t* out = &card.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(card.width) +
                                    static_cast<std::size_t>(left)) *
                                   4];
    for (int x = 0; x < cell; ++x) {
      const std::uint8_t* s = row + column[static_cast<std::size_t>(x)];
      if (s[3] == 0) continue;
      std::uint8_t* d = out + static_cast<std::size_t>(x) * 4;
      if (s[3] == 255) {  // what the blend below gives for a covering pixel, exactly
        std::memcpy(d, s, 4);
        continue;
      }
      const double t = s[3] / 255.0;
      for (int c = 0; c < 3; ++c) {
        // Two statements, so no fused multiply-add changes the rounding: the art tool
        // composes the same way in double precision, and the pixels must match it exactly.
        const double kept = d[c] * (1 - t);
        const double added = s[c] * t;
        d[c] = static_cast<std::uint8_t>(std::nearbyint(kept + added));
      }
      d[3] = std::max(d[3], s[3]);
    }
  }
}

PixelImage compose(PreviewArt& art, const std::string& skin, bool withBlocks) {
  PixelImage card;
  if (const PixelImage* read = art.image(kCardFile)) card = *read;
  if (card.width != SkinPreviews::kPixels || card.height != SkinPreviews::kPixels) {
    if (!card.empty())
      logLine(std::string("skin preview card is not ") + std::to_string(SkinPreviews::kPixels) +
              " pixels square: " + kCardFile);
    card = PixelImage::filled(SkinPreviews::kPixels, SkinPreviews::kPixels, Color{0, 0, 0, 0});
  }
  if (!withBlocks) return card;
  const int cell = card.width / 4;
  const int margin = (card.width - 3 * cell) / 2;
  for (const PreviewBlock& b : kBlocks)
    if (const PixelImage* tile = art.image(blockFile(skin, b.colour)))
      drawBlock(card, *tile, margin + b.column * cell, margin + b.row * cell, cell);
  return card;
}

// Held weakly: a preview lives while a shop shows it, and a new shop composes it again.
struct LivePreview {
  std::weak_ptr<Sprite> sprite;
  enum class Drawn { nothing, bareCard, done } drawn = Drawn::nothing;
};

std::unordered_map<std::string, LivePreview>& live() {
  static std::unordered_map<std::string, LivePreview> previews;
  return previews;
}

void composeInto(PreviewArt& art, const std::string& skin, LivePreview& preview, Sprite& sprite) {
  const bool blocks = BlockSkins::hasArt(skin);
  sprite.image = std::make_shared<PixelImage>(compose(art, skin, blocks));
  preview.drawn = blocks ? LivePreview::Drawn::done : LivePreview::Drawn::bareCard;
}

// Composes the previews still shown that are in the given state.
void composeWhere(LivePreview::Drawn state, PreviewArt& art) {
  for (auto it = live().begin(); it != live().end();) {
    const std::shared_ptr<Sprite> sprite = it->second.sprite.lock();
    if (!sprite) {
      it = live().erase(it);
      continue;
    }
    if (it->second.drawn == state) composeInto(art, it->first, it->second, *sprite);
    ++it;
  }
}

// The files read for previews that still wait for their first picture: kept while the shop
// composes them a few a frame, so the card is decoded once, and given back once none waits.
std::unique_ptr<PreviewArt>& waitingArt() {
  static std::unique_ptr<PreviewArt> art;
  return art;
}

void dropArtUnlessWaiting() {
  for (auto it = live().begin(); it != live().end();) {
    if (it->second.sprite.expired()) {
      it = live().erase(it);
      continue;
    }
    if (it->second.drawn == LivePreview::Drawn::nothing) return;
    ++it;
  }
  waitingArt().reset();
}

PreviewArt& artForWaiting() {
  if (!waitingArt()) waitingArt() = std::make_unique<PreviewArt>();
  return *waitingArt();
}

}  // namespace

PixelImage composeSkinPreview(const std::string& skin, bool withBlocks) {
  PreviewArt art;
  return compose(art, skin, withBlocks);
}

SpritePtr SkinPreviews::sprite(const std::string& skin) {
  LivePreview& p = live()[skin];
  if (std::shared_ptr<Sprite> shown = p.sprite.lock()) return shown;
  // No pixels until composed: the size alone lays out the shop.
  auto empty = std::make_shared<PixelImage>();
  empty->width = empty->height = kPixels;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "preview";
  sprite->image = std::move(empty);
  sprite->pixelsPerUnit = kPixelsPerUnit;
  p = LivePreview{sprite};
  return sprite;
}

void SkinPreviews::composeAll() {
  composeWhere(LivePreview::Drawn::nothing, artForWaiting());
  waitingArt().reset();
}

void SkinPreviews::compose(const std::string& skin) {
  const auto it = live().find(skin);
  if (it == live().end() || it->second.drawn != LivePreview::Drawn::nothing) return;
  if (const std::shared_ptr<Sprite> sprite = it->second.sprite.lock())
    composeInto(artForWaiting(), skin, it->second, *sprite);
  dropArtUnlessWaiting();
}

bool SkinPreviews::composed(const std::string& skin) {
  const auto it = live().find(skin);
  return it == live().end() || it->second.sprite.expired() || it->second.drawn != LivePreview::Drawn::nothing;
}

void SkinPreviews::artArrived() {
  PreviewArt art;
  composeWhere(LivePreview::Drawn::bareCard, art);
}

}  // namespace tamrix
