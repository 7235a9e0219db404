// The pressure-system lines that are not fronts: trough and ridge axes, squall, instability and shear lines,
// the convergence line and the inter-tropical discontinuity, drawn by function code in a black pen of width
// 4 (solid, dashed or dash-dotted) or in the colours of the code, and the four patterned lines they are made
// of. The patterned lines walk the curve segment by segment in cells of dLength from each segment's start;
// what remains after the last whole cell is drawn straight (the toothed line, the squall line, the
// discontinuity dashes) or not at all (the convergence strokes). Offsets across the line are the segment's
// normal: a positive length lies to the right of its direction. A cell length that is not positive draws
// each segment straight (the convergence strokes draw nothing).
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class PressureLines {
 public:
  PressureLines() = delete;

  // Appends one geometry with its symbol; "PXCV--" and "PXITD-" append two. While the APP-6A switch is on,
  // "PXT---" is dashed, "PXR---" solid and "PXS---" dash-dotted and the other codes plain. sSymbolID, sName
  // and sDTG are not read. A shape that is not a polyline raises E_POINTER before anything is appended.
  static void ConstructPressureLines(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sCode, double dSize);
  // One path: per cell a tooth of base dLength and height dDepth (two sides, no base) on the side of iSide x
  // the normal, then the segment's end.
  static CComPtr<IGeometry> ConstructToothedPolyline(ICurve* ipCurve, double dLength, double dDepth, int iSide);
  // Per cell a straight path over its first 0.6666 and a zigzag path over the rest reaching dDepth / 2 to
  // either side; then the segment's remainder.
  static CComPtr<IGeometry> ConstructSquallLine(ICurve* ipCurve, double dLength, double dDepth, int iSide);
  // Per cell one stroke from its start to dDepth across at 0.75 of the cell, on alternate sides starting on the
  // positive side at each segment.
  static CComPtr<IGeometry> ConstructConverganceLine(ICurve* ipCurve, double dLength, double dDepth);
  // Per cell one dash: over its first third when bStartWithColor, else from 0.5 to 0.83333; then the
  // segment's remainder.
  static CComPtr<IGeometry> ConstructDiscontinuityLine(ICurve* ipCurve, double dLength, bool bStartWithColor);
};
