// The fire-support lines of the second set drawn on the graphic's own line: the linear targets (the line with a
// tick 2 S long square to each end, the name above every segment long enough for it, the type word at size S
// below every segment longer than 5 S and, for the final protective fire, the second name under the type word)
// and the coordinated fire line (always dashed, "PL " and the second name beyond both ends, "CFL " and the name
// above the middle segment, the date-time groups joined by "-" below it). Labels read left to right: "above"
// and "below" are as read.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class FireSupportLines {
 public:
  FireSupportLines() = delete;

  // sText: "" (linear target), "SMOKE" or "FPF"; sName1 is drawn only for the final protective fire ("LTF---").
  // A shape without segments raises E_POINTER before anything is appended.
  static void ConstructLinearTarget(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sName1, BSTR sText, double Size,
                                    double TextSize);
  // Size is not used. The middle segment is the one at index (segment count / 2).
  static void ConstructCFL(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                           IArray* pSymbolSet, BSTR sName, BSTR sName1, BSTR sDTG, BSTR sDTG1, double Size,
                           double TextSize);
};
