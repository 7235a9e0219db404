// The static minefield drawn at a point (x, y) of size s: the rectangle 8 s wide and 4 s high centred on it
// (one ring, clockwise from the lower left corner) filled with the mine pattern of the style file "QUOL"
// ("Fill Symbols", category "QUOL", item GetMineType(sType)) with every marker recoloured to the
// affiliation, or hollow when the style file lacks the item; outlined in the affiliation's line symbol
// (dashed for status "A"). Labels in dTextSize: sName and sLocation stacked from (x + 4.5 s, y - 3 s), sInfo
// centred above at y + 2.2 s, sDTG centred below at y - 2.2 s - dTextSize; sDTG1 is not drawn.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class MinefieldRectangle {
 public:
  MinefieldRectangle() = delete;

  // Raises E_POINTER, before anything is appended, when the shape is not a point or when the style item is
  // not a multi-layer fill of marker fills whose markers are multi-layer markers.
  // The mine pattern of the type text (style file "QUOL", "Fill Symbols", category "QUOL", item
  // GetMineType(sType)) with every marker layer in `colour`; null when the style file lacks the item. Raises
  // E_POINTER when the item is not a multi-layer fill of marker fills whose markers are multi-layer markers.
  static CComPtr<IFillSymbol> ReturnMineFill(BSTR sType, IColor* colour);

  static void ConstructMinefieldRectangle(IGraphicTextFactory* pTextFactory, IGeometry* pShape, BSTR sSymbolID,
                                          IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR sName,
                                          BSTR sDTG, BSTR sDTG1, BSTR sType, BSTR sInfo, BSTR sLocation,
                                          double dSize, double dTextSize);
};
