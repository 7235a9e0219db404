// The hydrographic danger symbols of the oceanographic points about the point (offsets in multiples of Size):
// submerged rock "HHRS--" (pale blue disc, dashed black circle, plus sign), rock awash "HHRA--", kelp "HHDK--"
// (a grey frond), naval mine "HHDMDB" (red circle) and "HHDMDF" (red disc) on three legs 0.2 above the point,
// snags "HHDS--" (pale blue ellipse 1.5 by 1, dashed outline), wreck uncovering "HHDWA-" (grey water line,
// mast and hull) and wreck submerged "HHDWB-" (the snag ellipse crossed by a line with three strokes).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class HydrographicDangers {
 public:
  HydrographicDangers() = delete;

  // A shape that is not a point, or a code none of the eight, appends nothing, not even the name; a non-empty
  // name is written last, left-justified at the symbol's upper right, TextSize high.
  static void ConstructDangerHazard(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
