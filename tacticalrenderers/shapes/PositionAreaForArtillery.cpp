/*
 * Draws the position area for artillery as a broken outline with "PAA" in its four breaks, either
 * around a shape's envelope or as a ground circle about a point. The rectangle treats its sides as
 * directed segments, and the breaks and label places are signed distances from their middles. The
 * circle is built from arcs of the map radius, which GroundFrame then squeezes north to south, so
 * its labels need the same factor. Both forms append the outline before the texts and take line
 * and affiliation from one FetchLineSymbol call.
 */
#include "tacticalrenderers/shapes/PositionAreaForArtillery.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/GroundFrame.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace {

constexpr wchar_t kLabel[] = L"PAA";
constexpr double kSideBreak = 0.6;     // half the break of the left and right sides, in s
constexpr double kTopBreak = 1.5;      // half the break of the top and bottom
constexpr double kTextDrop = 0.5;      // of a rectangle's labels below their break's middle
constexpr double kCircleTextDrop = 0.4;

// The rectangle's sides as segments from a first corner: 0 the left side up, 1 the top to the right, 2 the
// right side down, 3 the bottom to the left.
struct Side {
  shapes::XY from, to;
  double Length() const { return std::hypot(to.x - from.x, to.y - from.y); }
  // The point at `distance` from the first corner, kept on the side.
  shapes::XY At(double distance) const {
    const double length = Length();
    // A side without length returns its first corner, which avoids the division by zero below. The
    // negated test also catches a NaN length.
    if (!(length > 0)) return from;
    // Clamping keeps a break that is wider than its side from running past the corner: on a side
    // 10 long, a distance of 12 becomes 10 and gives `to`.
    const double t = std::clamp(distance, 0.0, length) / length;
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
  }
  // A positive offset moves towards `to`, so it means up on the left side but down on the right
  // side.
  shapes::XY Middle(double offset) const { return At(Length() / 2 + offset); }
};

}  // namespace

void PositionAreaForArtillery::ConstructPAA(IGraphicTextFactory* pFactory, IGeometry* pShape, BSTR sSymbolID,
                                            IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR sName,
                                            BSTR sDTG, double dProjectedSize, double dProjectedTextSize) {
  const double s = dProjectedSize;
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  IEnvelopePtr box;
  Required(pShape)->get_Envelope(&box);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  Required(box)->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  const shapes::XY lowerLeft{xMin, yMin}, upperLeft{xMin, yMax}, upperRight{xMax, yMax}, lowerRight{xMax, yMin};
  const Side sides[4] = {{lowerLeft, upperLeft}, {upperLeft, upperRight}, {upperRight, lowerRight},
                         {lowerRight, lowerLeft}};
  // Indexed like `sides`; the two orders must stay in step.
  const double halfBreak[4] = {kSideBreak * s, kTopBreak * s, kSideBreak * s, kTopBreak * s};

  CComPtr<IGeometryCollection> outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  for (int corner = 0; corner < 4; ++corner) {
    const Side& before = sides[corner];
    const Side& after = sides[(corner + 1) % 4];
    // A piece runs from the far end of one side's break through the corner to the near end of the
    // next side's break. For a box from (0, 0) to (100, 60) and s = 10, the first is (0, 36), (0,
    // 60), (35, 60). The modulo joins the bottom side back to the left one.
    shapes::AddPathOf(outline, {shapes::NewPoint(before.Middle(halfBreak[corner])), shapes::NewPoint(before.to),
                                shapes::NewPoint(after.Middle(-halfBreak[(corner + 1) % 4]))});
  }
  shapes::AppendShape(pGeometryCollection, pSymbolSet, outline, line);

  // All four labels are lowered by 0.5 s. The left and right sides run in opposite directions, so
  // their offsets have opposite signs; on the level top and bottom the drop is taken from y
  // instead.
  const shapes::XY anchors[4] = {sides[0].Middle(-kTextDrop * s),
                                 {sides[1].Middle(0).x, sides[1].Middle(0).y - kTextDrop * s},
                                 sides[2].Middle(kTextDrop * s),
                                 {sides[3].Middle(0).x, sides[3].Middle(0).y - kTextDrop * s}};
  for (const shapes::XY& at : anchors)
    RendererHelper::AddText(pFactory, pGeometryCollection, pSymbolSet, affiliation, CComBSTR(kLabel),
                            shapes::NewPoint(at), s, 0, quolTextJustifyCenter);
  RendererHelper::ConstructAreaText(pFactory, box, sSymbolID, pGeometryCollection, sName, sDTG, pSymbolSet,
                                    CComBSTR(L""), dProjectedTextSize, VARIANT_FALSE);
}

void PositionAreaForArtillery::ConstructPositionAreaForArtillery(IGeometry* pShape, BSTR sSymbolID,
                                                                 IGeometryCollection* pGeometryCollection,
                                                                 IArray* pSymbolSet, IDisplayTransformation* pDT,
                                                                 double Radius, double Size) {
  IPointPtr centre(pShape);
  Required(centre);
  // Written as a negation so that NaN is refused together with negative lengths.
  if (!(Radius >= 0)) platform::ThrowComError(E_INVALIDARG);
  const double r = RendererHelper::ConvertMetersToMapDistance(Radius, centre, pDT), s = Size;
  const GroundFrame frame(centre, pDT);
  const double k = frame.NorthSouthShare();
  CComPtr<ILineSymbol> line;
  CComBSTR affiliation;
  RendererHelper::FetchLineSymbol(sSymbolID, &line, &affiliation);
  // h is the angle, in degrees, that half the text height covers at the map radius. With s = 10
  // and r = 50, h is about 5.71 and v 11.42, so the first arc runs from 11.42 to 84.29.
  const double h = std::atan(0.5 * s / r) * 180 / RendererHelper::kPi, v = 2 * h;
  const double arcs[4][2] = {{v, 90 - h}, {90 + h, 180 - v}, {180 + v, 270 - h}, {270 + h, 360 - v}};
  for (const auto& [from, to] : arcs) {
    // An arc spans 90 - 3 h degrees, so all four vanish once h reaches 30, which is when s is
    // about 1.155 r. A radius of 0 with a positive s gives h = 90 and also ends here; the labels
    // are still written.
    if (!(to > from)) continue;
    CComPtr<ICircularArc> arc = RendererHelper::ConstructArc(centre, r, from, to);
    CComPtr<IGeometryCollection> piece = NewObject<IGeometryCollection>(CLSID_Polyline);
    shapes::AddSegmentPath(piece, ISegmentPtr(arc.p));
    shapes::AppendShape(pGeometryCollection, pSymbolSet, frame.Squeeze(IGeometryPtr(piece.p)), line);
  }
  const shapes::XY c = shapes::CoordsOf(centre);
  const double drop = kCircleTextDrop * s;
  // The arcs were squeezed only north to south, so k scales the vertical radius and leaves the
  // horizontal one alone.
  const shapes::XY anchors[4] = {{c.x - r, c.y - drop}, {c.x, c.y + k * r - drop}, {c.x + r, c.y - drop},
                                 {c.x, c.y - k * r - drop}};
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  for (const shapes::XY& at : anchors)
    RendererHelper::AddText(factory, pGeometryCollection, pSymbolSet, affiliation, CComBSTR(kLabel),
                            shapes::NewPoint(at), s, 0, quolTextJustifyCenter);
}
