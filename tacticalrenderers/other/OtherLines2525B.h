// OtherLines2525B: the straight two-point lines of the "Other" category. The navigational hazard is the line
// with a hook at each end leaning back over it, the first to the left of its direction and the second to the
// right; the five bearing lines are the line broken by a gap at its middle with the bearing's letter beside
// the gap. Both stack the name, date-time group, location and information beside the line's middle, and
// draw dashed for status "A".
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class OtherLines2525B
    : public FamilyRenderer<OtherLines2525B, &CLSID_OtherLines2525B, IOtherLines2525B, &IID_IOtherLines2525B, 209> {
 public:
  OtherLines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Exactly two points.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // Category "O", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructNavigationHazard(const Construction& c);
  // The gapped line with `letter` beside its gap.
  void ConstructBearing(const Construction& c, const wchar_t* letter);
  void ConstructBearingLine(const Construction& c) { ConstructBearing(c, L"B"); }
  void ConstructElectronicBearing(const Construction& c) { ConstructBearing(c, L"E"); }
  void ConstructAcousticBearing(const Construction& c) { ConstructBearing(c, L"A"); }
  void ConstructOpticalBearing(const Construction& c) { ConstructBearing(c, L"O"); }
  void ConstructTorpedoBearing(const Construction& c) { ConstructBearing(c, L"T"); }

  // The name, date-time group, location and information stacked beside the middle of the first segment.
  void AddStackedTexts(const Construction& c, double firstOffset) const;
};
