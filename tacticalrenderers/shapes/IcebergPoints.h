// The iceberg and ice-concentration symbols of the oceanographic points, in black about the point (offsets in
// multiples of Size): icebergs are a triangle, outlined ("IB----", "IBG---", with a waterline and filled top
// for the floeberg "IBF---") or filled ("IBM---" with a dot, "IBMG--"), or a wavy filled band ("IBBS--");
// growlers and bergy bits a trapezoid, outlined or filled, the bergy bits over a waterline, and the ice island
// a cross-hatched hexagon; the ice concentrations three strokes followed by a small iceberg ("ICWB--"), a
// crossed circle ("ICWR--") or nothing ("ICIF--").
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

struct ISymbol;

class IcebergPoints {
 public:
  IcebergPoints() = delete;

  // Each: a shape that is not a point appends nothing; a non-empty name is written last, left-justified at
  // (0.5, 0.4) ((1.0, 0.4) after a nested iceberg or circle), TextSize high.
  static void ConstructIceberg(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                               IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructGrowlerIceberg(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructIceConcentration(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // Three strokes: (x - 0.5 S, y + 0.2 S) to (x, y + 0.2 S), (x - 0.1 S, y) to (x + 0.4 S, y) and
  // (x - 0.5 S, y - 0.2 S) to (x, y - 0.2 S), each with `ipLine`.
  static void ConstructTripleIcyLines(double x, double y, double Size, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, ISymbol* ipLine);
};
