// The seven ice-system lines of the METOC lines, in black: ice drift (the line, width 3, with a filled
// arrowhead at its end), the limits of visual and radar observation (chains of ovals, and for radar ovals
// alternating with crosses, without the line), the limit of undercast (a scalloped line), and the observed,
// estimated (dashed) and radar (with crosses and strokes) ice edges.
//
// The marks walk each segment in cells of dLength from its start: mark i stands in the window from i dLength
// to i dLength + 0.8 dLength, reaches iSide x dDepth across it, and the alternation of the two mark shapes
// carries on across vertices and parts. What is left after the last whole cell carries no mark.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class IceSystemLines {
 public:
  IceSystemLines() = delete;

  // Appends the geometries of the code with their symbols ("IDID--", "ILOV--", "ILUC--", "ILOR--",
  // "ILIEO-", "ILIEE-", "ILIER-"); any other code appends nothing. sName and sDTG are not read.
  static void ConstructIceSystemLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                     BSTR sName, BSTR sDTG, BSTR sCode, double dSize);
  // Ovals (one path of two arcs through the window's ends and its middle moved dDepth to either side); for
  // "ILOR--" every second mark, from the second, a cross of two strokes instead.
  static CComPtr<IGeometry> ConstructObservationLimit(ICurve* ipCurve, double dLength, double dDepth, int iSide,
                                                      BSTR sCode);
  // Crosses alternating with single strokes, from 0.333 to 0.666 of each window, starting with a cross.
  static CComPtr<IGeometry> ConstructIceEdgeRadar(ICurve* ipCurve, double dLength, double dDepth, int iSide);
};
