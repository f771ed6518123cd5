#include "platform/sdl/sdl_install.h"

namespace tamrix {

void installSdlProviders() {
  // Each provider adds its install call here as it lands.
}

}  // namespace tamrix
