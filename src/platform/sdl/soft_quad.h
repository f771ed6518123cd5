#pragma once
// A textured quad blended onto an ARGB8888 surface pixel for pixel as SDL's software
// renderer draws it through SDL_RenderGeometry with white vertices and indices
// {0, 1, 2, 0, 2, 3}: corners truncated to whole pixels, the top-left fill rule, nearest
// texels from integer barycentric weights, straight-alpha blending. Only the covered span
// of each row is visited and the texel steps are exact integer increments, instead of a
// 64-bit division per texel coordinate over the whole bounding box.
#include <cstdint>

namespace tamrix {

struct SoftPixels {
  std::uint32_t* pixels = nullptr;  // ARGB8888
  int pitch = 0;                    // in pixels
  int w = 0, h = 0;
};

struct SoftTexels {
  const std::uint32_t* pixels = nullptr;  // ARGB8888, rows packed
  int w = 0, h = 0;
};

struct SoftClip {
  int x = 0, y = 0, w = 0, h = 0;
};

// xy and uv: the four corners, x then y. Returns false, drawing nothing, when SDL would
// take another path for the quad (an axis-aligned rectangle, texture coordinates outside
// 0..1) or its integer arithmetic would overflow; the caller then lets SDL draw it.
bool blendQuadLikeSdl(const SoftPixels& dst, const SoftClip& clip, const SoftTexels& src, const float xy[8],
                      const float uv[8]);

}  // namespace tamrix
