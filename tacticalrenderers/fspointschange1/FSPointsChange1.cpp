/*
 * Draws fire-support points whose size may be on-screen or in metres on the map, mostly by handing
 * the graphic's texts and sizes to shared RendererHelper routines. Construct first tries a table
 * of methods and then a table of labelled circles. The graphic's single Direction value is read as
 * a radius, an attitude or an azimuth, depending on the function code. ReturnSampleElement builds
 * on the base class: it lets the base create the element and then writes the metric attributes
 * that the drawing methods will read back.
 */
#include "tacticalrenderers/fspointschange1/FSPointsChange1.h"

#include <limits>
#include <string>

#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFSPointsChange1Catalogue;

namespace {

const FamilySpec kFSPointsChange1Spec{&CLSID_FSPointsChange1,
                                      L"Fire Support Point Graphics 2",
                                      L"Additional Fire support points.  Compliant with the latest version of 2525B.",
                                      L"vexoMarvenn.FSPointsChange1",
                                      "vexoMarvenn.TacticalPoints",
                                      vexoGeometryPoint,
                                      kFSPointsChange1Catalogue};

// The circular areas and zones: their labels and where their date-time groups go.
struct RadialCircleRow {
  // Compared as a whole string, so the dashes that pad the code to six characters have to be kept.
  const wchar_t* code;
  const wchar_t* text;     // above the centre, size S
  const wchar_t* topText;  // one S above it
  // Passed through as the last argument of the radial circle; among the rows, only the FSA-like
  // exceptions FFA, NFA and RFA turn it off.
  bool drawDtgLeft;
};

const RadialCircleRow kRadialCircleRows[] = {
    {L"ATC---", L"", L"", true},          {L"ACSC--", L"FSA", L"", true},
    {L"ACFC--", L"FFA", L"", false},      {L"ACNC--", L"NFA", L"", false},
    {L"ACRC--", L"RFA", L"", false},      {L"AZIC--", L"ATI ZONE", L"", true},
    {L"AZXC--", L"CFF ZONE", L"", true},  {L"AZSC--", L"ZONE", L"SENSOR", true},
    {L"AZCC--", L"ZONE", L"CENSOR", true}, {L"AZDC--", L"DA", L"", true},
    {L"AZFC--", L"CF ZONE", L"", true},   {L"AZZC--", L"ZOR", L"", true},
    {L"AZBC--", L"TBA", L"", true},       {L"AZVC--", L"TVAR", L"", true},
};

// The sample element's metric attributes, as shares of the reference width (texts of metres), degrees or an
// azimuth.
struct SampleAttribute {
  const wchar_t* key;
  // A share above 0 wins over the fixed value, so a row should fill only one of the two.
  double share;  // of the width, in metres on the map; 0: `fixed` as it stands
  double fixed;
};
struct SampleAttributes {
  const wchar_t* code;
  std::vector<SampleAttribute> attributes;
};

// Used when no row below matches: on reference bounds 2000 m wide, a circle gets a radius of about
// 0.15 * 2000 = 300 m.
constexpr double kSampleRadius = 0.15;
// A matching row replaces the default radius completely, so it has to list Direction itself if the
// shape needs one. The three fan ranges rise from share to share: on a width of 1000 m they become
// about 50, 100 and 150 m.
const SampleAttributes kFsPointSamples[] = {
    {L"ATR---", {{L"Info", 0.2, 0}, {L"Info1", 0.1, 0}}},
    {L"AXC---", {{L"Info", 0.05, 0}, {L"Info1", 0.1, 0}, {L"Info2", 0.15, 0}, {L"Direction", 0, 45}}},
    {L"AXS---",
     {{L"Info", 0, 30}, {L"Info1", 0, 30}, {L"Info2", 0.05, 0}, {L"Location", 0.15, 0}, {L"Direction", 0, 45}}},
};

}  // namespace

FSPointsChange1::FSPointsChange1() : FamilyRenderer(kFSPointsChange1Spec) {}

void FSPointsChange1::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FSPointsChange1> kDispatch[] = {
      {L"PTS---", &FSPointsChange1::ConstructPointTarget},
      {L"PTN---", &FSPointsChange1::ConstructNuclearTarget},
      {L"PCF---", &FSPointsChange1::ConstructFSS},
      {L"PCS---", &FSPointsChange1::ConstructSurveyControlPoint},
      {L"PCB---", &FSPointsChange1::ConstructFiringPoint},
      {L"PCR---", &FSPointsChange1::ConstructReloadPoint},
      {L"PCH---", &FSPointsChange1::ConstructHidePoint},
      {L"PCL---", &FSPointsChange1::ConstructLaunchPoint},
      {L"ATR---", &FSPointsChange1::ConstructRectangularTarget},
      {L"ACAC--", &FSPointsChange1::ConstructAirspaceCoordinationArea},
      {L"ACPC--", &FSPointsChange1::ConstructPositionAreaForArtillery},
      {L"AXC---", &FSPointsChange1::ConstructRangeFans},
      {L"AXS---", &FSPointsChange1::ConstructRangeSector},
  };
  // The circles share one routine and differ only in labels, so they live in their own table. It
  // is searched only when no method matched; a code found in neither table draws nothing.
  if (!DispatchByCode(*this, kDispatch, function, c)) ConstructRadialCircle(function, c);
}

FieldNumber FSPointsChange1::Engagement(const Construction& c) const {
  // The source may be a feature or a tactical element. It is queried for both interfaces, and the
  // one it lacks comes out as a null pointer, so one call serves both kinds.
  return RendererHelper::ReturnDirectionNumber(m_ipFieldSet, IFeaturePtr(c.source), ITacticalElementPtr(c.source));
}

double FSPointsChange1::Direction(const Construction& c) const {
  const FieldNumber direction = Engagement(c);
  if (direction.reading == FieldNumber::Reading::kEmpty) return 0;
  // NaN keeps a malformed value apart from a real 0; returning 0 would quietly show an unturned
  // rectangle.
  return direction.IsNumber() ? direction.value : std::numeric_limits<double>::quiet_NaN();
}

// Reads the same Direction value as Engagement, but as a length. Call it only for codes whose
// Direction is a radius, otherwise an azimuth such as 45 would be drawn as a circle of 45 m.
double FSPointsChange1::Radius(const Construction& c) const {
  return RendererHelper::ReturnDirectionMetres(m_ipFieldSet, IFeaturePtr(c.source), ITacticalElementPtr(c.source),
                                               L"The radius in metres (Direction)");
}

IDisplayTransformationPtr FSPointsChange1::TransformationOf(const Construction& c) const {
  IDisplayTransformationPtr transformation;
  // The status of this call is not looked at; the Required on the next line catches a
  // transformation that was not delivered. Shapes sized in metres therefore need a display.
  Required(c.display)->get_DisplayTransformation(&transformation);
  return Required(transformation);
}

void FSPointsChange1::ConstructPointTarget(const Construction& c) {
  RendererHelper::ConstructPointTarget(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.info,
                                       c.texts.info1, m_dProjectedSize, m_dProjectedTextSize);
}

void FSPointsChange1::ConstructNuclearTarget(const Construction& c) {
  RendererHelper::ConstructNuclearTarget(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.info,
                                         c.texts.info1, m_dProjectedSize, m_dProjectedTextSize);
}

void FSPointsChange1::ConstructFSS(const Construction& c) {
  RendererHelper::ConstructFSS(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, m_dProjectedSize,
                               m_dProjectedTextSize);
}

void FSPointsChange1::ConstructActionPoint(const Construction& c, const wchar_t* letters, double factor) {
  CComBSTR text(letters);
  // The array borrows the pointer owned by the local string, which has to stay alive until the
  // helper returns. The same letters are passed twice, as the text and as the one entry of the
  // inner list.
  BSTR inner[] = {text};
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       c.texts.location, c.texts.dtg, c.texts.dtg1, text, c.texts.info, factor,
                                       nullptr, inner, 1, m_dProjectedTextSize);
}

void FSPointsChange1::ConstructRectangularTarget(const Construction& c) {
  RendererHelper::ConstructChange1RectangularTarget(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c),
                                                    c.texts.name, c.texts.info, c.texts.info1, Direction(c),
                                                    m_dProjectedTextSize);
}

bool FSPointsChange1::ConstructRadialCircle(const std::wstring& function, const Construction& c) {
  for (const RadialCircleRow& row : kRadialCircleRows) {
    // Radius is read only after a row has matched, so an unknown code returns false instead of
    // being refused for a missing radius.
    if (function != row.code) continue;
    // Mind the argument order: the upper label goes before the main one, the reverse of their
    // order in the row. For AZSC-- that is SENSOR first, then ZONE.
    RendererHelper::ConstructRadialCircle(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c), c.texts.name,
                                          c.texts.dtg, c.texts.dtg1, CComBSTR(row.topText), CComBSTR(row.text),
                                          Radius(c), m_dProjectedSize, m_dProjectedTextSize, row.drawDtgLeft);
    return true;
  }
  return false;
}

void FSPointsChange1::ConstructAirspaceCoordinationArea(const Construction& c) {
  // The order of the array is the order handed over for the text column, and the count after it
  // must match its length. The entries are borrowed from the Construction, not copied.
  const BSTR column[] = {c.texts.name, c.texts.info, c.texts.info1, c.texts.info2, c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructAirspaceCoordinationAreaCircle(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c),
                                                          column, 6, Radius(c), m_dProjectedSize,
                                                          m_dProjectedTextSize);
}

void FSPointsChange1::ConstructPositionAreaForArtillery(const Construction& c) {
  RendererHelper::ConstructPositionAreaForArtillery(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c),
                                                    Radius(c), m_dProjectedSize);
}

void FSPointsChange1::ConstructRangeFans(const Construction& c) {
  // Ranges go on as texts and the azimuth as read, so that an empty or malformed value is still
  // recognisable to the helper that draws the fans.
  const BSTR ranges[] = {c.texts.info, c.texts.info1, c.texts.info2};
  RendererHelper::ConstructRangeFans(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c), ranges, 3,
                                     Engagement(c), m_dProjectedTextSize);
}

void FSPointsChange1::ConstructRangeSector(const Construction& c) {
  // The order matters: as the sample values show, the first two texts are angles in degrees and
  // the last two are distances in metres, with the farther one in the location text.
  const BSTR values[] = {c.texts.info, c.texts.info1, c.texts.info2, c.texts.location};
  RendererHelper::ConstructRangeSector(c.shape, c.symbolId, c.parts, c.symbols, TransformationOf(c), values, 4,
                                       Engagement(c), m_dProjectedTextSize);
}

CComPtr<IGeometry> FSPointsChange1::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return shapes::AsGeometry(RendererHelper::CopyOfPoint(location));
}

CComBSTR FSPointsChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                           IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}

STDMETHODIMP FSPointsChange1::ReturnSampleElement(quol2525BAffiliationsEnum affiliation,
                                                  quol2525BEchelonsEnum echelon, IGraphicDef* graphicDef,
                                                  IEnvelope* referenceBounds, IPoint* location, VARIANT_BOOL hasZ,
                                                  ITacticalElement** element) {
  // If the base call fails there is nothing to size or release here, and its status goes back
  // unchanged.
  HRESULT hr = FamilyFrame::ReturnSampleElement(affiliation, echelon, graphicDef, referenceBounds, location, hasZ,
                                                element);
  if (FAILED(hr)) return hr;
  // Helpers inside the lambda report failure by throwing. ComInvoke turns that into a status,
  // which keeps exceptions from crossing the COM boundary and lets the cleanup below run.
  const HRESULT sized = platform::ComInvoke([&] {
    CComBSTR code;
    Required(graphicDef)->get_FunctionCode(&code);
    const std::wstring function(code.m_str ? code.m_str : L"", code.Length());
    std::vector<SampleAttribute> attributes{{L"Direction", kSampleRadius, 0}};
    for (const SampleAttributes& sample : kFsPointSamples)
      if (function == sample.code) attributes = sample.attributes;
    // Codes starting with P are drawn at symbol size and read no metric value, so their sample
    // gets no attributes. ACPC-- starts with A and keeps the default radius.
    if (function.rfind(L"P", 0) == 0) attributes.clear();
    IPropertySetPtr properties;
    (*element)->get_PropertySet(&properties);
    Required(properties);
    for (const SampleAttribute& attribute : attributes) {
      const double value = attribute.share > 0
                               ? RendererHelper::SampleMetres(referenceBounds, location, attribute.share)
                               : attribute.fixed;
      // Direction is stored as a number, the others as text because they fill text attributes: 30
      // becomes "30.000000".
      CComVariant stored = std::wstring_view(attribute.key) == L"Direction"
                               ? CComVariant(value)
                               : CComVariant(std::to_wstring(value).c_str());
      platform::ThrowIfFailed(properties->SetProperty(CComBSTR(attribute.key), stored));
    }
    return S_OK;
  });
  // The element already exists when sizing fails. It is released and the output cleared, so the
  // caller gets either a fully sized sample or a failure with a null pointer.
  if (FAILED(sized)) {
    (*element)->Release();
    *element = nullptr;
  }
  return sized;
}
