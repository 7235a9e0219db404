// METOCPointsChange1: the second meteorological and oceanographic point renderer, 196 points of scheme "W"
// in the atmospheric ("A") or oceanographic ("O") category: pressure centres, turbulence, icing, winds, cloud
// cover, weather and the state of the ground drawn by the shared weather symbols; icebergs and sea ice,
// soundings, ports and harbours, fishing, lights and aids to navigation, dangers, bottom characteristics,
// tides, currents and structures drawn by the shared oceanographic symbols. The wind plot needs a speed and
// a direction.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class METOCPointsChange1 : public FamilyRenderer<METOCPointsChange1, &CLSID_METOCPointsChange1, IMETOCPointsChange1,
                                                 &IID_IMETOCPointsChange1, 219> {
 public:
  METOCPointsChange1();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "A" or "O" only.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // The wind plot "WP----": a feature needs the Speed and Direction fields, an element both properties not
  // empty; otherwise quolRendererStatusOtherField.
  bool AcceptsSource(const std::string& symbolId, IUnknown* source, bool feature,
                     quolRendererStatusEnum* status) override;
  // "W", the affiliation's letter ("A" or "O" as the category), "--", the code, "-----".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;
};
