// The fishing and crossing symbols of the oceanographic points, about the point (offsets in multiples of
// Size): the fish of two arcs of radius 0.64 with a tail, magenta and closed for the fishing harbour "HPFH--"
// (framed by an arch and a bowl, with a gill), grey with an open tail for the fish stakes "HPFS--" (between
// two rows of five stakes) and any other code (the fish alone); the short pieces of line "HPFS-*" (two grey
// strokes), "HPM-FC" and "HPM-CC" (a dashed stroke leading to a hull, magenta or black). Lines are 2 wide.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class FishingPoints {
 public:
  FishingPoints() = delete;

  // A shape that is not a point appends nothing. A non-empty name is written last, left-justified at
  // (0.55, 0.4), TextSize high, in the unknown affiliation's colour.
  static void ConstructFishing(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                               IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // Names at (0.7, 0.4) for "HPFS-*" and (0.5, 0.4) for the crossings. Any other code draws no part and
  // writes no name: no branch gives it a place.
  static void ConstructMisnomeredLinePoint(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                           IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
