// OtherPoints2525B: the point graphics of the "Other" category, each a small figure about the point in
// symbol sizes (emergencies over a wave line, hazards, sea subsurface returns, fixes) with up to four
// horizontal labels: the date-time group and information to its left, the name and location to its right.
// Lines of a figure are dashed for status "A" where the figure has status lines; fills never are.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/PointFigure.h"
#include "typelib/TacticalRendererClassIds.h"

class OtherPoints2525B : public FamilyRenderer<OtherPoints2525B, &CLSID_OtherPoints2525B, IOtherPoints2525B,
                                               &IID_IOtherPoints2525B, 208> {
 public:
  OtherPoints2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "O", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructAnomaly(const Construction& c);
  void ConstructMarineLife(const Construction& c);
  void ConstructBottomReturn(const Construction& c, const wchar_t* id);
  void ConstructOilRig(const Construction& c);
  void ConstructIceberg(const Construction& c);
  void ConstructSeaMineLike(const Construction& c);
  void ConstructDistressedVessel(const Construction& c);
  void ConstructPersoninWater(const Construction& c);
  void ConstructDitchedAircraft(const Construction& c);
  void ConstructFix(const Construction& c, const wchar_t* id);
  void ConstructWreck(const Construction& c, bool isDangerous);

  // The dispatch's entries that pass a kind.
  void ConstructBottomReturnSB(const Construction& c) { ConstructBottomReturn(c, L"SB"); }
  void ConstructBottomReturnSBM(const Construction& c) { ConstructBottomReturn(c, L"SBM"); }
  void ConstructBottomReturnSBN(const Construction& c) { ConstructBottomReturn(c, L"SBN"); }
  void ConstructFixFA(const Construction& c) { ConstructFix(c, L"FA"); }
  void ConstructFixFE(const Construction& c) { ConstructFix(c, L"FE"); }
  void ConstructFixFO(const Construction& c) { ConstructFix(c, L"FO"); }
  void ConstructWreckSafe(const Construction& c) { ConstructWreck(c, false); }
  void ConstructWreckDangerous(const Construction& c) { ConstructWreck(c, true); }

  // The figure at the point, then the labels: left ones `leftFactor` sizes left of it, right ones
  // `rightFactor` sizes right of it.
  void Draw(const Construction& c, const shapes::PointFigure& figure, double leftFactor, double rightFactor);
};
