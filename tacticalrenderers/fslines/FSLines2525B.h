// FSLines2525B: the fire-support lines of the first set, drawn in the affiliation colour (dashed for status
// "A"; the coordinated fire line always). Coordination and restrictive fire lines carry at each end "PL" and the
// second name beyond the end, the type label 0.25 T on one side and the date-time groups 1.25 T on the other;
// the coordinated fire line has its type and date-time labels in the middle of its middle segment. Linear
// targets have a tick 2 S long across each end and the name (and "SMOKE") beside every segment long enough;
// the final protective fire is its first segment with a stem twice as long towards the last point, labelled
// beside the stem. The no fire line is the framework's labelled line, the position area for artillery the
// broken envelope of its two points.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class FSLines2525B : public FamilyRenderer<FSLines2525B, &CLSID_FSLines2525B, IFSLines2525B, &IID_IFSLines2525B, 122> {
 public:
  FSLines2525B();

  // Every failure inside the test of a feature is the answer "no" with quolRendererStatusUnknownError.
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "F", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;
  // The final protective fire on three points (quolRendererStatusPoint3), the position area on two
  // (quolRendererStatusPoint2).
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;

 private:
  void ConstructFSCL(const Construction& c) { ConstructLine2(c, L"FSCL", true); }
  void ConstructRFL(const Construction& c) { ConstructLine2(c, L"RFL", false); }
  void ConstructNFL(const Construction& c);
  void ConstructPositionArea(const Construction& c);

  void ConstructLine2(const Construction& c, const wchar_t* type, bool reverseType);
  void ConstructCFL(const Construction& c);
  void ConstructLinearTarget(const Construction& c);
  void ConstructFPF(const Construction& c);

  // "PL " and the second name beyond the first (`atEnd` false) or last end of the guide segment.
  void AddEndLabel(const Construction& c, ISegment* guide, bool atEnd, const CComBSTR& affiliation);
  // Texts along the segment from `anchor` at its incline and reading angle (each further one a line lower on
  // the map), by the first stacked-text layout or, with `exact`, the second (which never moves a centred
  // one-character text).
  void AddAlong(const Construction& c, ISegment* segment, IPoint* anchor, const BSTR* texts, int count, double height,
                quolTextJustifyEnum justify, const CComBSTR& affiliation, bool exact);
};
