// The parts the glyphs of METOCPoints2525B are made of: the anchor of the graphic's point (E_POINTER for a
// shape that is not a point), pens and fills of fixed colours, circles, three-point arcs and stretches of a
// circle, and paths and rings through positions about the anchor. Positions are weather::Offset (a, b):
// (x + a S, y + b S).
#pragma once

#include <initializer_list>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/shapes/WeatherSymbolFrame.h"

namespace metocpoints {

using weather::Anchor;
using weather::Offset;

// The width of every glyph's line but the storm system's.
inline constexpr double kMetocPenWidth = 1.5;

// The object's interface I; E_POINTER when the object is missing or lacks it.
template <class I>
CComPtr<I> Query(IUnknown* object) {
  CComQIPtr<I> asked(object);
  if (!asked) platform::ThrowComError(E_POINTER);
  return CComPtr<I>(asked.p);
}

// The anchor of the graphic's point; E_POINTER when the shape is missing or not a point.
Anchor AnchorOf(IGeometry* shape, double size);

// A simple line symbol of the colour and width.
CComPtr<ILineSymbol> Pen(LONG red, LONG green, LONG blue, double width = kMetocPenWidth);
// A simple fill symbol of the colour with the outline; a null outline leaves none.
CComPtr<IFillSymbol> Fill(LONG red, LONG green, LONG blue, ILineSymbol* outline);
// A simple fill symbol of the colour, its outline the host's default.
CComPtr<IFillSymbol> ColourFill(LONG red, LONG green, LONG blue);
// A hollow simple fill symbol whose outline is the pen.
CComPtr<IFillSymbol> HollowFill(ILineSymbol* outline);

// The full circle about the position of radius `radius` S, clockwise from its top.
CComPtr<ICircularArc> CircleAt(const Anchor& anchor, Offset centre, double radius);
// The circular arc from `from` through `through` to `to`.
CComPtr<ISegment> ArcThrough(const Anchor& anchor, Offset from, Offset through, Offset to);
CComPtr<ISegment> ArcThrough(IPoint* from, IPoint* through, IPoint* to);
// The stretch of the curve between two fractions of its length, optionally reversed.
CComPtr<ISegment> StretchOf(ICircularArc* circle, double from, double to, bool reversed);

CComPtr<IGeometryCollection> NewPolyline();
CComPtr<IGeometryCollection> NewPolygon();
// A new path (or ring) of the segments, added as a part of `shape`.
void AddSegmentPath(IGeometryCollection* shape, std::initializer_list<ISegment*> segments);
void AddSegmentRing(IGeometryCollection* shape, std::initializer_list<ISegment*> segments);
// A new ring through the positions, added as a part of `polygon`.
void AddRingThrough(IGeometryCollection* polygon, const Anchor& anchor, std::initializer_list<Offset> vertices);
// The ring of a comma's tail or a storm system's arm on the circle of radius r about `centre` (in S), as a
// new ring of `polygon`: the stretch of the circle from 0.25 to 0.45 of its length reversed (from B back to
// A), the arc from A through centre + (0.5, -1.5) r to the tip centre + (-0.5, -2) r, and the arc from the
// tip through centre + (0.1, -1.5) r back to B. `turn` -1 gives the same ring turned by half a turn about
// the centre (the stretch from 0.75 to 0.95).
void AddCurledTail(IGeometryCollection* polygon, const Anchor& anchor, ICircularArc* circle, Offset centre,
                   double radius, double turn);
// Segment `index` of the shape's segments in their overall order (E_POINTER when there is none).
CComPtr<ISegment> SegmentAt(IUnknown* shape, LONG index);
// A new line from the segment's end back to its start.
CComPtr<ILine> Reversed(ISegment* segment);

}  // namespace metocpoints
