/*
 * Draws point targets as strokes about one point, with texts set off from it. The three fixed
 * shapes turn offsets in sizes into map coordinates through AddTargetStrokes and then write their
 * texts with TargetText, so they grow with the symbol size. The rectangular target is sized in
 * metres instead: its fields are checked first, then its corners are turned in a ground frame and
 * squeezed onto the map. Each method reads its point before it appends anything, so a shape that
 * is no point leaves the collections as they were.
 */
#include "tacticalrenderers/shapes/FireSupportTargets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/GroundFrame.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr double kTargetArm = 4;        // of S, from the point
constexpr double kNuclearOpening = 0.75;
constexpr double kNuclearDot = 0.3;
// Applied to width and height separately, before they are converted to map units.
constexpr double kTargetLeastSide = 200;  // metres
// About 6283 of these mils make a full turn.
constexpr double kMilsPerRadian = 1000;

using TargetStroke = std::pair<shapes::XY, shapes::XY>;

// One polyline of the strokes (offsets in sizes about the point) in the status line of the identifier.
void AddTargetStrokes(IGeometryCollection* parts, IArray* symbols, BSTR symbolId, shapes::XY at, double size,
                      std::initializer_list<TargetStroke> strokes) {
  // The affiliation is not asked for here; TargetText fetches it for itself.
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(symbolId, &line, nullptr);
  CComPtr<IGeometryCollection> polyline = NewObject<IGeometryCollection>(CLSID_Polyline);
  // Each stroke becomes a path of its own, so strokes that do not touch stay apart within one
  // polyline and one symbol. About (100, 50) with size 10, the stroke from {-4, 0} to {4, 0} runs
  // from (60, 50) to (140, 50).
  for (const auto& [from, to] : strokes)
    shapes::AddPathOf(polyline, {shapes::NewPoint(at.x + from.x * size, at.y + from.y * size),
                                 shapes::NewPoint(at.x + to.x * size, at.y + to.y * size)});
  shapes::AppendShape(parts, symbols, polyline, line);
}

void TargetText(IGeometryCollection* parts, IArray* symbols, BSTR symbolId, BSTR text, double x, double y,
                double height, quolTextJustifyEnum justify) {
  // A null text is handed on as an empty string, and the text is level, at angle 0.
  RendererHelper::AddText(RendererHelper::TextFactory(), parts, symbols, shapes::AffiliationOf(symbolId),
                          CComBSTR(text ? text : L""), shapes::NewPoint(x, y), height, 0, justify);
}

// Raises E_POINTER for a null shape and for one that is not a point.
shapes::XY TargetPoint(IGeometry* shape) {
  IPointPtr point(Required(shape));
  return shapes::CoordsOf(Required(point));
}

}  // namespace

void FireSupportTargets::ConstructPointTarget(IGeometry* pShape, BSTR sSymbolID,
                                              IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                              BSTR sName, BSTR sInfo, BSTR sInfo1, double Size, double TextSize) {
  const shapes::XY at = TargetPoint(pShape);
  const double a = kTargetArm, T = TextSize;
  AddTargetStrokes(pGeometryCollection, pSymbolSet, sSymbolID, at, Size, {{{-a, 0}, {a, 0}}, {{0, -a}, {0, a}}});
  // Texts are set off in T, not S, so their distance from the centre follows the text height. With
  // T = 10 the name starts at (5, 5) from the point, the first information text at (5, -15), and
  // the second ends at (-5, -15) and runs left.
  TargetText(pGeometryCollection, pSymbolSet, sSymbolID, sName, at.x + 0.5 * T, at.y + 0.5 * T, T, quolTextJustifyLeft);
  TargetText(pGeometryCollection, pSymbolSet, sSymbolID, sInfo, at.x + 0.5 * T, at.y - 1.5 * T, T, quolTextJustifyLeft);
  TargetText(pGeometryCollection, pSymbolSet, sSymbolID, sInfo1, at.x - 0.5 * T, at.y - 1.5 * T, T,
             quolTextJustifyRight);
}

void FireSupportTargets::ConstructNuclearTarget(IGeometry* pShape, BSTR sSymbolID,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                BSTR sName, BSTR, BSTR, double Size, double TextSize) {
  const shapes::XY at = TargetPoint(pShape);
  const double a = kTargetArm, o = kNuclearOpening, S = Size;
  AddTargetStrokes(pGeometryCollection, pSymbolSet, sSymbolID, at, S,
                   {{{-a, 0}, {-o, 0}}, {{o, 0}, {a, 0}}, {{0, -a}, {0, -o}}, {{0, o}, {0, a}}});
  // Unlike in the point target, the offsets here are in S while the height stays the text size.
  TargetText(pGeometryCollection, pSymbolSet, sSymbolID, sName, at.x + 0.5 * S, at.y + 2 * S, TextSize,
             quolTextJustifyLeft);
  // The arc is held as a segment for the ring and reached through its construction interface to be
  // given its shape; both pointers are the same object, so the circle must be constructed before
  // the ring takes it.
  CComPtr<ISegment> circle = NewObject<ISegment>(CLSID_CircularArc);
  IConstructCircularArcPtr(circle.p)->ConstructCircle(IPointPtr(Required(pShape)), kNuclearDot * S, VARIANT_FALSE);
  CComPtr<IGeometryCollection> dot = NewObject<IGeometryCollection>(CLSID_Polygon);
  shapes::AddSegmentRing(dot, circle);
  // The fill depends on the affiliation alone, so the dot looks the same when the strokes are
  // dashed.
  shapes::AppendShape(pGeometryCollection, pSymbolSet, dot,
                      SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(sSymbolID)));
}

void FireSupportTargets::ConstructFSS(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR sName, double Size, double TextSize) {
  const shapes::XY at = TargetPoint(pShape);
  const double a = kTargetArm, T = TextSize;
  AddTargetStrokes(pGeometryCollection, pSymbolSet, sSymbolID, at, Size, {{{-a, -a}, {a, a}}, {{-a, a}, {a, -a}}});
  // The name starts between the two right-hand arms: with T = 10 it stands at (10, -5) from the
  // centre, where the arms pass at 10 above and 10 below, given arms longer than T.
  TargetText(pGeometryCollection, pSymbolSet, sSymbolID, sName, at.x + T, at.y - 0.5 * T, T, quolTextJustifyLeft);
}

void FireSupportTargets::ConstructChange1RectangularTarget(IGeometry* pShape, BSTR sSymbolID,
                                                           IGeometryCollection* pGeometryCollection,
                                                           IArray* pSymbolSet, IDisplayTransformation* pDT,
                                                           BSTR sName, BSTR sInfo, BSTR sInfo1, double AttitudeMils,
                                                           double TextSize) {
  IPointPtr point(Required(pShape));
  Required(point);
  // Turns a field into a map length: "350" counts as 350 m, "120" and an empty text as 200 m, and
  // a text that is no number refuses the graphic. The name of the field goes into the reason.
  auto side = [&](BSTR text, const wchar_t* what) {
    const FieldNumber metres = FieldNumber::Of(text);
    if (metres.reading == FieldNumber::Reading::kNotANumber) RefuseGraphic(E_INVALIDARG, metres.Fault(what));
    const double floored = std::max(metres.IsNumber() ? metres.value : kTargetLeastSide, kTargetLeastSide);
    return RendererHelper::ConvertMetersToMapDistance(floored, point, pDT);
  };
  // All refusals come before the first append, so a refused graphic leaves no half-drawn outline.
  if (!std::isfinite(AttitudeMils)) RefuseGraphic(E_INVALIDARG, L"The attitude in mils (Direction) is not a number.");
  const double w = side(sInfo, L"The width in metres (Info)"), h = side(sInfo1, L"The height in metres (Info1)");
  // The corners in polar form: c is the angle from the centre to the upper right corner, d half
  // the diagonal. For 400 by 300, c is about 36.87 degrees and d is 250. The least side keeps w
  // from being 0 in the division.
  const double c = std::atan(h / w), d = 0.5 * std::sqrt(w * w + h * h);
  const double degrees = AttitudeMils / kMilsPerRadian * 180 / RendererHelper::kPi;
  // Angles grow counterclockwise here, so the clockwise attitude is taken from 360: 1570.8 mils
  // are about 90 degrees and give a rotation of 270.
  const double rotation = shapes::Radians(360 - degrees);
  const shapes::XY at = shapes::CoordsOf(point);
  auto turned = [&](double angle, double distance) {
    return shapes::NewPoint(at.x + distance * std::cos(angle + rotation), at.y + distance * std::sin(angle + rotation));
  };
  const double pi = RendererHelper::kPi;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  const GroundFrame frame(point, pDT);
  CComPtr<IGeometryCollection> outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  // Upper left, upper right, lower right, lower left and back again, as a polyline closes only by
  // repeating its first point. Unturned, 400 by 300 starts at (-200, 150).
  shapes::AddPathOf(outline, {turned(pi - c, d), turned(c, d), turned(-c, d), turned(-(pi - c), d), turned(pi - c, d)});
  // The turn is already in the points when they are squeezed; the right angles belong to the
  // frame, so turning after the squeeze could skew them.
  shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(outline.p)), line);
  // At a rotation of 270 degrees the angle becomes 180, so the name's anchor lies left of the
  // centre, which is the unturned "below" after a quarter turn clockwise.
  const CComPtr<IPoint> named = turned(-pi / 2, 0.5 * TextSize);
  RendererHelper::AddText(RendererHelper::TextFactory(), pGeometryCollection, pSymbolSet, affiliation,
                          CComBSTR(sName ? sName : L""), frame.Place(named), TextSize, frame.Angle(rotation, named),
                          quolTextJustifyCenter);
}
