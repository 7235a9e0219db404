// The liquid-precipitation weather symbols: rain as one to four green dots and drizzle as one to four green
// commas in six intensities (placed on one pattern of unit 1/3 or 0.3 Size), rain showers as a green dagger
// with one or two dots, freezing rain and drizzle as a red sinuous line with one or two dots or commas, and
// precipitation of unknown kind as a green arch.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class RainAndDrizzleSymbols {
 public:
  RainAndDrizzleSymbols() = delete;

  // "WSR-LI", "WSR-LC", "WSR-MI", "WSR-MC", "WSR-HI", "WSR-HC" (drizzle: "WSD-" and the same endings).
  static void ConstructLightIntermittentRain(IGeometry* pShape, BSTR sFuncCode,
                                             IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                             double Size, double TextSize);
  static void ConstructLightIntermittentDrizzle(IGeometry* pShape, BSTR sFuncCode,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                                double Size, double TextSize);
  // The crossbar for "WSRSMH", a second dot for "WSRST-".
  static void ConstructRainShower(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // DotCount 1: the left dot; 2 or more: the right one, then the left one.
  static void ConstructFreezingRainPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                         IArray* pSymbolSet, int DotCount, BSTR Name, double Size, double TextSize);
  static void ConstructFreezingDrizzlePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, int DotCount, BSTR Name, double Size, double TextSize);
  static void ConstructUnknownPrecipitation(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
