// FSAreasChange1: the fire-support areas of the later edition on polygons: area targets (plain, series or
// group, smoke, bomb), the irregular fire support, free fire, no-fire and restrictive fire areas, the nine
// irregular target-acquisition zones, each the fire-support area outline with its zone labels, name and
// date-time groups (RendererHelper::ConstructFireSupportArea), and the irregular airspace coordination area
// with its column of altitudes, grids and effective time.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSAreasChange1
    : public FamilyRenderer<FSAreasChange1, &CLSID_FSAreasChange1, IFSAreasChange1, &IID_IFSAreasChange1, 218> {
 public:
  FSAreasChange1();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "F", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructAirspaceCoordinationArea(const Construction& c);
};
