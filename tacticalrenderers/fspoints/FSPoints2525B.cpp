/*
 * Draws fire-support targets and the station symbol around a single point, as geometries paired
 * with symbols. Construct picks a drawing method by function code; that method lays out its figure
 * in multiples of the projected symbol size and hands its texts to AddTargetText, which works in
 * multiples of the projected text size, so figure and text scale separately. Everything is
 * appended to the parts and symbols of the Construction passed in, so the two collections grow
 * together.
 */
#include "tacticalrenderers/fspoints/FSPoints2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointFigure.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

extern const std::string_view kFSPoints2525BCatalogue;

namespace {

const FamilySpec kFSPoints2525BSpec{&CLSID_FSPoints2525B,
                                    L"Fire Support Point Graphics (2525B)",
                                    L"Fire support points.  Compliant with 2525B",
                                    L"vexoMarvenn.FSPoints2525B",
                                    "vexoMarvenn.TacticalPoints",
                                    vexoGeometryPoint,
                                    kFSPoints2525BCatalogue};

constexpr double kTargetArm = 4;            // the crosses' arms, in S
constexpr double kTargetDot = 0.3;          // the nuclear target's dot, radius in S
constexpr double kTargetLetter = 0.5;       // the circular target's radius per letter of its name, in S
constexpr double kTargetNoName = 2;         // its radius without a name
constexpr double kTargetCorner = 5;         // the rectangular target's corners from the point, in S
// The first angle is repeated at the end to close the ring. At 5 S from the point, 20 degrees
// gives x = 5 cos 20 = 4.70 and y = 5 sin 20 = 1.71; mirrored to the other corners this makes the
// 9.4 by 3.4 S rectangle.
constexpr double kTargetCorners[] = {160, 20, -20, -160, 160};  // degrees

// The status is the fourth character of the symbol id. The null and length tests must come before
// the index; a null or shorter id counts as not planned and gets the solid outline.
bool TargetPlanned(BSTR symbolId) { return symbolId && ::SysStringLen(symbolId) > 3 && symbolId[3] == L'A'; }

}  // namespace

FSPoints2525B::FSPoints2525B() : FamilyRenderer(kFSPoints2525BSpec) {}

void FSPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FSPoints2525B> kDispatch[] = {
      {L"PTS---", &FSPoints2525B::ConstructPointTarget},   {L"PTC---", &FSPoints2525B::ConstructCircularTarget},
      {L"PS----", &FSPoints2525B::ConstructFSS},           {L"PTN---", &FSPoints2525B::ConstructNuclearTarget},
      {L"PTR---", &FSPoints2525B::ConstructRectangularTarget},
  };
  // The result is dropped: there is no second lookup here, so a code outside the table draws
  // nothing.
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> FSPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return CComPtr<IGeometry>(RendererHelper::CopyOfPoint(location).GetInterfacePtr());
}

CComBSTR FSPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                         IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}

void FSPoints2525B::AddTargetText(const Construction& c, BSTR text, double dx, double dy,
                                  quolTextJustifyEnum justify) {
  // Offsets count in text heights, not symbol sizes: with t = 10, dx 0.5 and dy -1.5 put the text
  // 5 to the right and 15 below the point.
  const double t = m_dProjectedTextSize;
  const shapes::XY at = shapes::CoordsOf(IPointPtr(Required(c.shape)));
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId),
                          CComBSTR(text ? text : L""), shapes::NewPoint(at.x + dx * t, at.y + dy * t), t, 0, justify);
}

void FSPoints2525B::ConstructPointTarget(const Construction& c) {
  const double a = kTargetArm;
  const shapes::PointFigure cross{{shapes::FigureInk::StatusLine, {{{{-a, 0}, {a, 0}}}, {{{0, -a}, {0, a}}}}}};
  shapes::AddPointFigure(c, IPointPtr(Required(c.shape)), m_dProjectedSize, cross);
  // The two left-justified texts start half a text height right of the vertical arm and the
  // right-justified one ends half a height left of it, which keeps the arm clear of lettering.
  AddTargetText(c, c.texts.name, 0.5, 0.5, quolTextJustifyLeft);
  AddTargetText(c, c.texts.info, 0.5, -1.5, quolTextJustifyLeft);
  AddTargetText(c, c.texts.info1, -0.5, -1.5, quolTextJustifyRight);
}

void FSPoints2525B::ConstructNuclearTarget(const Construction& c) {
  // Cross and texts come from the point target, so a change to that method changes this symbol
  // too.
  ConstructPointTarget(c);
  const shapes::PointFigure dot{{shapes::FigureInk::Fill, {{{}, {kTargetDot, kTargetDot}}}}};
  shapes::AddPointFigure(c, IPointPtr(Required(c.shape)), m_dProjectedSize, dot);
}

void FSPoints2525B::ConstructCircularTarget(const Construction& c) {
  const UINT letters = c.texts.name.Length();
  // The length counts characters, blanks included: "AB1234" gives 6 * 0.5 = 3 S. A one-letter name
  // gives 0.5 S, which is smaller than the 2 S of a circle without a name.
  const double radius = letters > 0 ? letters * kTargetLetter : kTargetNoName;
  const shapes::PointFigure circle{{shapes::FigureInk::StatusLine, {{{}, {radius, radius}}}}};
  shapes::AddPointFigure(c, IPointPtr(Required(c.shape)), m_dProjectedSize, circle);
  AddTargetText(c, c.texts.name, 0, -0.5, quolTextJustifyCenter);
}

void FSPoints2525B::ConstructRectangularTarget(const Construction& c) {
  IPointPtr anchor(Required(c.shape));
  CComPtr<IPointCollection> rectangle = NewObject<IPointCollection>(CLSID_Polygon);
  for (const double degrees : kTargetCorners)
    rectangle->AddPoint(shapes::AngleDistance(anchor, shapes::Radians(degrees), kTargetCorner * m_dProjectedSize));
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // This polygon bypasses AddPointFigure, so the dashed or solid outline has to be chosen here.
  CComPtr<ISimpleFillSymbol> outline = TargetPlanned(c.symbolId) ? SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation)
                                                                 : SymbolHelper::MakeOutlinedFillSymbol(affiliation);
  c.Add(IGeometryPtr(rectangle.p), outline);
  AddTargetText(c, c.texts.name, 0, -0.5, quolTextJustifyCenter);
}

void FSPoints2525B::ConstructFSS(const Construction& c) {
  const double a = kTargetArm;
  const shapes::PointFigure cross{{shapes::FigureInk::StatusLine, {{{{-a, -a}, {a, a}}}, {{{-a, a}, {a, -a}}}}}};
  shapes::AddPointFigure(c, IPointPtr(Required(c.shape)), m_dProjectedSize, cross);
  AddTargetText(c, c.texts.name, 1, -0.5, quolTextJustifyLeft);
}
