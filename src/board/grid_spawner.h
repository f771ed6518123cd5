#pragma once
// GridSpawner: authored on the board's scene object; it has no fields and no behaviour.
#include "platform/scene/component.h"

namespace tamrix {

class GridSpawner : public ComponentOf<GridSpawner> {};

}  // namespace tamrix
