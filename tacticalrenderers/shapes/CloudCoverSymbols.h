// The cloud cover, calm-wind and tropopause weather symbols: a circle filled or marked by the sky covered
// (clear, few, scattered, broken, overcast, obscured; the tropical depression's red crossed circle), calm
// winds as two black circles, and the tropopause and freezing levels as an outline (coloured as the name
// label is) around a letter and a level text.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"

class CloudCoverSymbols {
 public:
  CloudCoverSymbols() = delete;

  // "CCCSCS", "CCCSFC", "CCCSSC", "CCCSBC", "CCCSOC", "CCCSOB", "WSTSD-" (red); any other the circle alone.
  static void ConstructCloudCoverage(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructCalmWindsPoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                      BSTR Name, double Size, double TextSize);
  // `Text` "L" (low: pointed down), "H" (high: pointed up), "T" (level) or "F" (freezing level); any other an
  // outline without points. `Direction` is the level text (null: empty).
  static void ConstructTropopausePoint(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                       BSTR Text, BSTR Name, BSTR Direction, double Size, double TextSize);
};
