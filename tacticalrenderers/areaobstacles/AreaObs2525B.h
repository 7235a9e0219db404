// AreaObs2525B: the obstacles drawn from a polygon, in black (or green while its green variant draws, or the
// affiliation's colour): belt and zone (teeth outside the boundary), obstacle-free and restricted areas (teeth
// inside; "FREE" above the labels, backward-diagonal hatching), the mined and decoy mined areas (the style
// file's patterned outlines, an inverted V over the labels of the decoys) and the dynamic minefield (the mine
// fill of its type, "ENY" on a hostile one's boundary). The deception codes are of category "G", the others
// of "M".
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class AreaObs2525B : public FamilyRenderer<AreaObs2525B, &CLSID_AreaObs2525B, IAreaObs2525B, &IID_IAreaObs2525B, 101> {
 public:
  AreaObs2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  // A rectangle about the location.
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The row's category letter, status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructZone(const Construction& c);
  void ConstructBelt(const Construction& c);
  void ConstructFreeArea(const Construction& c);
  void ConstructRestrictedArea(const Construction& c);
  void ConstructMinedArea(const Construction& c) { ConstructMined(c, L"G*GPPM", false); }
  void ConstructDecoyMinedArea(const Construction& c) { ConstructMined(c, L"G*GPPM", true); }
  void ConstructFencedDecoyMinedArea(const Construction& c) { ConstructMined(c, L"G*GPPY", true); }
  void ConstructDynamicMinefield(const Construction& c);

  // The jagged outline (teeth on `side` of the boundary's travel) with `fill` outlined by the status's line.
  void AddJaggedOutline(const Construction& c, LONG side, CComPtr<IFillSymbol> fill) const;
  // The non-empty texts stacked downward from `at`, centred.
  void Stack(const Construction& c, std::initializer_list<BSTR> texts, IPoint* at, double size) const;
  // The polygon outlined by the style file's `outline`, the labels at its label point; a decoy adds the
  // inverted V over them.
  void ConstructMined(const Construction& c, const wchar_t* outline, bool decoy);
};
