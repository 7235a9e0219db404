// The obscuration weather symbols: dust and sand storms as a brown S with a right-pointing arrow of one or
// two shafts, blowing dust or sand as the S pierced by an upward arrow, the dust devil as three stacked rings
// open to the right; haze as a brown figure of eight on its side; smoke as a brown stroke with a wavy top;
// blowing snow as a green right-pointing arrow crossed by an upward arrow.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class DustHazeSmokeSymbols {
 public:
  DustHazeSmokeSymbols() = delete;

  // "WSDSLM", "WSDSS-", "WSDD--", "WSDB--"; any other code draws the S alone.
  static void ConstructDustOrSand(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                  IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructHazePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                 BSTR Name, double Size, double TextSize);
  static void ConstructSmokePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                  BSTR Name, double Size, double TextSize);
  // "WSSBLM", "WSSBH-"; any other code draws the label alone.
  static void ConstructBlowingSnowPoint(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
