// FSAreas2525B: the fire-support areas of the first set on polygons. Each labelled area is its outline in the
// affiliation colour (dashed for status "A") with a header word S high on the label point and its attribute
// lines T high from T below it (from the label point itself without a header), 1.1 T apart, centred or, for
// the airspace coordination area, left-justified; the no fire area is hatched with backward diagonals. The
// series or group of targets is its boundary as a line, the closing segment opened in its middle for the name
// (0.8 S a character) when the segment is longer than the name's S a character, the name written S high along
// it in the opening as glyphs of the affiliation colour.
#pragma once

#include <initializer_list>

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSAreas2525B : public FamilyRenderer<FSAreas2525B, &CLSID_FSAreas2525B, IFSAreas2525B, &IID_IFSAreas2525B, 123> {
 public:
  FSAreas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "F", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructFSA(const Construction& c);
  void ConstructACA(const Construction& c);
  void ConstructAreaTarget(const Construction& c) { ConstructHeaded(c, L""); }
  void ConstructSmoke(const Construction& c) { ConstructHeaded(c, L"SMOKE"); }
  void ConstructBomb(const Construction& c) { ConstructHeaded(c, L"BOMB"); }
  void ConstructFFA(const Construction& c) { ConstructHeaded(c, L"FFA"); }
  void ConstructNFA(const Construction& c);
  void ConstructRFA(const Construction& c) { ConstructHeaded(c, L"RFA"); }
  void ConstructGroup(const Construction& c) { ConstructTargetGroup(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name); }

  // The header and the name, date-time range and location, centred.
  void ConstructHeaded(const Construction& c, const wchar_t* header);
  void ConstructFireSupportArea(const Construction& c, const BSTR* lines, int count, quolTextJustifyEnum justify,
                                const BSTR header);
  void ConstructTargetGroup(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                            IArray* pSymbolSet, BSTR sName);
};
