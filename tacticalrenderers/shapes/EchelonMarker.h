// The echelon marker that boundaries, battle positions and the APP-6A areas and lines write into a gap of a segment: the marker text of
// the identifier's echelon letter (position 12; none for "-", lower case or any letter outside A to M), and
// its glyph outlines laid along the segment's chord, never turned upright, each glyph with its own copy of
// the fill. The marker is always geometry, also when the graphic's other texts are attribute texts.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"

struct ISpatialReference;

class EchelonMarker {
 public:
  EchelonMarker() = delete;

  static CComBSTR TextOf(BSTR symbolId);
  // The marker centred at `along` moved `offset` square to the chord (positive: right of its direction), of
  // the height, at the chord's angle, in the spatial reference. Returns the extent of its glyphs.
  static CComPtr<IEnvelope> Add(IGraphicTextFactory* factory, const Construction& c, BSTR marker, ILine* chord,
                                IPoint* along, double offset, double height, IFillSymbol* fill,
                                ISpatialReference* reference);
  // The glyph outlines of a text centred at the anchor, of the height, at the angle (radians), each appended
  // with its own copy of the fill, whatever the graphic's label mode. Returns their extent.
  static CComPtr<IEnvelope> AddGlyphs(IGraphicTextFactory* factory, const Construction& c, BSTR text, IPoint* anchor,
                                      double height, double angle, IFillSymbol* fill);
};
