// GraphicTextFactory: vector text from the glyph outlines of the system database. It lays a string out as
// one line of placed glyph clones and appends their shapes to a caller's geometry bag; the glyph set and the
// reference sizes of its overall extent (Href high, Wref wide) are read once, when the object is built.
//
// With a label of height H and scale s, glyphs are s H / Href tall (dHeightRatio), dWidthRatio =
// 0.8 (Wref / Href) dHeightRatio wide per glyph unit, and separated by dSpacing = 0.1875 Wref dWidthRatio;
// a white-space character advances 0.5 Wref dHeightRatio; a character the table lacks is drawn from the
// installed font that has it (FallbackGlyphs), and skipped when none has it. Letters written decomposed are
// drawn as those written composed; a text that is shaped or stands right to left (platform::IsLaidOut) is
// drawn whole from the installed fonts' glyphs laid out as the map lays it out (letters joined, marks on
// their letters, runs in their reading order), in the table's size. Left, centre and right justification
// place the text right of, about and left of the anchor. Not a COM class: the base of TextGraphicFactory and
// of FEGraphicFactory.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

class GraphicTextFactory : public IGraphicTextFactory {
 public:
  // IGraphicTextFactory
  STDMETHOD(MakeTransformed)
  (BSTR text, IPoint* offset, double scaleBy, IAttributeLabel** attributeLabel,
   IGeometryBag** transformedGeometry) override;
  STDMETHOD(MakeTransformedRotated)
  (BSTR text, IPoint* location, double height, double angle, quolTextJustifyEnum justification,
   IGeometryBag* transformedGeometry) override;

  virtual ~GraphicTextFactory();

  // Every row of `table` as an object of class `classText` ("{...}" or a ProgID) in a dictionary under its
  // identifier, given its shapes, into `primitives` (the dictionary read by an earlier factory of the open
  // database when there is one); the extent of the shapes, or null without a system database (`primitives`
  // left as it is). Raises E_POINTER for a table that cannot be opened or a row object that is no primitive.
  IEnvelopePtr LoadPrimitives(BSTR classText, BSTR table, IObjectDictionaryPtr& primitives);

  // A clone of the glyph with its lower-left corner at the offset (lowered by its descender's share of its
  // height), scaled about the offset.
  IPrimitiveComponentPtr CloneAt(IPrimitiveCharacter* character, IPoint* offset, double heightScale, double widthScale);

 protected:
  GraphicTextFactory() = default;

  // Creates the database access and the glyph set and reads the glyph table; run once at creation.
  void LoadGlyphSet();

  IGeoDatabaseFeaturesPtr m_ipGeoDBFeatures;
  IObjectDictionaryPtr m_ipPrimitiveCharacters;
  double m_dTextReferenceHeight = 1;
  double m_dTextReferenceWidth = 1;
  double m_dWidthOfH = 0;   // the size of the table's "H" (0 when it has none)
  double m_dHeightOfH = 0;

 private:
  void Layout(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel* label, IGeometryBag* target);
};
