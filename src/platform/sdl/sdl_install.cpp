#include "platform/sdl/sdl_install.h"

#include "platform/sdl/sdl_image_codec.h"

namespace tamrix {

void installSdlProviders() {
  // Each provider adds its install call here as it lands.
  installSdlImageCodec();
}

}  // namespace tamrix
