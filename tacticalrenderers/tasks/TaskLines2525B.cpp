#include "tacticalrenderers/tasks/TaskLines2525B.h"

#include <cmath>
#include <string_view>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/CodeRules.h"
#include "tacticalrenderers/tasks/TriangleTasks.h"

extern const std::string_view kTaskLines2525BCatalogue;

using shapes::RightOf;
using shapes::Turned;
using shapes::XY;

namespace {

const FamilySpec kTaskLines2525BSpec{&CLSID_TaskLines2525B,
                                     L"Task Linear Graphics (2525B)",
                                     L"Task linear graphics.  Compliant with 2525B",
                                     L"vexoMarvenn.TaskLines2525B",
                                     "vexoMarvenn.TacticalLines",
                                     vexoGeometryPolyline,
                                     kTaskLines2525BCatalogue,
                                     true};

// The vertex-count groups of the codes.
constexpr shapes::VertexRule kVertexRules[] = {
    {"L-----M-----W-----Z-----WP----US----UG----UC----", 4, 4, quolRendererStatusPoint4},
    {"B-----T-----H-----Y-----C-----X-----P-----J-----", 3, 3, quolRendererStatusPoint3},
    {"K-----KF----", 3, 0, quolRendererStatusPoint3},
    {"R-----", 4, 5, quolRendererStatusPoint4},
    {"F-----E-----Q-----O-----A-----AS----S-----", 2, 2, quolRendererStatusPoint2},
};

// The sample templates by code; a code of none takes the four-point polyline.
const shapes::SampleRule kSampleRules[] = {
    {L"B-----H-----Y-----C-----X-----P-----J-----", &RendererHelper::ConstructT},
    {L"T-----", &RendererHelper::ConstructL},
    {L"F-----E-----Q-----O-----A-----AS----S-----", &RendererHelper::Construct2PointPolyline},
    {L"K-----KF----", &RendererHelper::Construct3PointPolyline},
    {L"R-----", &RendererHelper::Construct5PointPolyline},
    {L"M-----W-----WP----L-----", &RendererHelper::Construct4PointLShapedPolyline},
    {L"US----UG----UC----", &RendererHelper::Construct4PointScreenPolyline},
    {L"Z-----", &RendererHelper::Construct4PointShortLongPolyline},
};

// The screen's line work, in shares of the whole line's length.
constexpr double kJogOffset = 0.0125;
constexpr double kJogLength = 0.05;
constexpr double kJogAngle = RendererHelper::kPi / 6;
constexpr double kScreenHead = 0.05;
constexpr double kLetterSize = 1.5;   // sizes
constexpr double kRowDrop = -0.5;     // row heights below the anchor

}  // namespace

TaskLines2525B::TaskLines2525B() : FamilyRenderer(kTaskLines2525BSpec) {}

void TaskLines2525B::Construct(const std::wstring& function, const Construction& c) {
  // The codes drawn here; the three-point tasks the task areas share come after them.
  static const DispatchEntry<TaskLines2525B> kDispatch[] = {
      {L"US----", &TaskLines2525B::ConstructScreen},
      {L"UG----", &TaskLines2525B::ConstructGuard},
      {L"UC----", &TaskLines2525B::ConstructCover},
      {L"B-----", &TaskLines2525B::ConstructBlock},
      {L"L-----", &TaskLines2525B::ConstructDelay},
      {L"M-----", &TaskLines2525B::ConstructRetirement},
      {L"W-----", &TaskLines2525B::ConstructWithdraw},
      {L"WP----", &TaskLines2525B::ConstructWithdrawUnderPressure},
      {L"R-----", &TaskLines2525B::ConstructRIP},
      {L"F-----", &TaskLines2525B::ConstructFix},
      {L"T-----", &TaskLines2525B::ConstructDisrupt},
      {L"S-----", &TaskLines2525B::ConstructSecure},
      {L"E-----", &TaskLines2525B::ConstructIsolate},
      {L"Q-----", &TaskLines2525B::ConstructRetain},
      {L"O-----", &TaskLines2525B::ConstructOccupy},
      {L"Z-----", &TaskLines2525B::ConstructSeize},
      {L"A-----", &TaskLines2525B::ConstructFollowAssume},
      {L"AS----", &TaskLines2525B::ConstructFollowSupport},
      {L"K-----", &TaskLines2525B::ConstructCounterattack},
      {L"KF----", &TaskLines2525B::ConstructCounterattackByFire},
  };
  if (DispatchByCode(*this, kDispatch, function, c)) return;
  TriangleTasks::Construct(function, c, m_sLocation, m_dProjectedTextSize);
}

bool TaskLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) {
  return shapes::FitsVertexRules(kVertexRules, symbolId.substr(4, 6), shape, status);
}

CComBSTR TaskLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                          IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "TP");
}

CComPtr<IGeometry> TaskLines2525B::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                  IPoint* location) {
  return shapes::SampleByRules(kSampleRules, definition, referenceBounds, location,
                               &RendererHelper::Construct4PointPolyline);
}

void TaskLines2525B::ConstructScreen(const Construction& c) { ConstructScreenAction(c, CComBSTR(L"S")); }
void TaskLines2525B::ConstructGuard(const Construction& c) { ConstructScreenAction(c, CComBSTR(L"G")); }
void TaskLines2525B::ConstructCover(const Construction& c) { ConstructScreenAction(c, CComBSTR(L"C")); }

void TaskLines2525B::ConstructScreenAction(const Construction& c, BSTR letter) const {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  const std::vector<XY> vertices = shapes::VerticesOf(c.shape);
  if (vertices.size() < 4) platform::ThrowIfFailed(E_POINTER);
  const XY p1 = vertices[0], p2 = vertices[1], p3 = vertices[2], p4 = vertices[3];
  double length = 0;
  ICurvePtr curve(c.shape);
  Required(curve)->get_Length(&length);
  // Each shaft jogs across itself half-way: out to one side, then back across at 30 degrees.
  const XY k1 = 0.5 * (p1 + p2) - kJogOffset * length * shapes::LeftOf(shapes::Unit(p2 - p1));
  const XY j1 = k1 + kJogLength * length * Turned(shapes::Unit(p1 - k1), -kJogAngle);
  const XY k3 = 0.5 * (p3 + p4) + kJogOffset * length * shapes::LeftOf(shapes::Unit(p4 - p3));
  const XY j3 = k3 + kJogLength * length * Turned(shapes::Unit(p3 - k3), kJogAngle);
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{p1, k1, j1, p2}, {p3, k3, j3, p4}}), line);
  for (const auto& [tip, toward] : {std::pair{p1, p2}, std::pair{p4, p3}})
    shapes::AppendShape(c.parts, c.symbols,
                        RendererHelper::ConstructArrowHead2(shapes::NewLine(tip, toward), kScreenHead * length), line);
  // The letter inside the gap at both inner ends; the date-time groups under the first, name and location
  // under the second, two rows down.
  CComPtr<ILine> gap = shapes::NewLine(p2, p3);
  const int incline = RendererHelper::ReturnInclination(ISegmentPtr(gap.p));
  const double angle = std::atan2(p3.y - p2.y, p3.x - p2.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId), blank(L"");
  const auto rows = [&](XY anchor, const BSTR* texts, int count, double size, bool leftFirst, bool spaces) {
    const quolTextJustifyEnum justify = (incline == 1) == leftFirst ? quolTextJustifyLeft : quolTextJustifyRight;
    RendererHelper::ConstructStackedText2(m_ipTextFactory, shapes::NewPoint(anchor), affiliation, c.parts, texts,
                                          count, c.symbols, size, angle, incline, justify, gap, VARIANT_FALSE, 0, 0,
                                          kRowDrop, false, 0, spaces);
  };
  const BSTR letters[] = {letter};
  const BSTR times[] = {blank, blank, c.texts.dtg, c.texts.dtg1};
  const BSTR names[] = {blank, blank, c.texts.name, m_sLocation};
  rows(p2, letters, 1, kLetterSize * m_dProjectedSize, true, false);
  rows(p2, times, 4, m_dProjectedTextSize, false, true);
  rows(p3, letters, 1, kLetterSize * m_dProjectedSize, false, false);
  rows(p3, names, 4, m_dProjectedTextSize, true, true);
}
