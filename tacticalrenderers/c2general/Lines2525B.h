// Lines2525B: the phase and light lines (category "G", any number of vertices), labelled at both ends "PL"
// and the name, or "LL" over "(PL name)", with the date-time group and location; and four crossing graphics
// of category "M": the assault crossing area, the minefield gap (green where black would be) and the bridge
// or gap, all three the same figure of two flared lines either side of the first leg of a three-point line,
// and the lane, a two-point line with a chevron at each end.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class Lines2525B : public FamilyRenderer<Lines2525B, &CLSID_Lines2525B, ILines2525B, &IID_ILines2525B, 110> {
 public:
  Lines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The crossing graphics need their exact vertex counts.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // "M" and status "P" for the crossing graphics.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructPhaseLine(const Construction& c);
  void ConstructLightLine(const Construction& c);
  void ConstructCrossingGap(const Construction& c);
  void ConstructMinefieldGap(const Construction& c);
  void ConstructLane(const Construction& c);

  // The two flared lines of the gap figure, then the labels.
  void ConstructGap(const Construction& c) const;
  // The lane line, its chevrons, then the labels.
  void ConstructWaterLane(const Construction& c) const;
  // The name, date-time group and location before the first segment, the name again beyond it.
  void AddCrossingLabels(const Construction& c) const;
  const CatalogueRow* RowOf(const std::string& code) const;
};
