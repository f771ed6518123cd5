#include "platform/sdl/sdl_install.h"

#include "platform/sdl/png_image_codec.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_popup.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/sdl/sdl_url_opener.h"

namespace tamrix {

void installSdlProviders() {
  // Each provider adds its install call here as it lands; audio opens with the first frame
  // (SdlBackend), not here.
  installPngImageCodec();
  installSdlTextRasterizer();
  installSdlPopup();
  installSdlUrlOpener();
  installSdlClipboard();
}

}  // namespace tamrix
