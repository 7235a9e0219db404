// METOCLinesChange1: the second meteorological line renderer, 65 lines of scheme "W" in any category: the
// fronts with their upper, frontogenesis and frontolysis forms, the pressure and convergence lines, jet stream
// and stream line, ice lines, hydrographic, port and limit lines. Most codes go to the shared meteorological
// constructions; the isopleths, depth, coast, port and structure lines are the line itself in one plain or
// dashed pen; the inter-tropical convergence zone and the anchorage line are built here.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class METOCLinesChange1 : public FamilyRenderer<METOCLinesChange1, &CLSID_METOCLinesChange1, IMETOCLinesChange1,
                                                &IID_IMETOCLinesChange1, 220> {
 public:
  METOCLinesChange1();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // "W", the affiliation's letter, "--", the code, "-----".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructFront(const Construction& c);
  void ConstructPressureLine(const Construction& c);
  // Jet stream and stream line: arrowheads every size along the line; ocean currents: at the end only.
  void ConstructJetStream(const Construction& c);
  void ConstructCurrentFlow(const Construction& c);
  void ConstructIceSystemLine(const Construction& c);
  void ConstructIceCracks(const Construction& c);
  void ConstructLeadingLine(const Construction& c);
  void ConstructReef(const Construction& c);
  void ConstructRestrictedArea(const Construction& c);
  void ConstructPipeline(const Construction& c);
  // Orange offsets a size to either side joined by cross lines every size along the first.
  void ConstructConvergenceZone(const Construction& c);
  // The magenta anchorage line and an anchor three sizes high at the middle of every segment.
  void ConstructAnchorageLine(const Construction& c);
};
