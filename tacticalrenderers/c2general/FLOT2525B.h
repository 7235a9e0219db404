// FLOT2525B: the forward line of own troops and the line of contact, on lines of any category. The forward
// line is a row of half circles of diameter S bulging to the left of the line's direction, labelled "FLOT"
// at both ends (size S) with the name, date-time group and location beside (size T). The line of contact is
// the same row without "FLOT", facing a second row along the line's copy S to its left, drawn in the hostile
// colour (black for affiliation "O").
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FLOT2525B : public FamilyRenderer<FLOT2525B, &CLSID_FLOT2525B, IFLOT2525B, &IID_IFLOT2525B, 107> {
 public:
  FLOT2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;

 private:
  void ConstructForwardLine(const Construction& c);
  void ConstructFLOT(const Construction& c, VARIANT_BOOL bWithFLOTText, double dLength) const;
  void ConstructLC(const Construction& c);
};
