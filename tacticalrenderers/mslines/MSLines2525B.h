// MSLines2525B: the mobility and survivability graphics drawn from a polyline. The trip wire (the first
// segment hooked up to the left at its end, crossed by a tick, both as large as the third point's distance),
// the foxhole (the line with legs a quarter of its length on its right), the ferry (filled heads at both
// ends) and the raft site (open chevrons at both ends), the fortified line (square crenels on its right), the
// minimum safe distance zones (rings about the first point through each further one, each opened by a gap at
// its point and numbered there) and the three bypass difficulties. Every line is dashed for status "A".
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class MSLines2525B
    : public FamilyRenderer<MSLines2525B, &CLSID_MSLines2525B, IMSLines2525B, &IID_IMSLines2525B, 205> {
 public:
  MSLines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The code's vertex count: three for the trip wire and the bypasses, two for the ferry, raft site and
  // foxhole.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // Category "M", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructTripWire(const Construction& c);
  void ConstructFerry(const Construction& c);
  void ConstructRaftSite(const Construction& c);
  void ConstructFortifiedLine(const Construction& c);
  void ConstructFoxhole(const Construction& c);
  void ConstructSafeZones(const Construction& c);
  void ConstructEasyBypass(const Construction& c);
  void ConstructDifficultBypass(const Construction& c);
  void ConstructImpossibleBypass(const Construction& c);

  // The four labels at the start of `guide` and the name alone beyond its end, 0.75 text sizes out.
  void AddEndLabels(const Construction& c, ILine* guide) const;
};
