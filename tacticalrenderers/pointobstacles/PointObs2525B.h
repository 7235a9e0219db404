// PointObs2525B: the obstacles drawn from a point, in black (or green while its green variant draws, or the
// affiliation's colour): the six single mines (a disc of diameter S, hollow for the unspecified mine, with
// the hook, V, W or the arrow of the mine's kind) and the static minefield (the mine fill's rectangle, "ENY"
// on a hostile one).
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class PointObs2525B
    : public FamilyRenderer<PointObs2525B, &CLSID_PointObs2525B, IPointObs2525B, &IID_IPointObs2525B, 112> {
 public:
  PointObs2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  // The location itself.
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "M", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructUnspecifiedMine(const Construction& c) { ConstructMine(c, L"UnspecifiedMine"); }
  void ConstructAntitankMine(const Construction& c) { ConstructMine(c, L"ATMine"); }
  void ConstructHandlingMine(const Construction& c) { ConstructMine(c, L"ATHDMine"); }
  void ConstructDirectionalMine(const Construction& c) { ConstructMine(c, L"ATDirMine"); }
  void ConstructPersonnelMine(const Construction& c) { ConstructMine(c, L"APMine"); }
  void ConstructWideMine(const Construction& c) { ConstructMine(c, L"ATWideMine"); }
  // The body, the kind's lines, the name and location to the right, the date-time groups to the left.
  void ConstructMine(const Construction& c, const wchar_t* kind);
  void ConstructStaticMinefield(const Construction& c);
};
