// The fire-support zones sized in metres on the ground, each metric size made a map distance at the graphic
// (RendererHelper::ConvertMetersToMapDistance):
//  - ConstructRectangularLine: the rectangle of `Width` metres about the first segment of a line (its centre
//    line), outlined in the affiliation line (dashed for status "A"), the zone label at the middle (size S),
//    name and date-time groups (size T) on its right side as the line runs, all turned with the segment; the
//    echelon marker in a gap of the right long side, "ENY" at both ends of a hostile ("H") zone in gaps of the
//    short sides, and the no-fire hatching.
//  - ConstructRadialCircle: the circle of `Radius` metres about a point, outlined (dashed for "A"; hatched for
//    the no-fire area "ACNC--"), its labels level about the centre.
//  - ConstructAirspaceCoordinationAreaRectangle and ...Circle: those outlines with the airspace coordination
//    column ("ACA" always; with six texts the name, the altitudes, the grids and "EFF: " with the start and end
//    of the effective time 2.5 T to its right), turned with the segment or level from the circle's upper left.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class FireSupportZones {
 public:
  FireSupportZones() = delete;

  // A line without segments draws nothing; a first segment that is not a straight line raises E_POINTER.
  static void ConstructRectangularLine(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                       IArray* pSymbolSet, IDisplayTransformation* pDT, BSTR sText, BSTR sName,
                                       BSTR sDTG, BSTR sDTG1, double Width, double Size, double TextSize,
                                       bool DrawDTGLeft, bool IsNFA);
  static void ConstructRadialCircle(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, IDisplayTransformation* pDT, BSTR sName, BSTR sDTG,
                                    BSTR sDTG1, BSTR sTopText, BSTR sText, double Radius, double Size,
                                    double TextSize, bool DrawDTGLeft);
  static void ConstructAirspaceCoordinationAreaRectangle(IGeometry* pShape, BSTR sSymbolID,
                                                         IGeometryCollection* pGeometryCollection,
                                                         IArray* pSymbolSet, IDisplayTransformation* pDT,
                                                         const BSTR* pArray, int StringCount, double Width,
                                                         double Size, double TextSize);
  static void ConstructAirspaceCoordinationAreaCircle(IGeometry* pShape, BSTR sSymbolID,
                                                      IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                      IDisplayTransformation* pDT, const BSTR* pArray,
                                                      int StringCount, double Radius, double Size, double TextSize);
};
