/*
 * Decides whether a feature can be drawn, checks point counts, makes samples and routes function
 * codes to constructions for a family of lines. Construct looks the code up in a table of member
 * functions, which share the projected sizes and the text factory held by the object.
 * AcceptsFurther fixes the point count for two codes, and the construction of the final protective
 * fire relies on it, since it takes the last point as the one its stem heads for.
 */
#include "tacticalrenderers/fslines/FSLines2525B.h"

#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFSLines2525BCatalogue;

namespace {

const FamilySpec kFSLines2525BSpec{&CLSID_FSLines2525B,
                                   L"Fire Support Linear Graphics (2525B)",
                                   L"Fire support lines.  Compliant with 2525B",
                                   L"vexoMarvenn.FSLines2525B",
                                   "vexoMarvenn.TacticalLines",
                                   vexoGeometryPolyline,
                                   kFSLines2525BCatalogue,
                                   /*testsArc=*/true};

}  // namespace

FSLines2525B::FSLines2525B() : FamilyRenderer(kFSLines2525BSpec) {}

STDMETHODIMP FSLines2525B::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  // This comes first because the failure path below writes through the pointer.
  if (!canRender) return E_POINTER;
  const HRESULT hr = FamilyFrame::CanRenderFeature(feature, canRender);
  // Only failures are replaced. A successful base call keeps both its answer and the status it
  // set.
  if (SUCCEEDED(hr)) return hr;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusUnknownError;
  return S_OK;
}

void FSLines2525B::Construct(const std::wstring& function, const Construction& c) {
  // LL and LS share one handler, which tells them apart by the function code when it comes to the
  // smoke label.
  static const DispatchEntry<FSLines2525B> kDispatch[] = {
      {L"LF----", &FSLines2525B::ConstructFSCL},          {L"LC----", &FSLines2525B::ConstructCFL},
      {L"LR----", &FSLines2525B::ConstructRFL},           {L"LN----", &FSLines2525B::ConstructNFL},
      {L"LL----", &FSLines2525B::ConstructLinearTarget},  {L"LS----", &FSLines2525B::ConstructLinearTarget},
      {L"LP----", &FSLines2525B::ConstructFPF},           {L"AP----", &FSLines2525B::ConstructPositionArea},
  };
  // The result is dropped, so a code without an entry draws nothing and reports nothing.
  DispatchByCode(*this, kDispatch, function, c);
}

bool FSLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  // Characters 4 to 9 hold the function code: "GFFPLP----" gives "LP----". The identifier needs at
  // least four characters, or substr throws.
  const std::string code = symbolId.substr(4, 6);
  // Zero stands for no demand on the count; such codes return before the shape or the status is
  // touched.
  LONG wanted = 0;
  if (code == "LP----") wanted = 3;
  if (code == "AP----") wanted = 2;
  if (wanted == 0) return true;
  LONG count = 0;
  // A shape that offers no point collection leaves the count at 0 and is refused below. Four
  // points for "LP----" are refused as well, with the status for three.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  if (count == wanted) return true;
  *status = wanted == 3 ? quolRendererStatusPoint3 : quolRendererStatusPoint2;
  return false;
}

CComPtr<IGeometry> FSLines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // A null code becomes an empty string, which falls through to the four-point sample.
  const std::wstring wide(code.m_str ? code.m_str : L"", code.Length());
  IPolylinePtr sample = wide == L"LP----"   ? RendererHelper::ConstructT(referenceBounds, location, VARIANT_FALSE)
                        : wide == L"AP----" ? RendererHelper::Construct2PointPolyline(referenceBounds, location, VARIANT_FALSE)
                                            : RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE);
  // CComPtr takes its own reference before the temporary pointer releases its one at the end of
  // the statement.
  return CComPtr<IGeometry>(IGeometryPtr(sample).GetInterfacePtr());
}

CComBSTR FSLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}

void FSLines2525B::ConstructNFL(const Construction& c) {
  // Works on a copy so that the closing bracket does not end up in the shared texts. "ALPHA"
  // becomes "ALPHA)", paired with the "(PL" passed separately; a null name gives just ")".
  CComBSTR name(c.texts.name ? c.texts.name : L"");
  name.Append(L")");
  RendererHelper::ConstructLine2(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, name, c.texts.dtg, CComBSTR(L"(PL"),
                                 VARIANT_TRUE, CComBSTR(L"NFL"), m_ipTextFactory, m_dProjectedSize,
                                 m_dProjectedTextSize, m_sLocation);
}

void FSLines2525B::ConstructPositionArea(const Construction& c) {
  RendererHelper::ConstructPAA(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg,
                               m_dProjectedSize, m_dProjectedTextSize);
}
