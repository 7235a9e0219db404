// The bypass, clear and penetrate tasks, drawn alike from a triangle (the task areas) and from a three-point
// line (the task lines): the first segment P0 -> P1 is the base, the third point P2 the apex. Bypass is the
// fork with outward arrowheads at the base corners; clear the base with three parallel arrows from the apex
// side onto it; penetrate the base with one arrow onto its middle. Arrowheads scale with the figure, the
// name, date-time groups and location (beside the crossbar or a line through the apex) with the text size.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

struct IArray;

class TaskArrows {
 public:
  TaskArrows() = delete;

  // Each appends its parts in the identifier's line symbol (dashed for status "A"), then the labels. They
  // raise E_POINTER for a shape without three vertices or whose first segment is not a straight line.
  static void ConstructBypass(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                              double dProjectedTextSize);
  static void ConstructClear(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                             IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                             double dProjectedTextSize);
  static void ConstructPenetrate(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                                 double dProjectedTextSize);
};
