// FSLinesChange1: the fire-support lines of the later edition on polylines: the linear, linear smoke and final
// protective fire targets, the fire support coordination, coordinated fire, no-fire and restrictive fire lines,
// and the rectangular areas and zones drawn on a two-point centre line whose width in metres is the graphic's
// 'Direction' value (a zone without a width above 0 is refused with the reason). Shapes whose first segment is a circular arc are refused; a feature whose test fails on
// a host error is refused with the unknown-error status.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSLinesChange1
    : public FamilyRenderer<FSLinesChange1, &CLSID_FSLinesChange1, IFSLinesChange1, &IID_IFSLinesChange1, 217> {
 public:
  FSLinesChange1();

  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  // The rectangles' samples carry a width that fits the reference bounds.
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
  void ConstructLinearTarget(const Construction& c);
  void ConstructLinearSmokeTarget(const Construction& c);
  void ConstructFinalProtectiveFire(const Construction& c);
  void ConstructFSCL(const Construction& c);
  void ConstructCFL(const Construction& c);
  void ConstructNFL(const Construction& c);
  void ConstructRFL(const Construction& c);
  void ConstructAirspaceCoordinationArea(const Construction& c);
  void ConstructPositionAreaForArtillery(const Construction& c);
  // The rectangular areas and zones of the rectangular line, by code; false for another code.
  bool ConstructRectangle(const std::wstring& function, const Construction& c);

  // The width in metres of a rectangular area or zone (refused when it is none above 0).
  double Width(const Construction& c) const;
  IDisplayTransformationPtr TransformationOf(const Construction& c) const;
};
