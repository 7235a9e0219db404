// Boundaries2525B: boundary lines between units. Every segment is drawn as its chord in the affiliation
// colour (dashed for status "A"); a segment longer than the echelon marker's characters in sizes gets a gap
// in its middle with the marker written across it, "ENY" at 0.2 and 0.8 of it when hostile, and the two
// unit names on either side of it, reading upright, the name above and the second name below. The custom
// boundary writes the names on its middle segment only.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class Boundaries2525B
    : public FamilyRenderer<Boundaries2525B, &CLSID_Boundaries2525B, IBoundaries2525B, &IID_IBoundaries2525B, 105> {
 public:
  Boundaries2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;

 private:
  void ConstructEveryLabel(const Construction& c);
  void ConstructOneLabel(const Construction& c);
  void ConstructBoundary(const Construction& c, bool bOnlyOneLabel);
};
