// The antitank obstacles drawn at a point: an equilateral triangle of side 3 s standing on a horizontal base
// whose middle is the point, apex up; then the labels of ConstructPointText2 with size s and offset 1.75 s:
// the date-time group right-justified ending at (x - 1.75 s, y + s), the name from (x + 1.75 s, y + s) and the
// location from (x + 1.75 s, y - 0.2 s), in dProjectedTextSize (s when 0). The shape must be a point (else
// E_POINTER before anything is appended).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class AntitankObstaclePoints {
 public:
  AntitankObstaclePoints() = delete;

  // Fixed and prefabricated: the closed triangle filled solid in the affiliation colour, without outline.
  static void ConstructFixed(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                             IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                             double dProjectedTextSize, IGraphicTextFactory* ipTextFactory);
  // Moveable and prefabricated: the closed triangle hollow, outlined solid in the affiliation colour.
  static void ConstructPrefab(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                              double dProjectedTextSize, IGraphicTextFactory* ipTextFactory);
  // Moveable: the two upper sides as one open line in the affiliation's line symbol, dashed for status "A".
  static void ConstructMoveable(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sLocation, double dProjectedSize,
                                double dProjectedTextSize, IGraphicTextFactory* ipTextFactory);
};
