// The aids to navigation of the oceanographic points, about the point (offsets in multiples of Size): the
// light vessel "HALV--" (a ship over a base line with a position circle) and the lighthouse "HALH--" (a
// tower and lamp circle with nine rays over the top), black and 4 wide; the beacon "HABA--" (black, a filled
// tower on an oval), the default buoy "HABB--" (black, a body over a position circle, a magenta "?"), the
// marker "HABM--" (magenta, a board on a post), the perch "HABP--" (the overcast cloud-cover disc) and the
// light "HAL---" (a magenta flare).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class NavigationAidPoints {
 public:
  NavigationAidPoints() = delete;

  // A shape that is not a point appends nothing. A non-empty name is written last, left-justified at
  // (0.5, 0.4), TextSize high, in the unknown affiliation's colour; any other code writes the name alone.
  static void ConstructLightPoint(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // The same frame with the name at (0.55, 0.4).
  static void ConstructAidToNavigation(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
