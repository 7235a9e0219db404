// CSSLines2525B: the combat-service-support lines. Supply routes are the line in the affiliation colour
// (dashed for status "A") with "MSR" or "ASR" and the name beside every segment, shrunk to fit it; the traffic
// routes add per segment an arrow 0.5 S beside it from 0.33 to 0.66 of its length (one way: head forward;
// alternating: heads at both ends, "ALT" in a gap of its shaft; two-way: a second arrow 1.0 S out, head
// backward), and are labelled "MSR". Convoys, on exactly two points, are a band along the line 0.2121 of its
// length wide with their head at its first point (moving: a closed arrow; halted: a rectangle and a triangle),
// the information texts along the middle and the name, date-time range and location beyond one long side.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class CSSLines2525B : public FamilyRenderer<CSSLines2525B, &CLSID_CSSLines2525B, ICSSLines2525B,
                                            &IID_ICSSLines2525B, 125> {
 public:
  CSSLines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "S", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;
  // Convoys on exactly two points (quolRendererStatusPoint2 otherwise).
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;

 private:
  enum class Route { Main, Alternate, OneWay, Alternating, TwoWay };
  void ConstructMSR(const Construction& c) { ConstructSupplyRoute(c, Route::Main); }
  void ConstructASR(const Construction& c) { ConstructSupplyRoute(c, Route::Alternate); }
  void ConstructOneWay(const Construction& c) { ConstructSupplyRoute(c, Route::OneWay); }
  void ConstructAlternating(const Construction& c) { ConstructSupplyRoute(c, Route::Alternating); }
  void ConstructTwoWay(const Construction& c) { ConstructSupplyRoute(c, Route::TwoWay); }
  void ConstructMovingConvoy(const Construction& c) { ConstructConvoy(c, true); }
  void ConstructHaltedConvoy(const Construction& c) { ConstructConvoy(c, false); }

  void ConstructSupplyRoute(const Construction& c, Route route);
  // The traffic arrows of one segment; the shafts go into `shafts` and `outerShafts`, heads and "ALT" are
  // appended at once.
  void AddTrafficArrows(const Construction& c, ISegment* segment, Route route, ILineSymbol* line,
                        const CComBSTR& affiliation, IGeometryCollection* shafts, IGeometryCollection* outerShafts);
  // Works on a copy of the shape, which must have exactly two points (E_INVALIDARG).
  void ConstructConvoy(const Construction& c, bool moving);
};
