// What the chemical, biological and nuclear event points share: their yellow fill outlined in black and
// their label layout about the point (x, y), every text in the colour of the unknown affiliation "U".
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace shapes {

// A simple fill outlined by a black simple line 2 wide (0.75 wide and dotted when `dotted`), filled yellow
// (RGB value 0xFFFF) unless `hollow`.
CComPtr<IFillSymbol> EventFill(bool hollow, bool dotted);

// Where the event's texts go and what they are made with.
struct EventLabels {
  IGraphicTextFactory* factory;
  IGeometryCollection* geometries;
  IArray* symbols;
  double x;
  double y;
  double size;      // s, the marker size
  double textSize;  // t: the labels' height, s when the caller's text size is 0
};

// The letter inside the marker, s high, centred on (x, y + 0.55 s) once the stack has moved the single
// letter right by 0.45 s (from x - 0.4 s in labelled-graphic mode).
void PlaceEventLetter(const EventLabels& labels, const wchar_t* letter);
// Three lines right-justified from (x - 2 t, y + 3 t) down, blank lines kept.
void PlaceEventLeftStack(const EventLabels& labels, BSTR first, BSTR second, BSTR third);
// sInfo left-justified from (x + 2 t, y + 3 t); for a hostile event then sInfo1 and "ENY", blank lines kept.
void PlaceEventRightStack(const EventLabels& labels, bool hostile, BSTR sInfo, BSTR sInfo1);
// The location centred 1.25 t below the point.
void PlaceEventLocation(const EventLabels& labels, BSTR sLocation);

}  // namespace shapes
