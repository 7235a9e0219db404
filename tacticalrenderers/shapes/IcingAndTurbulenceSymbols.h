// The aviation hazard weather symbols: rime icing as a bowl open upwards (clear icing the bowl turned over)
// crossed by one to three upright staffs, mixed icing as a half-size rime and clear bowl side by side each
// crossed by the staffs, all in (128, 96, 16); turbulence as a blue caret with feet and further carets above;
// mountain waves as a blue ellipse. Label at (1.0, 0.4).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class IcingAndTurbulenceSymbols {
 public:
  IcingAndTurbulenceSymbols() = delete;

  // StaffCount 1 light, 2 moderate, 3 (or more) severe; 0 or less the bowl alone.
  static void ConstructRimeIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                      int StaffCount, BSTR Name, double Size, double TextSize);
  static void ConstructClearIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       int StaffCount, BSTR Name, double Size, double TextSize);
  static void ConstructMixedIcingPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       int StaffCount, BSTR Name, double Size, double TextSize);
  static void ConstructTurbulencePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       BSTR Name, double Size, double TextSize, bool HasFeet, bool IsSevere,
                                       bool IsExtreme);
  static void ConstructMountainWavesPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                          IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
};
