// The chemical and biological release events: a flask standing on the point (x, y) of size s, its neck the
// rectangle from x - 0.5 s to x + 0.5 s and y + 2 s to y + 4 s; a round bulb for chemical events (the circle
// of centre (x, y + 1.0625 s) through the point), a cone to a flat base 4 s wide for biological ones. The
// flask is filled yellow with a black outline 2 wide, hollow while the APP-6A switch is on. Inside it the
// letter "C" or "B" (s high); the labels t high (dTextSize, s when 0) in the colour of the unknown
// affiliation: left of the neck sDTG, "CML" or "BIO", sName (blank lines kept); right of it sInfo, and for
// hostile events sInfo1 and "ENY"; sLocation 1.25 t below the point.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class CbrnEventPoints {
 public:
  CbrnEventPoints() = delete;

  static void ConstructCHEMPoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize, BSTR sSymbolID,
                                 IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sInfo,
                                 BSTR sInfo1, BSTR sLocation, IArray* pSymbols, double dTextSize);
  static void ConstructBIOPoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize, BSTR sSymbolID,
                                IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sInfo,
                                BSTR sInfo1, BSTR sLocation, IArray* pSymbols, double dTextSize);
};
