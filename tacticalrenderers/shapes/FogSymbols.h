// The fog weather symbols: rows of horizontal bars in one polyline, yellow for fog and mist (short bars from
// 0.15 to 0.45 Size either side, full bars across 0.9 Size), red for freezing fog with a V and a filled
// triangle below the bars (short bars 0.3 to 0.5, full bars across Size).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class FogSymbols {
 public:
  FogSymbols() = delete;

  // "WSFGPS", "WSFGCS", "WSFGP-", "WSFGSV", "WSFGSO", "WSBR--"; any other code appends an empty polyline.
  static void ConstructFog(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                           IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // "WSFGFV" (short bars on top), "WSFGFO" (a full bar on top); any other code draws no top row.
  static void ConstructFreezingFog(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
