// The anchorage symbols of the oceanographic points, in magenta 254, 0, 254 about the point (offsets in
// multiples of Size): "HPBA--" an anchor (shank and stock, flukes below), "HPB-A-" the anchor with its shank
// broken by a ring, "HPCP--" a ring inside a diamond; any other code draws the plain anchor with the shank
// ending above the flukes. Rings are 2 wide, anchors 4. The line and area anchorages put one at the middle of
// every segment at three times their size and without a name.
//
// The port facilities: "HPML--" the landing place (a magenta ring about a figure of lines and a quarter arc),
// "HPMO--" the offshore loading facility (two black rings and a frame), "HPM-R-" and "HPD---" a brown block
// 1.2 Size by Size outlined in black.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class AnchoragePoints {
 public:
  AnchoragePoints() = delete;

  // A shape that is not a point appends nothing. A non-empty name is written last, left-justified at (0.3, 0.4)
  // for "HPCP--" and (0.5, 0.4) for the anchors, TextSize high, in the unknown affiliation's colour.
  static void ConstructAnchorage(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // Names at (0.55, 0.4), or (0.65, 0.4) beside the block. Any other code draws no part and writes no name:
  // no branch gives it a place.
  static void ConstructPortFacilities(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // The anchorage line or area boundary: the anchorage line of the whole shape in cells of Size (side 1,
  // depth 0.333) in magenta 255, 0, 255, width 2, then an "HPBA--" anchor of 3 Size at the middle of every
  // segment. A shape of fewer than `minPoints` vertices draws nothing.
  static void ConstructAnchoredLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                    double Size, LONG minPoints);
};
