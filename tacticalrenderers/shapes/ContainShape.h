// The contain task: a half circle with eleven inward spikes on the input's first segment P0 -> P1, on the
// side away from the third point T, and an arrow from T to the first segment's middle M whose shaft is
// broken between 40 % and 60 % for the letters "ENY"; the name, date-time groups and location stacked above
// the top of the half circle. The arrowhead and "ENY" scale with d1 = 0.4 |M T|.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class ContainShape {
 public:
  ContainShape() = delete;

  // Appends, with the line symbol of the identifier's affiliation (dashed for status "A"): the shaft (two
  // paths), the open arrowhead at M (barbs 0.2 d1), the half circle, the spikes (one path each, half a
  // radius long, pointing at M); then "ENY" (0.2 d1 high, beside the gap, upright) and the labels in
  // dProjectedTextSize. Raises E_POINTER before appending anything when the input has no second segment.
  static void ConstructContain(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                               IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                               double dProjectedTextSize);
};
