// DrawnBoxes: the boxes, in map units, of what symbols show on a display, for laying leaders' columns clear of
// them: a force-element graphic's or a stack's bounds as drawn, and what the layers a map draws before a given
// one show: each force-element layer's symbols, each tactical graphic's texts and point pictures (not its lines
// and areas, which run under any place a column could take).
#pragma once

#include <vector>

struct IDisplay;
struct IEnvelope;
struct IHostMap;
struct ILayer;
struct IUnknown;

namespace quolmap {

struct Box {
  double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  Box Moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  bool Overlaps(const Box& other) const {
    return !Empty() && !other.Empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  void Include(const Box& other);
};

// The item's bounds as it draws on the display (a cached graphic, or a stack by its current graphic and its
// fanned frames); empty when it has none. `scratch` is an envelope to measure with.
Box BoundsOf(IDisplay* display, IUnknown* item, IEnvelope* scratch);

// What the visible layers the map draws before `layer` show on the display (they are drawn, so their graphics
// stand where this draw puts them): the boxes of units' symbols, and of tactical graphics' texts and point
// pictures; none when the layer is not the map's.
struct DrawnBefore {
  std::vector<Box> units, graphics;
};
DrawnBefore DrawnBeforeLayer(IHostMap* map, ILayer* layer, IDisplay* display, IEnvelope* scratch);

}  // namespace quolmap
