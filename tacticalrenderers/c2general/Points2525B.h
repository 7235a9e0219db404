// Points2525B: the observation-post group of the general command-and-control points, on point shapes. Every
// graphic is an upright triangle of side 2 S centred on the point (hollow, outlined solid or, for status "A",
// dashed) with the name and location to its upper right and the date-time group to its upper left: the
// observation post alone, the scout/recon outpost with a line from the lower-left corner to the middle of the
// right-hand side, the forward observer position with that line and a dot of radius 0.3 S, and the combat
// outpost with six ticks of a third of S outward from each side.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class Points2525B : public FamilyRenderer<Points2525B, &CLSID_Points2525B, IPoints2525B, &IID_IPoints2525B, 114> {
 public:
  Points2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;

 private:
  void ConstructObPoint(const Construction& c);
  void ConstructReconPoint(const Construction& c);
  void ConstructFOPoint(const Construction& c);
  void ConstructCombatPoint(const Construction& c);

  // The triangle of the point with its fill; returns it.
  CComPtr<IPolygon> AddTriangle(const Construction& c);
  // The name and location block to the upper right, the date-time group to the upper left.
  void AddPointTexts(const Construction& c);
};
