/*
 * Draws three point tasks from constant figures laid out in symbol sizes around the origin.
 * Construct picks a method by function code, and each of these methods only hands its figure to
 * Draw, which places and scales it and then adds the text on both sides. The paths must be defined
 * before the figures, since these are built from them in order of definition at start-up.
 */
#include "tacticalrenderers/taskpoints/TaskPoints2525B.h"

#include <cmath>

#include "tacticalrenderers/framework/HostObjects.h"

extern const std::string_view kTaskPoints2525BCatalogue;

namespace {

using shapes::FigureInk;
using shapes::FigurePath;
using shapes::PointFigure;
using shapes::XY;

const FamilySpec kTaskPoints2525BSpec{&CLSID_TaskPoints2525B,
                                      L"Task Point Graphics (2525B)",
                                      L"Task point graphics.  Compliant with 2525B",
                                      L"vexoMarvenn.TaskPoints2525B",
                                      "vexoMarvenn.TacticalPoints",
                                      vexoGeometryPoint,
                                      kTaskPoints2525BCatalogue};

constexpr double kHalfLine = 3;  // each line reaches 3 sizes either side of the point
// Written as literals because Out is evaluated at compile time, where std::cos and std::sin can't
// be relied on.
constexpr double kCos30 = 0.8660254037844386, kSin30 = 0.5;
constexpr double kLabelX = 3.1, kLabelY = 1.0;  // the label blocks' anchors, in sizes from the point

// The point 3 sizes from the centre at `degrees`.
constexpr XY Out(double cosine, double sine) { return {kHalfLine * cosine, kHalfLine * sine}; }
// The order of the ends matters: HeadAtStart puts the arrowhead on the first, here (2.598, 1.5).
const FigurePath kRising{{Out(kCos30, kSin30), Out(-kCos30, -kSin30)}};    // 30 to 210 degrees
const FigurePath kFalling{{Out(-kCos30, kSin30), Out(kCos30, -kSin30)}};   // 150 to 330 degrees
const FigurePath kAcross{{Out(1, 0), Out(-1, 0)}};                          // 0 to 180 degrees

// An open arrowhead at the first end of a path, its arms `arm` sizes long at 30 degrees to the path.
FigurePath HeadAtStart(const FigurePath& path, double arm) {
  const XY tip = path.vertices[0], toward = path.vertices[1];
  const double angle = std::atan2(toward.y - tip.y, toward.x - tip.x), spread = shapes::Radians(30);
  const auto end = [&](double a) { return XY{tip.x + arm * std::cos(a), tip.y + arm * std::sin(a)}; };
  return {{end(angle + spread), tip, end(angle - spread)}};
}

const PointFigure kDestroy{{FigureInk::DashedLine, {kRising}}, {FigureInk::DashedLine, {kFalling}}};
// One entry has one ink, so the two lines need an entry each to differ in dashing.
const PointFigure kNeutralize{{FigureInk::DashedLine, {kRising}}, {FigureInk::SolidLine, {kFalling}}};
const PointFigure kInterdict{{FigureInk::StatusLine, {kRising, kAcross}},
                             {FigureInk::StatusLine, {HeadAtStart(kRising, 0.5)}},
                             {FigureInk::StatusLine, {HeadAtStart(kAcross, 0.75)}}};

}  // namespace

TaskPoints2525B::TaskPoints2525B() : FamilyRenderer(kTaskPoints2525BSpec) {}

void TaskPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  // Built once and shared by all instances: it holds member pointers only, and the object to call
  // them on is passed separately.
  static const DispatchEntry<TaskPoints2525B> kDispatch[] = {
      {L"D-----", &TaskPoints2525B::ConstructDestroy},
      {L"I-----", &TaskPoints2525B::ConstructInterdict},
      {L"N-----", &TaskPoints2525B::ConstructNeutralize},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR TaskPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                           IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "TP");
}

// The reference bounds are ignored because the figure's extent comes from the symbol size, not
// from the shape.
CComPtr<IGeometry> TaskPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return shapes::AsGeometry(shapes::CopyXY(Required(location)));
}

void TaskPoints2525B::ConstructDestroy(const Construction& c) { Draw(c, kDestroy); }
void TaskPoints2525B::ConstructNeutralize(const Construction& c) { Draw(c, kNeutralize); }
void TaskPoints2525B::ConstructInterdict(const Construction& c) { Draw(c, kInterdict); }

void TaskPoints2525B::Draw(const Construction& c, const PointFigure& figure) {
  IPointPtr at(Required(c.shape));
  shapes::AddPointFigure(c, Required(at), m_dProjectedSize, figure);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // The counts passed below, 2 and 1, must match the lengths of these arrays.
  const BSTR right[] = {c.texts.name, m_sLocation};
  const BSTR left[] = {c.texts.dtg};
  // The anchors at 3.1 sizes lie just outside the line ends at 3. The right block is
  // left-justified and the left block right-justified, so longer text grows away from the figure.
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, affiliation, c.parts, right, 2, c.symbols,
                                       m_dProjectedTextSize, 0, 1, quolTextJustifyLeft, nullptr, 0, 0, kLabelX,
                                       kLabelY, m_dProjectedSize);
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, affiliation, c.parts, left, 1, c.symbols,
                                       m_dProjectedTextSize, 0, 1, quolTextJustifyRight, nullptr, 0, 0, -kLabelX,
                                       kLabelY, m_dProjectedSize);
}
