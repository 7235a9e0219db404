/*
 * Connects the function codes of service support lines to their drawing methods and decides which
 * shapes they accept. The codes fall into two groups: routes end in ConstructSupplyRoute, convoys
 * in ConstructConvoy, which needs exactly two points. IsConvoy is the one test for that
 * difference, shared by AcceptsFurther and SampleGeometry, so a sample has the number of points
 * that the check asks for.
 */
#include "tacticalrenderers/csslines/CSSLines2525B.h"

#include "tacticalrenderers/framework/HostObjects.h"

extern const std::string_view kCSSLines2525BCatalogue;

namespace {

const FamilySpec kCSSLines2525BSpec{&CLSID_CSSLines2525B,
                                    L"Combat Service Support Linear Graphics (2525B)",
                                    L"Combat service support lines.  Compliant with 2525B",
                                    L"vexoMarvenn.CSSLines2525B",
                                    "vexoMarvenn.TacticalLines",
                                    vexoGeometryPolyline,
                                    kCSSLines2525BCatalogue,
                                    /*testsArc=*/true};

// Compares the full six characters, hyphens included. Another line drawn by ConstructConvoy needs
// its code here as well as in the dispatch table.
bool IsConvoy(const std::string& code) { return code == "LCM---" || code == "LCH---"; }

}  // namespace

CSSLines2525B::CSSLines2525B() : FamilyRenderer(kCSSLines2525BSpec) {}

void CSSLines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<CSSLines2525B> kDispatch[] = {
      {L"LRM---", &CSSLines2525B::ConstructMSR},          {L"LRA---", &CSSLines2525B::ConstructASR},
      {L"LRO---", &CSSLines2525B::ConstructOneWay},       {L"LRT---", &CSSLines2525B::ConstructAlternating},
      {L"LRW---", &CSSLines2525B::ConstructTwoWay},       {L"LCM---", &CSSLines2525B::ConstructMovingConvoy},
      {L"LCH---", &CSSLines2525B::ConstructHaltedConvoy},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool CSSLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // Characters 4 to 9 of the symbol id are the function code: "GFSPLCM---" gives "LCM---". substr
  // throws std::out_of_range for an id shorter than four characters.
  if (!IsConvoy(symbolId.substr(4, 6))) return true;
  // count stays 0 when the shape is null or has no point collection, so such a shape is refused
  // like one with three points. The status is written only on refusal.
  LONG count = 0;
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  if (count == 2) return true;
  *status = quolRendererStatusPoint2;
  return false;
}

CComPtr<IGeometry> CSSLines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                 IPoint* location) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // Narrows the code character by character, which suits the plain ASCII codes compared here. An
  // empty code gives an empty string and so the four-point sample.
  const std::string narrow(code.m_str, code.m_str + code.Length());
  IPolylinePtr sample = IsConvoy(narrow)
                            ? RendererHelper::Construct2PointPolyline(referenceBounds, location, VARIANT_FALSE)
                            : RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  return CComPtr<IGeometry>(IGeometryPtr(sample).GetInterfacePtr());
}

CComBSTR CSSLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                         IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "SP");
}
