// The fork of the bypass, breach and canalize tasks: three sides whose open mouth is the input's first
// segment P0 -> P1 and whose base, parallel to the mouth and as long, is centred on the third point P2. Only
// the first three vertices and the first segment (which must be a straight line) of the polyline or
// polygon are read.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

class ForkAndBreach {
 public:
  ForkAndBreach() = delete;

  // Appends the fork, the path P1, P2 + L/2 u, P2 - L/2 u, P0 (u the mouth's direction, L its length), with
  // `pSymbol` (an empty entry when null). sSymbolID is not read. Raises E_POINTER without a first segment or
  // when it is not a straight line.
  static void ConstructFork(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                            IArray* pSymbolSet, ISymbol* pSymbol);
  // Appends the fork in the line symbol of the identifier's affiliation (dashed for status "A"); with three
  // points or more, the two slashes through the mouth's corners, each 0.2 |P1 P2| long at 45 degrees to the
  // mouth (leaning together beyond the mouth for a breach, apart for a canalize: bReverseSlash not 0),
  // whichever way the figure was digitised; then the name, date-time groups and location stacked beside the
  // base's middle, on the left of its direction, in dProjectedTextSize.
  static void ConstructBreach(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, VARIANT_BOOL bReverseSlash,
                              BSTR sLocation, double dProjectedTextSize);
};
