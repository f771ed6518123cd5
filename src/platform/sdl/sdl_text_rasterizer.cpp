/*
 * Turns UTF-8 text into RGBA pixel images and measures its width through SDL_ttf, with a bold look
 * made from the regular file where the bold one falls short. Rasterizing and measuring both pick
 * their font through fontFor, which draws on a cache of opened fonts keyed by pixel size and face.
 * That cache lives until the destructor, which closes the fonts before shutting SDL_ttf down. When
 * SDL_ttf fails to start, text yields a null image and width 0.
 */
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

// The error_code overload makes a failed lookup count as absent instead of throwing.
bool exists(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The next code point of valid UTF-8 at `at`, moving past it; a stray byte is skipped as 0.
Uint32 nextCodePoint(const std::string& s, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at++);
  // The lead byte's high bits give the number of bytes that follow; -1 marks a continuation byte
  // or an invalid lead.
  const int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
  if (more < 0) return 0;
  // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for one, two or three followers. C3
  // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  Uint32 cp = more == 0 ? lead : lead & (0x3fu >> more);
  for (int i = 0; i < more; ++i) {
    // The offending byte is not consumed, so the next call starts on it.
    if (at >= s.size() || (byte(at) & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at++) & 0x3fu);
  }
  return cp;
}

// Whether `face` lacks a character of the text that `other` has.
bool lacksWhatOtherHas(TTF_Font* face, TTF_Font* other, const std::string& utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    // ASCII is taken as present in both faces and costs no glyph lookup.
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      ++at;
      continue;
    }
    const Uint32 cp = nextCodePoint(utf8, at);
    // A character missing from both faces does not count, since switching would gain nothing.
    if (cp && !TTF_GlyphIsProvided32(face, cp) && TTF_GlyphIsProvided32(other, cp)) return true;
  }
  return false;
}

}  // namespace

std::string SdlTextRasterizer::defaultFontPath(bool bold) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::string bundled = Resources::resolve("fonts/" + file);
  if (exists(bundled)) return bundled;
  // Returned unchecked; font() tests that the file exists before opening it.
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

void* SdlTextRasterizer::font(int pixelSize, Face face) {
  const auto key = std::make_pair(pixelSize, face);
  // A null entry is a hit too, so a font that failed to open is not tried again.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const bool bold = face != Face::regular;
  TTF_Font* f = nullptr;
  if (face == Face::bold && exists(bold_)) f = TTF_OpenFont(bold_.c_str(), pixelSize);
  if (!f && exists(regular_)) {
    f = TTF_OpenFont(regular_.c_str(), pixelSize);
    // The style sticks to this TTF_Font, which has its own cache key, so the regular face at the
    // same size stays plain.
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  if (!f && !reported_) {
    reported_ = true;  // one line, not one per label per frame
    logLine("Font not found: " + regular_);
  }
  fonts_[key] = f;
  return f;
}

void* SdlTextRasterizer::fontFor(const std::string& utf8, int pixelSize, bool bold) {
  auto* f = static_cast<TTF_Font*>(font(pixelSize, bold ? Face::bold : Face::regular));
  // A bold file may hold fewer letters than the regular one (the browser's holds the game's
  // own texts only): a text with a letter only the regular has is drawn in it, emboldened.
  if (!f || !bold) return f;
  auto* regular = static_cast<TTF_Font*>(font(pixelSize, Face::regular));
  if (regular && lacksWhatOtherHas(f, regular, utf8)) return font(pixelSize, Face::emboldened);
  return f;
}

std::shared_ptr<PixelImage> SdlTextRasterizer::rasterize(const std::string& utf8, int pixelSize, bool bold) {
  if (!ttfReady_ || utf8.empty() || pixelSize <= 0) return nullptr;
  auto* f = static_cast<TTF_Font*>(fontFor(utf8, pixelSize, bold));
  if (!f) return nullptr;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  // RGBA32 means bytes in the order R, G, B, A on either endianness, as the image stores them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto img = std::make_shared<PixelImage>();
  img->width = rgba->w;
  img->height = rgba->h;
  img->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may exceed width * 4, while the image's rows are
  // packed.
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
  // The same font choice as in rasterize, so the width belongs to the face that is drawn.
  auto* f = static_cast<TTF_Font*>(fontFor(utf8, pixelSize, bold));
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

void installSdlTextRasterizer() {
  // Every backend start installs providers; keep the fonts already open.
  if (dynamic_cast<SdlTextRasterizer*>(textRasterizer())) return;
  // Reached with no rasterizer set or one of another type, as the cast is null for both.
  setTextRasterizer(std::make_shared<SdlTextRasterizer>());
}

}  // namespace tamrix
