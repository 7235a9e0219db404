// The water-turbulence, tide and man-made structure symbols of the oceanographic points, about the point
// (offsets in multiples of Size): "HHDE--" and "TCCW--" three grey curls end to end; "TCCTD-" a grey diamond;
// "TCCTG-" a tan rectangle with magenta letters "SS"; "MF----" two black triangles tip to tip at the point;
// "ML----" a black chevron pointing right; "MOA---" a black trapezoid with cross bracing; "MPA---" the
// overcast cloud-cover disc. Lines are 2 wide.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class HydrographyPoints {
 public:
  HydrographyPoints() = delete;

  // A shape that is not a point appends nothing. A non-empty name is written last, left-justified, TextSize
  // high, in the unknown affiliation's colour: at (1.05, 0.4) after the curls, (0.4, 0.4) after the diamond,
  // (0.65, 0.4) after the rectangle and (0.5, 0.4) after the structures. Any other code draws no part and
  // writes no name: no branch gives it a place.
  static void ConstructMiscellaneousHydrography(IGeometry* pShape, BSTR sFuncCode,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                                double Size, double TextSize);
  // The curl in a box SizeX wide and SizeY high about the centre: six quarter ellipses from its lower-left
  // corner up to (0.1, 0.5), round to the centre and down to its lower-right corner; null without a centre.
  static CComPtr<IPolyline> ConstructHairpin(IPoint* ipCenter, double SizeX, double SizeY);
};
