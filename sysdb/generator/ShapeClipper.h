// Cuts the features of a part to the inside of a frame area (GDAL with GEOS): lines become the pieces
// inside, areas their intersection, with outer rings clockwise and holes counter-clockwise. Also turns
// stroked lines into the areas they cover.
#pragma once

#include <vector>

#include "sysdb/generator/SymbolSource.h"

namespace sysdb {

class ShapeClipper {
 public:
  // `area` holds the rings of the clipping polygon.
  static std::vector<PartFeature> Clip(const std::vector<PartFeature>& features, const std::vector<std::vector<Vertex>>& area);

  // The area that a line feature of the given width covers, round at its ends and corners: an area
  // feature with the line's code.
  static PartFeature Stroke(const PartFeature& line, double width);

  // The union of the polygons that clockwise rings and their counter-clockwise holes describe, as rings
  // of non-overlapping polygons (outline fonts let the parts of a glyph overlap).
  static std::vector<std::vector<Vertex>> Union(const std::vector<std::vector<Vertex>>& rings);
};

}  // namespace sysdb
