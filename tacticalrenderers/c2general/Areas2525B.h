// Areas2525B: the general, special, defence and offence areas on polygons. Every area is its outline in the
// affiliation colour (dashed for status "A") with its short label centred on the label point at size S and
// the name, date-time group and location at size T beside or below it; assembly and engagement areas and the
// zones write "ENY" along a hostile outline. The battle positions draw their outline as a line with the
// unit's echelon written into a gap of the closing segment (the prepared one always dashed, its name after
// "(P) ").
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class Areas2525B : public FamilyRenderer<Areas2525B, &CLSID_Areas2525B, IAreas2525B, &IID_IAreas2525B, 103> {
 public:
  Areas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;

 private:
  void ConstructAO(const Construction& c);
  void ConstructAA(const Construction& c);
  void ConstructGAE(const Construction& c);
  void ConstructDAE(const Construction& c);
  void ConstructObj(const Construction& c);
  void ConstructDropZone(const Construction& c);
  void ConstructPickupZone(const Construction& c);
  void ConstructLandingZone(const Construction& c);
  void ConstructExtractionZone(const Construction& c);
  void ConstructZone(const Construction& c, const wchar_t* prefix);
  void ConstructBattlePosition(const Construction& c);
  void ConstructPrepBattlePosition(const Construction& c);

  // Where an area writes its name: on the label's line from `nameOffset` sizes right of the label point,
  // with the date-time group and location below; or, with no offset, all three below.
  struct AreaLayout {
    const wchar_t* label;
    double nameOffset;  // 0: below
    bool hostileMarking;
  };
  void ConstructLabelledArea(const Construction& c, const AreaLayout& layout);
  // `prefix` is null for the occupied battle position.
  void ConstructBattlePositionHelper(const wchar_t* prefix, const Construction& c);
};
