#pragma once
// Text through SDL_ttf with DejaVu Sans: assets/fonts/DejaVuSans.ttf when the assets hold
// it, else the system's copy. A missing font logs one line and draws nothing; a character
// the font lacks draws as its empty box.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/text_rasterizer.h"

namespace tamrix {

class SdlTextRasterizer final : public TextRasterizer {
 public:
  // Empty paths: the default lookup. boldPath empty or missing: the regular face, emboldened.
  explicit SdlTextRasterizer(std::string regularPath = "", std::string boldPath = "");
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  std::shared_ptr<PixelImage> rasterize(const std::string& utf8, int pixelSize, bool bold) override;
  int measure(const std::string& utf8, int pixelSize, bool bold) override;

  static std::string defaultFontPath(bool bold);

 private:
  enum class Face { regular, bold, emboldened };                     // emboldened: the regular file, drawn bold
  void* font(int pixelSize, Face face);                              // TTF_Font*, kept open per size and face
  void* fontFor(const std::string& utf8, int pixelSize, bool bold);  // the face that has its letters

  std::string regular_, bold_;
  bool ttfReady_ = false;
  bool reported_ = false;
  std::map<std::pair<int, Face>, void*> fonts_;
};

// Makes an SdlTextRasterizer the engine's text rasterizer.
void installSdlTextRasterizer();

}  // namespace tamrix
