// The frozen-precipitation weather symbols: snow as one to four green six-armed stars in six intensities,
// rain or drizzle and snow mixes and showers of stars, dots and daggers, ice pellets as one, three or four
// red open triangles with a dot, hail as a red filled triangle over a dagger, snow grains as a green open
// triangle crossed by a line, and ice crystals as a red double-headed arrow.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class SnowAndIceSymbols {
 public:
  SnowAndIceSymbols() = delete;

  // "WSS-LI", "WSS-LC", "WSS-MI", "WSS-MC", "WSS-HI", "WSS-HC".
  static void ConstructSnowPoint(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // "WSM-L-", "WSM-MH", "WSMSL-", "WSMSMH", "WSSSL-", "WSSSMH".
  static void ConstructRainSnowMix(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // "WSPLL-", "WSPLM-", "WSPLH-".
  static void ConstructIcePellets(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructHail(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                            bool Crossbar, BSTR Name, double Size, double TextSize);
  static void ConstructSnowGrains(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                  BSTR Name, double Size, double TextSize);
  static void ConstructIceCrystals(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                   BSTR Name, double Size, double TextSize);
};
