// The openings in the ice, in black lines 1.5 wide: cracks ("IOC---", the line), cracks at a specific
// location ("IOCS--", the line crossed by ticks 0.666 Size long every Size along each segment, none at a
// segment's start or in its last Size), lead ("IOL---", two parallels Size to either side, no centre line)
// and frozen lead ("IOLF--", the parallels joined by rungs every Size along the first). Offsets are the
// host's: a positive distance lies to the right of the direction of travel.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class IceCracks {
 public:
  IceCracks() = delete;

  // Any other code appends nothing; sName and sDTG are not read.
  static void ConstructIceCracks(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                 BSTR sName, BSTR sDTG, BSTR sCode, double dSize);
  // A new polyline parallel to the curve at the signed distance, formed by the host's offset kind `lHow`;
  // empty when the host finds no offset.
  static CComPtr<IGeometry> ConstructOffsetCurve(IPolycurve* pInCurve, double dDistance, LONG lHow);
  // Rungs from `first` to the nearest points of `second`, every `size` along `first`: none at its start or in
  // its last `size`.
  static CComPtr<IGeometry> ConstructRungs(IGeometry* first, IGeometry* second, double size);
};
