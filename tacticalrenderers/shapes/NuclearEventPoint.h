// The nuclear detonation: a mushroom cloud standing on the point (x, y) of size s, a stem 1 s wide and 2.5 s
// high under a dome (the upper half of the circle of centre (x, y + 2.5 s) and radius 1.5 s), with "N" in the
// stem and labels t high (dTextSize, s when 0) in the colour of the unknown affiliation: left sDTG, sType,
// sName (blank lines kept); for hostile detonations "ENY" s high in the dome; right sInfo, and for hostile
// ones sInfo1 and "ENY"; sLocation below the point; sQuantity above the dome.
// The fill F: for category "C" hollow, outlined in the affiliation colour, solid for status "P" and dashed
// otherwise; for other categories outlined in black 2 wide (0.75 wide and dotted for status "A"), filled
// yellow unless sID is "NF" or the APP-6A switch is on. With sID "NF" (fallout producing) the stem is
// hatched backward-diagonally in the host's default colours; sID is not drawn.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class NuclearEventPoint {
 public:
  NuclearEventPoint() = delete;

  static void ConstructNukePoint(IGraphicTextFactory* pFactory, IPoint* pPoint, double dSize, BSTR sSymbolID,
                                 IGeometryCollection* pGeometryCollection, BSTR sName, BSTR sDTG, BSTR sInfo,
                                 BSTR sInfo1, BSTR sLocation, BSTR sType, BSTR sQuantity, BSTR sID, IArray* pSymbols,
                                 double dTextSize);
};
