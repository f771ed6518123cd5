/*
 * Sorts draw items and keeps one static list of draw sources as plain pointers, so a source has to
 * be removed before it is destroyed.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace tamrix {
namespace {
std::vector<DrawSource*>& sources() {
  static std::vector<DrawSource*> s;
  return s;
}
}  // namespace

void DrawList::sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Sequence settles ties within the same layer and sortingOrder.
    return a.sequence < b.sequence;
  });
}

void addDrawSource(DrawSource& source) {
  auto& s = sources();
  if (std::find(s.begin(), s.end(), &source) == s.end()) s.push_back(&source);
}
void removeDrawSource(DrawSource& source) { std::erase(sources(), &source); }
const std::vector<DrawSource*>& drawSources() { return sources(); }

}  // namespace tamrix
