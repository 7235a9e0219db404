// CSSAreas2525B: the combat-service-support areas on polygons (support areas, holding areas, the forward
// arming and refuelling area). Each is its outline in the affiliation colour (dashed for status "A") with a
// stack of label words S high centred on the label point and, 0.2 S + T below the last word, the name, the
// date-time range and the location T high, each further line 1.1 T lower (empty lines take no place).
#pragma once

#include <initializer_list>

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class CSSAreas2525B : public FamilyRenderer<CSSAreas2525B, &CLSID_CSSAreas2525B, ICSSAreas2525B,
                                            &IID_ICSSAreas2525B, 126> {
 public:
  CSSAreas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "S", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructBSA(const Construction& c) { ConstructServiceSupportArea(c, {L"BSA"}); }
  void ConstructDSA(const Construction& c) { ConstructServiceSupportArea(c, {L"DSA"}); }
  void ConstructRSA(const Construction& c) { ConstructServiceSupportArea(c, {L"RSA"}); }
  void ConstructEPW(const Construction& c) { ConstructServiceSupportArea(c, {L"EPW", L"Holding", L"Area"}); }
  void ConstructDetainee(const Construction& c) {
    ConstructServiceSupportArea(c, {L"Detainee", L"Holding", L"Area"});
  }
  void ConstructFARP(const Construction& c) { ConstructServiceSupportArea(c, {L"FARP"}); }
  void ConstructRefugee(const Construction& c) { ConstructServiceSupportArea(c, {L"Refugee", L"Holding", L"Area"}); }

  void ConstructServiceSupportArea(const Construction& c, std::initializer_list<const wchar_t*> words);
};
