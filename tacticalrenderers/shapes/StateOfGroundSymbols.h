// The state-of-ground symbols: a black box Size square about the point (width 4) with marks inside, by
// function code: dots for moist, wet and flooded ground; a line or wavy lines for frozen ground, glaze and ice;
// the letter S or D for loose dust or sand and dry cracked ground; stars, a diagonal and arrows for snow
// cover. A code the routine does not compare draws the full box. Label at (0.55, 0.4).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class StateOfGroundSymbols {
 public:
  StateOfGroundSymbols() = delete;

  static void ConstructDottedNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                         IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructLinedNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructLetteredNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                           IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructStarredNoSnowNoIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                          IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
