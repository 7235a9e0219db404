// The weapons and sensor range fans about the weapon's point, in the affiliation line (dashed for status "A"),
// ranges given as texts of metres made map distances at the point, the direction of engagement a compass
// azimuth:
//  - ConstructRangeFans: a circle for each range (in the texts' order), "MIN RG", "MIN RG (1)", "MIN RG (2)"
//    and "Ht" under each circle's lowest point, and the engagement arrow (a shaft to 1.2 and a filled head
//    tipped at 1.3 times the largest range).
//  - ConstructRangeSector: the arrow, two arcs at the minimum and maximum range from the left limit (degrees
//    counter-clockwise of the direction) to the right limit (clockwise), the limit lines closing the band,
//    dashed connectors from the inner arc to the point, and "LEFT LIMIT", "RIGHT LIMIT", "MIN RG" and
//    "MAX RG & Ht".
// Texts and the direction are read as numbers the one way (FieldNumber). A range that is no number or below 0,
// a sector's range that is empty, or a limit that is empty or no number, is left out with what needs it, and
// noted as the graphic's shortfall (GraphicShortfall): the circle and labels of that range, the arc of that
// range and the band's sides, the band without both limits; a circular fan's empty range just has no circle
// (a fan of one or two rings). The arrow follows the largest range given, and a fan without any range is
// refused (E_INVALIDARG with the reason). A direction that is empty or no number leaves out the circular
// fan's arrow (noted) and refuses the sector. Limits whose sum is below 0 or above 360 span 0 or 360 degrees.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "tacticalrenderers/framework/FieldNumber.h"

class RangeFans {
 public:
  RangeFans() = delete;

  // pArray: three ranges; fewer than three texts draw nothing.
  static void ConstructRangeFans(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                 int StringCount, const FieldNumber& Direction, double TextSize);
  // pArray: left limit, right limit, minimum range, maximum range; fewer than four texts draw nothing.
  static void ConstructRangeSector(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, IDisplayTransformation* ipDT, const BSTR* pArray,
                                   int StringCount, const FieldNumber& Engagement, double TextSize);
  // The mathematical angle in degrees (counter-clockwise from +x) of a compass azimuth, reduced as the
  // constructions reduce it: 450 - azimuth, its whole part taken modulo 360 keeping its sign.
  static double EngagementDegrees(double Direction);
};
