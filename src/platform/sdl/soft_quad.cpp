#include "platform/sdl/soft_quad.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tamrix {
namespace {

// Corners beyond this many pixels could overflow the int edge functions: SDL's own then.
constexpr float kMaxCoord = 4096;

struct Pt {
  int x = 0, y = 0;
};

// Coordinates in half pixels, as SDL keeps them: pixel centres are odd.
int cross(const Pt& a, const Pt& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool topLeft(const Pt& a, const Pt& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// (x * y) / 255 for bytes, as SDL's blender truncates it.
std::uint32_t mul255(std::uint32_t x, std::uint32_t y) { return x * y / 255; }

std::uint32_t blend(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 255) return s;
  const std::uint32_t k = 255 - a;
  const std::uint32_t r = mul255((s >> 16) & 0xff, a) + mul255(k, (d >> 16) & 0xff);
  const std::uint32_t g = mul255((s >> 8) & 0xff, a) + mul255(k, (d >> 8) & 0xff);
  const std::uint32_t b = mul255(s & 0xff, a) + mul255(k, d & 0xff);
  const std::uint32_t da = a + mul255(k, d >> 24);
  return (da << 24) | (r << 16) | (g << 8) | b;
}

SoftClip intersect(const SoftClip& a, const SoftClip& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {};
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// One triangle, its texel corners already pulled in from the far edges.
void blendTriangle(const SoftPixels& dst, const SoftClip& clip, const SoftTexels& src, const Pt d[3], const Pt s[3]) {
  int area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  const SoftClip box = intersect(intersect({minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1},
                                           {0, 0, dst.w, dst.h}),
                                 clip);
  if (box.w <= 0 || box.h <= 0) return;

  const bool clockwise = area > 0;
  area = std::abs(area);
  const int sign = clockwise ? 1 : -1;
  // Edge functions at the box's first pixel centre and their steps per pixel, x and y.
  const int px = box.x * 2 + 1, py = box.y * 2 + 1;
  const std::int64_t row0[3] = {sign * cross(d[1], d[2], px, py), sign * cross(d[2], d[0], px, py),
                                sign * cross(d[0], d[1], px, py)};
  const std::int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2,
                                 sign * (d[0].y - d[1].y) * 2};
  const std::int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2,
                                 sign * (d[1].x - d[0].x) * 2};
  const int bias[3] = {topLeft(d[1], d[2], clockwise) ? 0 : -1, topLeft(d[2], d[0], clockwise) ? 0 : -1,
                       topLeft(d[0], d[1], clockwise) ? 0 : -1};
  const std::int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x, s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
  // Texel coordinate numerators over area, and their exact steps along a row.
  const std::int64_t numStepX = stepX[0] * s20x + stepX[1] * s21x, numStepY = stepX[0] * s20y + stepX[1] * s21y;
  const std::int64_t qStepX = floorDiv(numStepX, area), rStepX = numStepX - qStepX * area;
  const std::int64_t qStepY = floorDiv(numStepY, area), rStepY = numStepY - qStepY * area;

  for (int y = 0; y < box.h; ++y) {
    // The span of the row where every edge function, with its bias, is at least zero.
    std::int64_t lo = 0, hi = box.w - 1;
    std::int64_t w[3];
    for (int i = 0; i < 3; ++i) {
      w[i] = row0[i] + y * stepY[i];
      const std::int64_t k = w[i] + bias[i];
      if (stepX[i] == 0) {
        if (k < 0) hi = -1;
      } else if (stepX[i] > 0) {
        lo = std::max(lo, -floorDiv(k, stepX[i]));  // ceil(-k / step)
      } else {
        hi = std::min(hi, floorDiv(k, -stepX[i]));
      }
    }
    if (lo > hi) continue;
    const std::int64_t w0 = w[0] + lo * stepX[0], w1 = w[1] + lo * stepX[1];
    const std::int64_t nx = w0 * s20x + w1 * s21x + std::int64_t{s[2].x} * area;
    const std::int64_t ny = w0 * s20y + w1 * s21y + std::int64_t{s[2].y} * area;
    // Inside the triangle both numerators are at least zero: SDL's truncation is a floor.
    std::int64_t qx = nx / area, rx = nx - qx * area, qy = ny / area, ry = ny - qy * area;
    std::uint32_t* out = dst.pixels + static_cast<std::ptrdiff_t>(box.y + y) * dst.pitch + box.x;
    for (std::int64_t x = lo; x <= hi; ++x) {
      const std::uint32_t t = src.pixels[static_cast<std::ptrdiff_t>(qy) * src.w + qx];
      if (t >> 24) out[x] = blend(t, out[x]);
      qx += qStepX;
      rx += rStepX;
      if (rx >= area) {
        rx -= area;
        ++qx;
      }
      qy += qStepY;
      ry += rStepY;
      if (ry >= area) {
        ry -= area;
        ++qy;
      }
    }
  }
}

bool inUnit(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

bool blendQuadLikeSdl(const SoftPixels& dst, const SoftClip& clip, const SoftTexels& src, const float xy[8],
                      const float uv[8]) {
  if (!dst.pixels || !src.pixels || src.w <= 0 || src.h <= 0) return false;
  for (int i = 0; i < 8; ++i) {
    if (!(xy[i] > -kMaxCoord && xy[i] < kMaxCoord) || !inUnit(uv[i])) return false;
  }
  // Two corners in line with an axis may make the quad an axis-aligned rectangle, which SDL
  // draws as a copy instead.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (xy[2 * i] == xy[2 * j] || xy[2 * i + 1] == xy[2 * j + 1]) return false;

  Pt d[4], s[4];
  for (int i = 0; i < 4; ++i) {
    d[i] = {static_cast<int>(xy[2 * i]) * 2, static_cast<int>(xy[2 * i + 1]) * 2};
    s[i] = {static_cast<int>(uv[2 * i] * static_cast<float>(src.w)),
            static_cast<int>(uv[2 * i + 1] * static_cast<float>(src.h))};
  }
  static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  Pt td[2][3], ts[2][3];
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 3; ++k) {
      td[t][k] = d[kTriangles[t][k]];
      ts[t][k] = s[kTriangles[t][k]];
    }
    // Texels are read up to the far corner included: SDL pulls the far ones in by one.
    const int maxX = std::max({ts[t][0].x, ts[t][1].x, ts[t][2].x}),
              minX = std::min({ts[t][0].x, ts[t][1].x, ts[t][2].x});
    const int maxY = std::max({ts[t][0].y, ts[t][1].y, ts[t][2].y}),
              minY = std::min({ts[t][0].y, ts[t][1].y, ts[t][2].y});
    for (Pt& p : ts[t]) {
      if (maxX > minX && p.x == maxX) --p.x;
      if (maxY > minY && p.y == maxY) --p.y;
    }
    for (const Pt& p : ts[t])
      if (p.x < 0 || p.y < 0 || p.x >= src.w || p.y >= src.h) return false;
    // SDL scales the third corner's texel by the area in int.
    const std::int64_t area = std::abs(std::int64_t{cross(td[t][0], td[t][1], td[t][2].x, td[t][2].y)});
    if (area * std::max(src.w, src.h) > std::numeric_limits<int>::max()) return false;
  }
  const SoftClip screen = intersect(clip, {0, 0, dst.w, dst.h});
  for (int t = 0; t < 2; ++t) blendTriangle(dst, screen, src, td[t], ts[t]);
  return true;
}

}  // namespace tamrix
