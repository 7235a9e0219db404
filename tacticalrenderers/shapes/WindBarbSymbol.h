// The wind barb of the weather symbols: a black staff 3.5 Size long from the station point toward the wind
// direction (compass degrees), carrying from its tip inward square flags (100), one pennant (50), full barbs
// (10) and a half barb (5) for the speed rounded to a multiple of 5, on the staff's clockwise side above the
// x axis and its counter-clockwise side below it; the name label at (0.1, 0.1).
//
// Texts are read as numbers the one way (FieldNumber): a direction that is empty or no number refuses the
// barb (E_INVALIDARG with the reason); a speed that is empty, no number or below 0 draws the staff without
// barbs, noted as the graphic's shortfall (GraphicShortfall). Speeds are counted up to kMaxWindBarbSpeed (at
// most five flags, which the staff holds). A shape that is not a point raises E_POINTER.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class WindBarbSymbol {
 public:
  WindBarbSymbol() = delete;

  static constexpr long kMaxWindBarbSpeed = 500;

  static void ConstructWindBarb(IGeometry* pShape, const CComBSTR& sSymbolID, IGeometryCollection* pGeometryCollection,
                                IArray* pSymbolSet, BSTR sDirection, BSTR sSpeed, BSTR Name, double Size,
                                double TextSize);
  // The speed count of a speed: rounded to a multiple of 5 (halves up), within the cap.
  static long WindBarbSpeedCount(double speed);
  // The staff angle of a direction in whole degrees counter-clockwise from +x: trunc(450 - direction) rem 360.
  static double WindBarbStaffAngle(double direction);
};
