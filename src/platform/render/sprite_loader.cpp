// Resources::loadSprite: PNG files decoded through the image codec, cached by path.
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/bounded_file.h"
#include "platform/log/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"

namespace tamrix {
namespace {

std::mutex g_mutex;
std::unordered_map<std::string, SpritePtr>& cache() {
  static std::unordered_map<std::string, SpritePtr> c;
  return c;
}

// Art files are read whole but bounded, so a planted huge file is refused unread. (No
// streams: they would pull the C++ locale machinery into the browser's download.)
constexpr std::size_t kMaxArtFileBytes = std::size_t{64} << 20;

bool readFile(const std::string& path, std::string& out) {
  std::string reason;
  return readBoundedFile(path, kMaxArtFileBytes, out, reason) == BoundedRead::ok;
}

const std::uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Optional metadata; bad values keep the defaults with one log line.
void readMeta(const std::string& path, Sprite& s) {
  std::string text, reason;
  if (readBoundedFile(path, Resources::kMaxTextBytes, text, reason) != BoundedRead::ok) return;
  const auto j = nlohmann::json::parse(text, nullptr, false);
  bool ok = j.is_object();
  if (ok && j.contains("pixelsPerUnit")) {
    const auto& p = j["pixelsPerUnit"];
    if (p.is_number() && p.get<double>() > 0)
      s.pixelsPerUnit = p.get<float>();
    else
      ok = false;
  }
  if (ok && j.contains("pivot")) {
    const auto& p = j["pivot"];
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      s.pivot = {p[0].get<float>(), p[1].get<float>()};
    else
      ok = false;
  }
  if (!ok) logLine("sprite metadata ignored: " + path);
}

}  // namespace

SpritePtr Resources::loadSprite(const std::string& name) { return loadSprite("sprites", name); }

SpritePtr Resources::loadSprite(const std::string& folder, const std::string& name) {
  const std::string png = Resources::resolve(folder + "/" + name + ".png");
  const std::string key = png.empty() ? "\n" + name : png;
  std::lock_guard lock(g_mutex);
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  auto s = std::make_shared<Sprite>();
  s->name = name;
  std::string bytes;
  PixelImage img;
  const ImageCodec& codec = imageCodec();
  bool read = !png.empty() && readFile(png, bytes);
  if (read && codec.readSize) {
    // The size is all that laying out needs; the pixels are decoded when first drawn.
    read = codec.readSize(bytesOf(bytes), bytes.size(), img.width, img.height) && !img.empty();
    img.file = png;
  } else {
    read = read && codec.decode && codec.decode(bytesOf(bytes), bytes.size(), img) && img.hasPixels();
  }
  if (read) {
    s->image = std::make_shared<PixelImage>(std::move(img));
    readMeta(png.substr(0, png.size() - 4) + ".json", *s);
  } else {
    logLine("sprite not found: " + (png.empty() ? name : png));
  }
  cache()[key] = s;
  return s;
}

PixelImage pixelsOf(const PixelImage& image) {
  if (image.hasPixels() || image.file.empty()) return image;
  std::string bytes;
  PixelImage out;
  const ImageCodec& codec = imageCodec();
  if (!readFile(image.file, bytes) || !codec.decode || !codec.decode(bytesOf(bytes), bytes.size(), out) ||
      out.width != image.width || out.height != image.height) {
    // Only its header was read at load time.
    logLine("sprite not decodable: " + image.file);
    return PixelImage{};
  }
  return out;
}

void Resources::reloadSprite(const std::string& folder, const std::string& name) {
  const std::string png = Resources::resolve(folder + "/" + name + ".png");
  std::lock_guard lock(g_mutex);
  const auto it = png.empty() ? cache().end() : cache().find(png);
  // Its textures are made again from the file (a new version), and every frame showing it
  // is drawn anew.
  if (it != cache().end() && it->second->image && !it->second->image->file.empty()) it->second->image->touch();
}

void Resources::clearSpriteCache() {
  std::lock_guard lock(g_mutex);
  cache().clear();
}

void Resources::releaseUnusedSprites() {
  std::lock_guard lock(g_mutex);
  std::erase_if(cache(), [](const auto& entry) {
    const SpritePtr& s = entry.second;
    // An image held apart from its sprite keeps the sprite too: a second load would make a
    // second texture of the same file.
    return s.use_count() == 1 && s->image && s->image.use_count() == 1;
  });
}

}  // namespace tamrix
