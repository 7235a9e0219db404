// CSSPoints2525B: the combat-service-support points, all on the action-point frame (the pointed frame
// standing on the point, ActionPoint): the fifteen labelled points with their label over the second name
// inside the frame (at 0.83 S: every label has three or four letters); the general supply point, the frame
// with a bar 0.5 S above its shoulders; and the ten supply classes, that frame with the class mark above the bar
// (status lines dashed for "A", the wheels of class VII always solid, the texts of classes II and X in the
// affiliation colour).
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class CSSPoints2525B : public FamilyRenderer<CSSPoints2525B, &CLSID_CSSPoints2525B, ICSSPoints2525B,
                                             &IID_ICSSPoints2525B, 124> {
 public:
  CSSPoints2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "S", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  // The frame with its texts; `label` and `second` centred inside.
  void ConstructActionPoint2(const Construction& c, BSTR label, BSTR second);
  void ConstructLabelled(const Construction& c, const wchar_t* label);
  void ConstructSupply(const Construction& c);
  void ConstructClass1(const Construction& c);
  void ConstructClass2(const Construction& c);
  void ConstructClass3(const Construction& c);
  void ConstructClass4(const Construction& c);
  void ConstructClass5(const Construction& c);
  void ConstructClass6(const Construction& c);
  void ConstructClass7(const Construction& c);
  void ConstructClass8(const Construction& c);
  void ConstructClass9(const Construction& c);
  void ConstructClass10(const Construction& c);

  void ConstructAXP(const Construction& c) { ConstructLabelled(c, L"AXP"); }
  void ConstructCAN(const Construction& c) { ConstructLabelled(c, L"CAN"); }
  void ConstructCCP(const Construction& c) { ConstructLabelled(c, L"CCP"); }
  void ConstructCIV(const Construction& c) { ConstructLabelled(c, L"CIV"); }
  void ConstructDET(const Construction& c) { ConstructLabelled(c, L"DET"); }
  void ConstructEPW(const Construction& c) { ConstructLabelled(c, L"EPW"); }
  void ConstructLRP(const Construction& c) { ConstructLabelled(c, L"LRP"); }
  void ConstructMCP(const Construction& c) { ConstructLabelled(c, L"MCP"); }
  void ConstructR3P(const Construction& c) { ConstructLabelled(c, L"R3P"); }
  void ConstructROM(const Construction& c) { ConstructLabelled(c, L"ROM"); }
  void ConstructTCP(const Construction& c) { ConstructLabelled(c, L"TCP"); }
  void ConstructTTP(const Construction& c) { ConstructLabelled(c, L"TTP"); }
  void ConstructUMCP(const Construction& c) { ConstructLabelled(c, L"UMCP"); }
  void ConstructASP(const Construction& c) { ConstructLabelled(c, L"ASP"); }
  void ConstructATP(const Construction& c) { ConstructLabelled(c, L"ATP"); }
};
