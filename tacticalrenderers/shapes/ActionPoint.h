// The action point: a marker standing on the point (x, y) of size s, the inverted triangle of
// ConstructInvertedTriangle (sides 2 s) under an open flag 3.5 s high on its upper corners, both in the line
// symbol of the identifier's affiliation (dashed for status "A"); texts dProjectedTextSize (t) high: the
// date-time groups right-justified from (x - 1.5 s, y + 4 s) down, the information centred at y + 5.2 s, the name
// and location left-justified from (x + 1.5 s, y + 4 s), and the inner lines inside the flag.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class ActionPoint {
 public:
  ActionPoint() = delete;

  // The inner text's share of s for a long text: more than two characters, or any on the general action point.
  static constexpr double TEXT_SIZE_ADJUSTMENT = 0.83;

  // The first iCount lines of sArray are the inner text, centred dText x s' high at (x, y + 5 s') with s' the
  // adjusted size that sText decides (sText itself is not drawn). A null pFactory takes the shared text
  // factory. While the APP-6A switch is on, the APP-6A action-point texts (at size s) replace the name,
  // location and inner lines. The shape must be a point (E_POINTER) and dText positive when inner lines are
  // drawn (E_INVALIDARG), both checked before anything is appended.
  static void ConstructActionPoint(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, double dProjectedSize, BSTR sName, BSTR sLocation, BSTR sDTG,
                                   BSTR sDTG1, BSTR sText, BSTR sInformation, double dText,
                                   IGraphicTextFactory* pFactory, const BSTR* sArray, int iCount,
                                   double dProjectedTextSize);
};
