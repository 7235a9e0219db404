// C2GMAreas2525B: the command-and-control and general-manoeuvre areas on polygons: general areas and
// penetration boxes (with "ENY" when hostile), limited access areas, areas of interest, attack and assault
// positions, the aviation zones with their captioned blocks and the hatched weapons free zone, encirclements
// (jagged) and fortified areas (crenellated), airheads and airfield zones, the attack-by-fire and
// support-by-fire positions built on the polygon's corners, the search area's two zigzag arrows, the dummy
// dynamic minefield with its mine fill and roof, and the bridgehead as a phase line along the outline.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class C2GMAreas2525B
    : public FamilyRenderer<C2GMAreas2525B, &CLSID_C2GMAreas2525B, IC2GMAreas2525B, &IID_IC2GMAreas2525B, 118> {
 public:
  C2GMAreas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The fire positions and the search area need their exact vertex counts.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;

 private:
  void ConstructGeneralArea(const Construction& c);
  void ConstructLimitedAccessArea(const Construction& c);
  void ConstructAreaofInterest(const Construction& c, const wchar_t* text);
  void ConstructAttackPos(const Construction& c);
  void ConstructAssaultPos(const Construction& c);
  void ConstructAviationArea(const Construction& c, const wchar_t* text);
  void ConstructAviationAreaWFZ(const Construction& c);
  void ConstructEncirclement(const Construction& c);
  void ConstructFortified(const Construction& c);
  void ConstructAirhead(const Construction& c);
  void ConstructAirfieldZone(const Construction& c);
  void ConstructABFP(const Construction& c);
  void ConstructSBFP(const Construction& c);
  void ConstructSearchArea(const Construction& c);
  void ConstructDummyDynamicMinefield(const Construction& c);
  void ConstructBridgehead(const Construction& c);

  // A stack of lines at a point, angle 0, no guide line.
  void Stack(const Construction& c, IPoint* at, std::initializer_list<BSTR> lines, double size,
             quolTextJustifyEnum justify, double yOffset = 0) const;
  // The base of a fire position (segment 1 from V1 to V2) with its flares, the shafts to the targets, then
  // the arrowheads at the targets and the label stack behind the base.
  void ConstructFirePosition(const Construction& c, bool support);
};
