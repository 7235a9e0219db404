// The arrow-like METOC lines: jet stream "WJ----" (red, width 3), stream line "WS----" and any other code
// (black, width 2), ebb and flood currents "TCCCFE" and "TCCCFF" (grey, width 2). One pen draws them all.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class JetStream {
 public:
  JetStream() = delete;

  // Appends the line, the open arrowhead at its end (arms dSize long), with dArrowRepeat > 0 arrowheads
  // every dArrowRepeat along it from the first repeat on (the last may stand at the end), and for
  // "TCCCFF" two feathers: from 2 dSize and from dSize along the line to dSize across it (the normal's
  // positive side) at dSize and at the start. sSymbolID, sName and sDTG are not read. A shape without a curve
  // raises E_POINTER once the line is appended.
  static void ConstructJetStream(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sCode, double dArrowRepeat,
                                 double dSize);
};
