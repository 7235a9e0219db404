// MSAreas2525B: the mobility and survivability graphics drawn from a polygon: the obstacle
// bypasses, the gap and crossing areas, the fords, the radioactive and the biologically and chemically contaminated areas (the polygon hatched inside its outline, the event
// point symbol at its label point), the dose-rate contour (the outline opened on its closing side for the
// name), the unexploded ordnance area (the outline opened at two edges, "UXO" across them) and the strong
// point (the outline with a hundred tics, the echelon in a gap of its closing side). Triangles (bypasses and
// fords) take four points and four-sided figures (gap, crossing areas) five, the closing point included.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class MSAreas2525B
    : public FamilyRenderer<MSAreas2525B, &CLSID_MSAreas2525B, IMSAreas2525B, &IID_IMSAreas2525B, 119> {
 public:
  MSAreas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  // The triangle codes' sample is a triangle about the location, the others' a rectangle.
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The code's point count, tested after the identifier.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // Category "M", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructNukeArea(const Construction& c);
  void ConstructBioArea(const Construction& c);
  void ConstructChemArea(const Construction& c);
  // The polygon hatched inside its outline (dashed for status "A"), then the event point at its label point.
  void ConstructHatchedArea(const Construction& c);
  void ConstructDoseRateContour(const Construction& c);
  void ConstructUXO(const Construction& c);
  void ConstructStrongPoint(const Construction& c);
  void ConstructEasyBypass(const Construction& c);
  void ConstructDifficultBypass(const Construction& c);
  void ConstructImpossibleBypass(const Construction& c);
  // The gap draws green where it would draw black.
  void ConstructMinefieldGap(const Construction& c);
  // The first and third sides with their ends flared outward, the labels beyond the open end at the first
  // corner.
  void ConstructGap(const Construction& c);
  void ConstructEasyFordOnly(const Construction& c);
  // The base and its parallel on its right at the third corner's distance, the labels beyond the second
  // corner; returns that distance (-1 and nothing drawn without three corners).
  double ConstructEasyFord(const Construction& c);
  void ConstructDifficultFord(const Construction& c);
};
