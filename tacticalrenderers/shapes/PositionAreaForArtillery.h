// The position area for artillery in its two forms, outlined in the affiliation line (dashed for status "A")
// with "PAA" written s high (centred, level) in each of four breaks of the outline.
//  - ConstructPAA, the rectangle: the envelope of the shape, each side broken in its middle (the left and
//    right sides by 1.2 s, the top and bottom by 3 s), drawn as one polyline of four corner pieces; the name
//    and date-time group t high at the envelope's label point.
//  - ConstructPositionAreaForArtillery, the circle: a circle of `Radius` metres on the ground about the
//    point, broken at north and south by 4 h and at east and west by 2 h degrees (h = atan(s / 2 R) of the
//    map radius R), as four arcs; the texts on the circle at the four compass points, lowered by 0.4 s.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class PositionAreaForArtillery {
 public:
  PositionAreaForArtillery() = delete;

  // A side shorter than its break yields the corner itself for the points it lacks.
  static void ConstructPAA(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                           IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR sName, BSTR sDTG,
                           double dProjectedSize, double dProjectedTextSize);
  // The shape must be a point and `Radius` a length of at least 0 metres (E_POINTER, E_INVALIDARG, before
  // anything is appended). An arc that its breaks swallow (s large against R, or R 0) is left out.
  static void ConstructPositionAreaForArtillery(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                IDisplayTransformation* pDT, double Radius, double Size);
};
