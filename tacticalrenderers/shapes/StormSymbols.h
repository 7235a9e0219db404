// The storm weather symbols: thunderstorms on the right or (heavy) left base with brackets, a dot, slash and
// star, or a triangle; funnel cloud, squall and lightning; the tropical storm (open or filled centre with two
// filled arms, also drawn by the meteorological areas); volcanic eruption and ash in black. Storms are red.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class StormSymbols {
 public:
  StormSymbols() = delete;

  // "WST-NP", "WSTMR-", "WSTHR-", "WSTMH-", "WSTHH-".
  static void ConstructTStorm(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // "WST-FC", "WST-SQ", "WST-LG".
  static void ConstructOtherStorm(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructTropicalStorm(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                     bool Filled, BSTR Name, double Size, double TextSize);
  // "WSVE--", "WSVA--".
  static void ConstructVolcanicEruption(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
