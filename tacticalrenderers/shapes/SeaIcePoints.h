// The sea-ice, snow-cover, ice-dynamics and ice-topography symbols of the oceanographic points, in black about
// the point (offsets in multiples of Size): sea ice a small disc ("II----"), ice thickness a solid or dashed
// box ("IITM--", "IITE--"), melt puddles a line over a bowl ("IIP---"); snow cover a crescent open to the
// right ("ISC---"), sastrugi a crescent on its back with an upright arrow ("ISS---"); convergence, divergence
// and shearing two block arrows ("IDC---", "IDD---", "IDS---"); ridges and the jammed brash barrier two
// triangles over a baseline ("ITRH--" upright, "ITBB--" upside down), rafting a square wave ("ITR---").
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"

struct ISymbol;

class SeaIcePoints {
 public:
  SeaIcePoints() = delete;

  // Each: a shape that is not a point appends nothing; a non-empty name is written last, left-justified,
  // TextSize high. A code the routine does not draw writes the snow cover's and topography's name, and for
  // sea ice and the ice dynamics (which place none) nothing.
  static void ConstructSeaIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                              IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructSnowCover(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructDynamicProcess(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  static void ConstructTopograph(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR Name, double Size, double TextSize);
  // A block arrow centred on (x, y), SizeX long with a head SizeY wide and a shaft half as thick, its tip to
  // +x (or, unless PointsRight, to -x).
  static void ConstructSolidArrow(double x, double y, double SizeX, double SizeY, bool PointsRight, ISymbol* ipFill,
                                  IGeometryCollection* pGeometryCollection, IArray* pSymbolSet);
};
