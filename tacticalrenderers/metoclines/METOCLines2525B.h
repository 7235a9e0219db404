// METOCLines2525B: the first meteorological line renderer, ten atmospheric lines of category "A" drawn by the
// shared meteorological constructions: the six fronts, the trough, ridge and squall lines and the jet stream
// (its arrowheads at the end only). Lines whose first segment is a circular arc are refused.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class METOCLines2525B
    : public FamilyRenderer<METOCLines2525B, &CLSID_METOCLines2525B, IMETOCLines2525B, &IID_IMETOCLines2525B, 211> {
 public:
  METOCLines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "A" (the identifier's second character).
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // "W", the affiliation's letter, "--", the code, "-----".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructFront(const Construction& c);
  void ConstructPressureLine(const Construction& c);
  void ConstructJetStream(const Construction& c);
};
