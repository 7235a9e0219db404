// The point targets of the second fire-support set about the graphic's point (x, y), in the affiliation line
// (dashed for status "A"), texts at the text size T: the point target (a plus sign 8 S across, the name up
// right, the two information texts below either side), the nuclear target (the plus sign open 0.75 S about the
// centre, a filled dot of radius 0.3 S, the name up right in sizes S) and the fire support station (a diagonal
// cross 8 S square, the name to its right); and the rectangular target of the later edition: an outline of a
// width and height in metres (200 at least, each), turned clockwise by an attitude in mils, the name under
// its centre turned with it.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class FireSupportTargets {
 public:
  FireSupportTargets() = delete;

  // The shape must be a point (E_POINTER). Empty texts are handed to AddText like any other.
  static void ConstructPointTarget(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR sName, BSTR sInfo, BSTR sInfo1, double Size,
                                   double TextSize);
  // sInfo and sInfo1 are not drawn.
  static void ConstructNuclearTarget(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, BSTR sName, BSTR sInfo, BSTR sInfo1, double Size,
                                     double TextSize);
  static void ConstructFSS(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                           IArray* pSymbolSet, BSTR sName, double Size, double TextSize);
  // sInfo and sInfo1: the width and height in metres; a text that is empty or a number below 200 stands for
  // 200, and one that is no number (FieldNumber) refuses the graphic with the reason, as an attitude that is not
  // finite does. A mil is a thousandth of a radian. The name stands half a T under the centre before the turn and
  // turns with the outline, in both text modes.
  static void ConstructChange1RectangularTarget(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                IDisplayTransformation* pDT, BSTR sName, BSTR sInfo, BSTR sInfo1,
                                                double AttitudeMils, double TextSize);
};
