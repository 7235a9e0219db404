// Tics square to a line and triangular teeth along it, for the strong points, antitank ditches and their
// kin. Both read the line only and return new geometry for the caller to add with its own symbol. Sides
// follow the host: iSide +1 is the right of the direction of travel, -1 the left.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class TicsAndTeeth {
 public:
  TicsAndTeeth() = delete;

  // floor(density) tics evenly spread along the whole curve: tic k (from 1) starts on the curve at k L /
  // density and runs iSide x dLength square to it, so the last one of a whole-number density stands at the
  // end (the start, for a closed outline). A density below 1 gives an empty polyline; iType is not read.
  static CComPtr<IGeometry> ConstructTics(ICurve* ipCurve, double density, double dLength, int iSide, int iType);
  // Per segment, max(1, floor(L / dLength)) teeth side by side from its start, each dLength wide and 1.125
  // dLength high; with iType 1 a circle of radius 0.1 dLength after every tooth, at half its height. Returns
  // a geometry bag of the teeth polygon and the polyline of what the teeth leave of each segment. A width
  // that is not positive raises E_INVALIDARG.
  static CComPtr<IGeometry> ConstructToothedShape(ICurve* ipCurve, double dLength, int iSide, int iType);
};
