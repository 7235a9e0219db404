/*
 * Routes the codes of a second family of lines to shared helper constructions and makes their
 * samples. Construct tries the dispatch table, then the table of rectangles. A rectangle is drawn
 * from its line plus a width, which Width obtains from the feature or element being drawn, and the
 * display transformation. ReturnSampleElement therefore stores a width on the samples of
 * rectangular codes, using the same table as the drawing.
 */
#include "tacticalrenderers/fslineschange1/FSLinesChange1.h"

#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFSLinesChange1Catalogue;

namespace {

// The initialisers are positional, so they must keep the order of FamilySpec's members; the final
// true would otherwise land in another one.
const FamilySpec kFSLinesChange1Spec{&CLSID_FSLinesChange1,
                                     L"Fire Support Linear Graphics 2",
                                     L"Additional fire support lines. Compliant with the latest version of 2525B.",
                                     L"vexoMarvenn.FSLinesChange1",
                                     "vexoMarvenn.TacticalLines",
                                     vexoGeometryPolyline,
                                     kFSLinesChange1Catalogue,
                                     true};

// The rectangular areas and zones: their label and where their date-time groups go.
struct RectangleRow {
  const wchar_t* code;
  const wchar_t* text;
  bool drawDtgLeft;
  bool isNfa;
};

// Read in two places: ConstructRectangle draws from it, and ReturnSampleElement uses it to decide
// which samples need a width. A row added here takes effect in both.
const RectangleRow kRectangleRows[] = {
    {L"ACSR--", L"FSA", true, false},         {L"ACFR--", L"FFA", false, false},
    {L"ACNR--", L"NFA", false, true},         {L"ACRR--", L"RFA", false, false},
    {L"AZIR--", L"ATI ZONE", true, false},    {L"AZXR--", L"CFF ZONE", true, false},
    {L"AZSR--", L"SENSOR ZONE", true, false}, {L"AZCR--", L"CENSOR ZONE", true, false},
    {L"AZDR--", L"DA", true, false},          {L"AZFR--", L"CF ZONE", true, false},
    {L"AZZR--", L"ZOR", true, false},         {L"AZBR--", L"TBA", true, false},
    {L"AZVR--", L"TVAR", true, false},
};

constexpr double kSampleWidth = 0.12;  // of the reference width

}  // namespace

FSLinesChange1::FSLinesChange1() : FamilyRenderer(kFSLinesChange1Spec) {}

STDMETHODIMP FSLinesChange1::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  const HRESULT hr = FamilyFrame::CanRenderFeature(feature, canRender);
  // The base call comes before the null test, so with a null pointer its result is passed back as
  // it is. Otherwise a failure becomes the answer "no" with a status, and the call itself
  // succeeds.
  if (SUCCEEDED(hr) || !canRender) return hr;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusUnknownError;
  return S_OK;
}

void FSLinesChange1::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FSLinesChange1> kDispatch[] = {
      {L"LT----", &FSLinesChange1::ConstructLinearTarget},
      {L"LTS---", &FSLinesChange1::ConstructLinearSmokeTarget},
      {L"LTF---", &FSLinesChange1::ConstructFinalProtectiveFire},
      {L"LCF---", &FSLinesChange1::ConstructFSCL},
      {L"LCC---", &FSLinesChange1::ConstructCFL},
      {L"LCN---", &FSLinesChange1::ConstructNFL},
      {L"LCR---", &FSLinesChange1::ConstructRFL},
      {L"ACAR--", &FSLinesChange1::ConstructAirspaceCoordinationArea},
      {L"ACPR--", &FSLinesChange1::ConstructPositionAreaForArtillery},
  };
  // The result of ConstructRectangle is ignored, so a code in neither table draws nothing and
  // raises no error.
  if (!DispatchByCode(*this, kDispatch, function, c)) ConstructRectangle(function, c);
}

double FSLinesChange1::Width(const Construction& c) const {
  // The source is queried for both interfaces, and one it does not support arrives as a null
  // pointer. This lets a single call serve features and graphic elements.
  return RendererHelper::ReturnDirectionMetres(m_ipFieldSet, IFeaturePtr(c.source), ITacticalElementPtr(c.source),
                                               L"The width in metres (Direction)");
}

IDisplayTransformationPtr FSLinesChange1::TransformationOf(const Construction& c) const {
  IDisplayTransformationPtr transformation;
  // Needs a display in the construction; a null display or transformation raises an error instead
  // of reaching the helpers.
  Required(c.display)->get_DisplayTransformation(&transformation);
  return Required(transformation);
}

bool FSLinesChange1::ConstructRectangle(const std::wstring& function, const Construction& c) {
  for (const RectangleRow& row : kRectangleRows) {
    if (function != row.code) continue;
    // The transformation and the width are fetched only once a row has matched, so an unknown code
    // cannot fail for want of either.
    RendererHelper::ConstructRectangularLine(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c),
                                             CComBSTR(row.text), c.texts.name, c.texts.dtg, c.texts.dtg1, Width(c),
                                             m_dProjectedSize, m_dProjectedTextSize, row.drawDtgLeft, row.isNfa);
    return true;
  }
  return false;
}

void FSLinesChange1::ConstructAirspaceCoordinationArea(const Construction& c) {
  // The strings stay owned by c.texts. The count 6 in the call must equal the number of entries,
  // and their order is the order of the column.
  const BSTR column[] = {c.texts.name, c.texts.info, c.texts.info1, c.texts.info2, c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructAirspaceCoordinationAreaRectangle(c.shape, c.symbolId, c.parts, c.symbols,
                                                             TransformationOf(c), column, 6, Width(c),
                                                             m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructPositionAreaForArtillery(const Construction& c) {
  RendererHelper::ConstructPAA(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg,
                               m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructLinearTarget(const Construction& c) {
  // The three target constructions share this helper and differ only in the fixed word they pass:
  // none here, "SMOKE" or "FPF" below.
  RendererHelper::ConstructLinearTarget(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.name1,
                                        CComBSTR(L""), m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructLinearSmokeTarget(const Construction& c) {
  RendererHelper::ConstructLinearTarget(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.name1,
                                        CComBSTR(L"SMOKE"), m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructFinalProtectiveFire(const Construction& c) {
  RendererHelper::ConstructLinearTarget(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.name1,
                                        CComBSTR(L"FPF"), m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructFSCL(const Construction& c) {
  // The same helper serves ConstructRFL; besides the type label, only the flag after it differs,
  // true here and false there.
  RendererHelper::ConstructLine3(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, c.texts.name, c.texts.name1,
                                 c.texts.dtg, c.texts.dtg1, CComBSTR(L"FSCL"), true, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructCFL(const Construction& c) {
  RendererHelper::ConstructCFL(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.name1, c.texts.dtg,
                               c.texts.dtg1, m_dProjectedSize, m_dProjectedTextSize);
}

void FSLinesChange1::ConstructNFL(const Construction& c) {
  // A copy, so that the bracket added next does not alter the name in the shared texts.
  CComBSTR name(c.texts.name);
  name.Append(L")");
  RendererHelper::ConstructLine2(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, name, c.texts.dtg,
                                 CComBSTR(L"(PL"), VARIANT_TRUE, CComBSTR(L"NFL"), m_ipTextFactory, m_dProjectedSize,
                                 m_dProjectedTextSize, c.texts.location);
}

void FSLinesChange1::ConstructRFL(const Construction& c) {
  RendererHelper::ConstructLine3(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols, c.texts.name, c.texts.name1,
                                 c.texts.dtg, c.texts.dtg1, CComBSTR(L"RFL"), false, m_dProjectedTextSize);
}

CComPtr<IGeometry> FSLinesChange1::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return shapes::AsGeometry(RendererHelper::Construct4PointPolyline(referenceBounds, location, VARIANT_FALSE));
}

STDMETHODIMP FSLinesChange1::ReturnSampleElement(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds,
                                                 IPoint* location, VARIANT_BOOL hasZ, ITacticalElement** element) {
  // The base makes the finished element first; the width can only be stored on an element that
  // exists.
  const HRESULT hr = FamilyFrame::ReturnSampleElement(affiliation, echelon, graphicDef, referenceBounds, location,
                                                      hasZ, element);
  if (FAILED(hr)) return hr;
  // ComInvoke turns an error raised inside, such as a null property set, into a result code, so
  // that none crosses the COM boundary and the element can still be released below. The lambda's
  // return type is deduced, so its return statements must agree on HRESULT.
  const HRESULT sized = platform::ComInvoke([&] {
    CComBSTR code;
    Required(graphicDef)->get_FunctionCode(&code);
    const std::wstring function(code.m_str ? code.m_str : L"", code.Length());
    // This code has a construction of its own and no row in the table, yet it calls Width too, so
    // it is named here. Another code that is dispatched separately and needs a width has to be
    // added in the same way.
    bool rectangle = function == L"ACAR--";
    for (const RectangleRow& row : kRectangleRows) rectangle |= function == row.code;
    // Samples of the other codes are returned as the base made them, without the extra property.
    if (!rectangle) return S_OK;
    IPropertySetPtr properties;
    (*element)->get_PropertySet(&properties);
    // The value is 0.12 of the reference width, converted to metres at the sample's location.
    // Width asks for this quantity under the same name, "Direction", when the element is drawn.
    return Required(properties)->SetProperty(
        CComBSTR(L"Direction"),
        CComVariant(RendererHelper::SampleMetres(referenceBounds, location, kSampleWidth)));
  });
  // The element already holds a reference meant for the caller. Since the call now fails, that
  // reference is given up here and the pointer cleared, so the caller has nothing to release.
  if (FAILED(sized)) {
    (*element)->Release();
    *element = nullptr;
  }
  return sized;
}

CComBSTR FSLinesChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                          IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}
