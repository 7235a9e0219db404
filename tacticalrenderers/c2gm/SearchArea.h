// The search (reconnaissance) area from its first four vertices, shared by the polygon form of the area
// renderer and the polyline form of the line renderer: two arrows from the tails at vertices 1 and 2 to the
// tips at vertices 0 and 3, each shaft with a zigzag in its middle and a filled head, scaled by the shape's
// own length; the labels stacked along the base (vertex 1 to 2), which itself is not drawn. The polygon form
// stacks two entries at each tail, skipping empty ones, and runs them inwards; the polyline form keeps a
// blank first line and empty slots and runs them outwards.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"

namespace c2gm {

enum class SearchAreaForm { Polygon, Polyline };

// Raises E_POINTER before anything is appended when the shape has fewer than four vertices or three segments.
void ConstructSearchArea(IGraphicTextFactory* factory, const Construction& c, SearchAreaForm form, double textSize,
                         BSTR location);

// The status line symbol of the identifier (dashed for "A") and its affiliation letter.
CComPtr<ILineSymbol> StatusLine(BSTR symbolId, BSTR* affiliation);
// The status fill of the identifier: hollow, outlined by the status line.
CComPtr<IFillSymbol> StatusFill(BSTR symbolId);
// The segment `index` of a shape as a line (E_POINTER when it has none there or it is not straight).
CComPtr<ILine> SegmentLine(IGeometry* shape, LONG index);
// The point `distance` from `at` square to the line's direction: positive to the right. Unlike the host's
// perpendicular construction it measures from `at` itself, also when `at` lies off the line.
CComPtr<IPoint> Moved(IPoint* at, ILine* line, double distance);

}  // namespace c2gm
