// FSPointsChange1: the fire-support points of the later edition: point and nuclear targets, the fire support
// station, the survey control, firing, reload, hide and launch points (action points with their letters), the
// rectangular target sized in metres and turned by its attitude, the circular target, areas and zones of a
// radius in metres, the circular airspace coordination area and position area for artillery, and the
// circular and sector range fans. Metric sizes, the attitude and the azimuth of engagement come from the
// graphic's 'Direction' value and information texts, read as numbers the one way (FieldNumber): a circle
// without a radius above 0 is refused with the reason; sample elements carry sizes that fit the reference
// bounds.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSPointsChange1 : public FamilyRenderer<FSPointsChange1, &CLSID_FSPointsChange1, IFSPointsChange1,
                                              &IID_IFSPointsChange1, 216> {
 public:
  FSPointsChange1();

  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "F", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructPointTarget(const Construction& c);
  void ConstructNuclearTarget(const Construction& c);
  void ConstructFSS(const Construction& c);
  void ConstructRectangularTarget(const Construction& c);
  void ConstructAirspaceCoordinationArea(const Construction& c);
  void ConstructPositionAreaForArtillery(const Construction& c);
  void ConstructRangeFans(const Construction& c);
  void ConstructRangeSector(const Construction& c);
  // The action point with its letters, `factor` times the symbol size high.
  void ConstructActionPoint(const Construction& c, const wchar_t* letters, double factor);
  void ConstructSurveyControlPoint(const Construction& c) { ConstructActionPoint(c, L"SCP", 1.26); }
  void ConstructFiringPoint(const Construction& c) { ConstructActionPoint(c, L"FP", 1.5); }
  void ConstructReloadPoint(const Construction& c) { ConstructActionPoint(c, L"RLP", 1.26); }
  void ConstructHidePoint(const Construction& c) { ConstructActionPoint(c, L"HP", 1.5); }
  void ConstructLaunchPoint(const Construction& c) { ConstructActionPoint(c, L"LP", 1.5); }
  // The circular areas and zones of the radial circle, by code; false for another code.
  bool ConstructRadialCircle(const std::wstring& function, const Construction& c);

  // The Direction value as a range fan's azimuth of engagement, as read.
  FieldNumber Engagement(const Construction& c) const;
  // The Direction value as an attitude: 0 when it is empty, NaN when it is no number (the construction tells
  // it).
  double Direction(const Construction& c) const;
  // The Direction value as the radius in metres of a circle (refused when it is none above 0).
  double Radius(const Construction& c) const;
  IDisplayTransformationPtr TransformationOf(const Construction& c) const;
};
