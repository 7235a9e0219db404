// MSPoints2525B: the mobility and survivability graphics drawn at a point. The antitank obstacles, the
// chemical, biological and nuclear events and the action points (the engineer regulating point, "ERP", and
// the seven decontamination points, "DCN" over their variant) are the shared shapes'; the booby trap (an
// ellipse under a roof), the fort (a square with diagonal ticks at its corners), the earthwork (a solid
// square) and the shelters (the earthwork with a bar along its lower or upper edge) are its own. The
// antitank obstacles and the booby trap draw green where they would draw black; the event points show the
// direction of movement when the input asks for it.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class MSPoints2525B
    : public FamilyRenderer<MSPoints2525B, &CLSID_MSPoints2525B, IMSPoints2525B, &IID_IMSPoints2525B, 120> {
 public:
  MSPoints2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  // A copy of the location.
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "M", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructBioEvent(const Construction& c);
  void ConstructChemEvent(const Construction& c);
  void ConstructDetonation(const Construction& c);
  void ConstructFallout(const Construction& c);
  void ConstructFixed(const Construction& c);
  void ConstructMoveable(const Construction& c);
  void ConstructPrefab(const Construction& c);
  void ConstructBoobyTrap(const Construction& c);
  void ConstructEngineerPoint(const Construction& c);
  void ConstructEarthwork(const Construction& c);
  void ConstructFort(const Construction& c);
  void ConstructSurfaceShelter(const Construction& c);
  void ConstructUndergroundShelter(const Construction& c);
  // The earthwork with the bar along its lower ("SS") or upper edge.
  void ConstructShelter(const Construction& c, bool surface);
  // The action point with "DCN" over `variant`.
  void ConstructDecon(const Construction& c, const wchar_t* variant);
  void ConstructDeconUnspecified(const Construction& c) { ConstructDecon(c, L""); }
  void ConstructDeconAlternate(const Construction& c) { ConstructDecon(c, L"ALT"); }
  void ConstructDeconTroops(const Construction& c) { ConstructDecon(c, L"T"); }
  void ConstructDeconEquipment(const Construction& c) { ConstructDecon(c, L"E"); }
  void ConstructDeconBoth(const Construction& c) { ConstructDecon(c, L"E/T"); }
  void ConstructDeconOperational(const Construction& c) { ConstructDecon(c, L"O"); }
  void ConstructDeconThorough(const Construction& c) { ConstructDecon(c, L"TH"); }

  // The direction of movement of the input on the graphic; `labelled` also gives it the location and the
  // text size.
  void ShowDirection(const Construction& c, bool labelled) const;
};
