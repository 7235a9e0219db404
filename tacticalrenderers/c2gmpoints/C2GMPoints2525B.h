// C2GMPoints2525B: the 76 command-and-control and general-manoeuvre point graphics on point shapes: under-sea
// warfare points (underwater datum, contacts and sinker, sonobuoys, search points), reference points
// (special point, navigational reference, DLRP, point of interest), weapon points (aim, drop, entry, ground
// zero, missile detection, impact), formation, harbour and route points, air control points, the action
// points with their shared frame, the aviation points, the static dummy minefield and the target reference,
// sensor and NBC observation posts of the defence points.
//
// Every construction works from the anchor point in multiples of the symbol size S; texts are the text size
// T high unless a label scales with the symbol. Lines are dashed for status "A" where a figure has a dashed
// form; solid fills stay solid. The constructions live in the C2GMPoints*.cpp files beside this one.
#pragma once

#include <initializer_list>

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class PointSketch;

class C2GMPoints2525B
    : public FamilyRenderer<C2GMPoints2525B, &CLSID_C2GMPoints2525B, IC2GMPoints2525B, &IID_IC2GMPoints2525B, 116> {
 public:
  C2GMPoints2525B();

  // Refuses a missing definition or reference bounds (E_POINTER) before anything is made.
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;

 private:
  // Action-point frame (C2GMPoints2525B.cpp).
  void ConstructActionPoint(const Construction& c, BSTR sText, double dText);
  void ConstructDummyStaticMinefield(const Construction& c);
  void ConstructDownedAirCrew(const Construction& c);

  // Manoeuvre points (C2GMPointsManoeuvre.cpp).
  void ConstructWaypoint(const Construction& c);
  void ConstructContactPoint(const Construction& c);
  void ConstructCoordinationPoint(const Construction& c);
  void ConstructDecisionPoint(const Construction& c);
  void ConstructHarbor(const Construction& c, BSTR sID);
  void ConstructCross(const Construction& c);
  void ConstructEntry(const Construction& c);
  void ConstructDrop(const Construction& c);
  void ConstructAirPoint(const Construction& c, BSTR sText);
  void ConstructRoute(const Construction& c, BSTR sText);
  void ConstructAirControl(const Construction& c, BSTR sText);

  // Reference and search points (C2GMPointsReference.cpp).
  void ConstructX(const Construction& c);
  void ConstructSpecial(const Construction& c);
  void ConstructDLRP(const Construction& c);
  void ConstructPOI(const Construction& c);
  void ConstructSearch(const Construction& c, BSTR sID);
  void ConstructSearchCenter(const Construction& c);
  void ConstructTargetReference(const Construction& c);

  // Under-sea warfare points (C2GMPointsUnderSea.cpp).
  void ConstructSonobuoy(const Construction& c, BSTR sText);
  void ConstructUnderwaterDatum(const Construction& c);
  void ConstructUnderwaterSinker(const Construction& c);
  void ConstructUnderwaterContact(const Construction& c, BSTR sText, double dText);

  // Weapon points (C2GMPointsWeapons.cpp).
  void ConstructZero(const Construction& c);
  void ConstructMSL(const Construction& c);
  void ConstructImpact(const Construction& c, BSTR sID);
  void ConstructAim(const Construction& c);

  // Defence posts (C2GMPointsDefence.cpp).
  void ConstructNBCPost(const Construction& c);
  void ConstructSensorPost(const Construction& c);

  // The lines stacked from the anchor + (dx, dy) S, `height` high (T when 0), offsets in S.
  void Stack(const Construction& c, std::initializer_list<BSTR> lines, quolTextJustifyEnum justify, double dx,
             double dy, double height = 0);
  // One text at a point, `height` high.
  void Write(const Construction& c, BSTR text, IPoint* at, double height, quolTextJustifyEnum justify);
  // The name and location to the right at (dx, dy) and the date-time group to the left at (-dx, dy).
  void SideTexts(const Construction& c, double dx, double dy);
  // The line symbol of the identifier (dashed for status "A") and its solid fill.
  static CComPtr<ILineSymbol> LineOf(const Construction& c);
  static CComPtr<ISimpleFillSymbol> SolidOf(const Construction& c);
  // The stroke's sketch at the anchor (E_POINTER for an anchor that is not a point).
  PointSketch Sketch(const Construction& c) const;

  // Per-drawing texts beside the location: the second date-time group and the additional information.
  CComBSTR m_sDTG1;
  CComBSTR m_sInformation;
};
