#include "platform/sdl/sdl_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace tamrix {
namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

bool exists(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string SdlTextRasterizer::defaultFontPath(bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::string bundled = Resources::resolve("fonts/" + file);
  if (exists(bundled)) return bundled;
  return kSystemFontDir + file;
}

SdlTextRasterizer::SdlTextRasterizer(std::string regularPath, std::string boldPath)
    : regular_(regularPath.empty() ? defaultFontPath(false) : std::move(regularPath)),
      bold_(boldPath.empty() && regularPath.empty() ? defaultFontPath(true) : std::move(boldPath)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) logLine(std::string("Text disabled: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  if (ttfReady_) TTF_Quit();
}

void* SdlTextRasterizer::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (bold && exists(bold_)) f = TTF_OpenFont(bold_.c_str(), pixelSize);
  if (!f && exists(regular_)) {
    f = TTF_OpenFont(regular_.c_str(), pixelSize);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  if (!f && !reported_) {
    reported_ = true;  // one line, not one per label per frame
    logLine("Font not found: " + regular_);
  }
  fonts_[key] = f;
  return f;
}

std::shared_ptr<PixelImage> SdlTextRasterizer::rasterize(const std::string& utf8, int pixelSize, bool bold) {
  if (!ttfReady_ || utf8.empty() || pixelSize <= 0) return nullptr;
  auto* f = static_cast<TTF_Font*>(font(pixelSize, bold));
  if (!f) return nullptr;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto img = std::make_shared<PixelImage>();
  img->width = rgba->w;
  img->height = rgba->h;
  img->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img->rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  img->touch();
  return img;
}

int SdlTextRasterizer::measure(const std::string& utf8, int pixelSize, bool bold) {
  if (!ttfReady_ || utf8.empty() || pixelSize <= 0) return 0;
  auto* f = static_cast<TTF_Font*>(font(pixelSize, bold));
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

void installSdlTextRasterizer() {
  // Every backend start installs providers; keep the fonts already open.
  if (dynamic_cast<SdlTextRasterizer*>(textRasterizer())) return;
  setTextRasterizer(std::make_shared<SdlTextRasterizer>());
}

}  // namespace tamrix
