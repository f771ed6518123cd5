#pragma once
// GridSpawner: authored on the board's scene object; it has no fields and no behaviour.
#include "platform/scene_graph/component.h"

namespace tamrix {

class GridSpawner : public ComponentOf<GridSpawner> {};

}  // namespace tamrix
