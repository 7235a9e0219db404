// FSPoints2525B: the fire-support points of the first set about their point, in the affiliation colour (status
// lines dashed for "A"). The point target is a cross of arms 4 S with the name up right and the two information
// texts below on either side; the nuclear target adds a filled dot; the circular target is a circle of half
// an S per letter of its name (2 S without one), the name below its centre; the rectangular target a hollow
// rectangle 9.4 by 3.4 S (its outline dashed for "A"), the name below its centre; the fire-support station a
// diagonal cross over an 8 S square with the name to its right.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSPoints2525B : public FamilyRenderer<FSPoints2525B, &CLSID_FSPoints2525B, IFSPoints2525B,
                                            &IID_IFSPoints2525B, 121> {
 public:
  FSPoints2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "F", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructPointTarget(const Construction& c);
  void ConstructNuclearTarget(const Construction& c);
  void ConstructCircularTarget(const Construction& c);
  void ConstructRectangularTarget(const Construction& c);
  void ConstructFSS(const Construction& c);

  // A text of height T at (x + dx T, y + dy T) of the point.
  void AddTargetText(const Construction& c, BSTR text, double dx, double dy, quolTextJustifyEnum justify);
};
