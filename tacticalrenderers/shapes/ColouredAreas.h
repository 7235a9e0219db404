// The colour primitives of the METOC areas, in one colour given as red, green and blue (each cut to its low
// 8 bits where it is set as one packed value): the polygon filled solid, or outlined 2 wide (solid, dashed
// 4/4, or long-short 4/4 then 12/4), or strung with filled discs of diameter Size every 1.5 Size along its
// boundary from its first vertex; the outlined and dotted forms centre a label TextSize high at the area's
// label point, in the text colour of the unknown affiliation. A shape that is missing, has no vertices or
// has two or fewer appends nothing.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class ColouredAreas {
 public:
  ColouredAreas() = delete;

  static void ConstructColorFilledArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, LONG R, LONG G, LONG B);
  // The dashed normal line wins when both dash flags are set. Size is not read.
  static void ConstructColorOutlinedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                         IArray* pSymbolSet, BSTR label, LONG R, LONG G, LONG B, double Size,
                                         double TextSize, bool isDashedNormalLine, bool isDashedLongShort);
  // A boundary shorter than Size counts as Size long, so it carries one disc; a Size that is not positive
  // draws no disc.
  static void ConstructColorDottedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, BSTR Name, LONG R, LONG G, LONG B, double Size,
                                       double TextSize);
};
