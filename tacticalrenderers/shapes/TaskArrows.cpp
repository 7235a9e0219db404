/*
 * Draws each task as line work first, arrowheads next and labels last, with one line symbol shared
 * by the lines and heads of a figure. Clear and penetrate measure the triangle themselves and
 * place everything by shares of its base. Bypass leaves the frame to the fork construction and
 * reads the finished corners back from the collection to place its heads and labels.
 */
#include "tacticalrenderers/shapes/TaskArrows.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace {

constexpr double kTaskHeadShare = 0.1;      // of the segment (bypass) or of the base (clear, penetrate)
// This share and the next belong together: 0.35 = 0.5 - 0.15 keeps the outer shafts parallel to
// the middle one, wherever the apex lies. Changing one alone would splay the arrows.
constexpr double kClearOuterShaft = 0.35;   // of the base, either side of the apex
constexpr double kClearShaftAt = 0.15;      // of the base from each end
constexpr double kPenetrateLabelHalf = 0.5; // of the base, either side of the apex

// The length and the direction `u` are those of the base from p0 to p1; the apex p2 has no part in
// them.
struct Triangle {
  shapes::XY p0, p1, p2;
  double length = 0;
  shapes::XY u;
};

Triangle TriangleOf(IGeometry* shape) {
  ISegmentCollectionPtr segments(shape);
  ISegmentPtr base;
  Required(segments)->get_Segment(0, &base);
  // A curved first segment is refused because the shares of the base are measured along the
  // straight line between its end vertices.
  if (!ILinePtr(Required(base))) platform::ThrowIfFailed(E_POINTER);
  const std::vector<shapes::XY> vertices = shapes::VerticesOf(shape);
  // Vertices after the third are accepted but not read.
  if (vertices.size() < 3) platform::ThrowIfFailed(E_POINTER);
  Triangle t{vertices[0], vertices[1], vertices[2], 0, {}};
  t.length = shapes::Norm(t.p1 - t.p0);
  t.u = shapes::Unit(t.p1 - t.p0);
  return t;
}

// The open arrowhead with its tip at `tip`, its arms back towards `toward`.
void AppendHead(const shapes::XY& tip, const shapes::XY& toward, double arm, IGeometryCollection* parts,
                IArray* symbols, ISymbol* line) {
  shapes::AppendShape(parts, symbols, RendererHelper::ConstructArrowHead2(shapes::NewLine(tip, toward), arm), line);
}

// The line from `from` to `to` serves only to place the text and is not itself appended. All three
// tasks run it from the P1 side to the P0 side, so the labels are laid out alike.
void AppendLabels(const shapes::XY& from, const shapes::XY& to, BSTR symbolId, IGeometryCollection* parts,
                  IArray* symbols, BSTR name, BSTR dtg, BSTR dtg1, BSTR location, double textSize) {
  RendererHelper::ConstructForkText(ISegmentPtr(shapes::NewLine(from, to).p), parts, symbols, name, dtg, dtg1,
                                    shapes::AffiliationOf(symbolId), location, textSize);
}

}  // namespace

void TaskArrows::ConstructBypass(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                 IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                                 double dProjectedTextSize) {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(sSymbolID);
  LONG fork = 0;
  // The count before the call is the index the frame will take, since the collection may already
  // hold other parts: with four in it, the frame is read at index 4. This relies on the fork
  // appending its frame before anything else.
  Required(pGeometryCollection)->get_GeometryCount(&fork);
  RendererHelper::ConstructFork(pShape, sSymbolID, pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  IGeometryPtr frame;
  pGeometryCollection->get_Geometry(fork, &frame);
  const std::vector<shapes::XY> corners = shapes::VerticesOf(frame);  // P1, A, B, P0
  // Each head is scaled by its own arm, so arms of 200 and 150 get heads of 20 and 15. The line
  // given to the head starts at the outer corner, which puts the tip there.
  AppendHead(corners[0], corners[1], kTaskHeadShare * shapes::Norm(corners[1] - corners[0]), pGeometryCollection,
             pSymbolSet, ISymbolPtr(line.p));
  AppendHead(corners[3], corners[2], kTaskHeadShare * shapes::Norm(corners[2] - corners[3]), pGeometryCollection,
             pSymbolSet, ISymbolPtr(line.p));
  AppendLabels(corners[1], corners[2], sSymbolID, pGeometryCollection, pSymbolSet, sName, sDTG, sDTG1, sLocation,
               dProjectedTextSize);
}

void TaskArrows::ConstructClear(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                                double dProjectedTextSize) {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(sSymbolID);
  const Triangle t = TriangleOf(pShape);
  const shapes::XY middle = 0.5 * (t.p0 + t.p1);
  // For a base of 100 these lie 85 and 15 from p0, and the shafts' outer ends lie 35 either side
  // of the apex. `near1` must be paired with `d`, both towards p1, or the shafts would cross.
  const shapes::XY near1 = t.p0 + (1 - kClearShaftAt) * (t.p1 - t.p0), near0 = t.p0 + kClearShaftAt * (t.p1 - t.p0);
  const shapes::XY d = t.p2 + kClearOuterShaft * t.length * t.u, e = t.p2 - kClearOuterShaft * t.length * t.u;
  // The base and the three shafts are separate paths of one polyline, so they take a single entry
  // in the collections.
  shapes::AppendShape(pGeometryCollection, pSymbolSet,
                      shapes::PolylineOf({{t.p0, t.p1}, {middle, t.p2}, {near1, d}, {near0, e}}), line);
  const double arm = kTaskHeadShare * t.length;
  // The tips stand on the base and the arms open towards the apex side, all of one size because
  // they share the base's length.
  AppendHead(middle, t.p2, arm, pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  AppendHead(near1, d, arm, pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  AppendHead(near0, e, arm, pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  AppendLabels(d, e, sSymbolID, pGeometryCollection, pSymbolSet, sName, sDTG, sDTG1, sLocation, dProjectedTextSize);
}

void TaskArrows::ConstructPenetrate(IGeometry* pShape, BSTR sSymbolID, IGeometryCollection* pGeometryCollection,
                                    IArray* pSymbolSet, BSTR sName, BSTR sDTG, BSTR sDTG1, BSTR sLocation,
                                    double dProjectedTextSize) {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(sSymbolID);
  const Triangle t = TriangleOf(pShape);
  const shapes::XY middle = 0.5 * (t.p0 + t.p1);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, shapes::PolylineOf({{t.p0, t.p1}, {middle, t.p2}}), line);
  AppendHead(middle, t.p2, kTaskHeadShare * t.length, pGeometryCollection, pSymbolSet, ISymbolPtr(line.p));
  // The text line is as long as the base and centred on the apex: for a base of 120 it reaches 60
  // to either side.
  AppendLabels(t.p2 + kPenetrateLabelHalf * t.length * t.u, t.p2 - kPenetrateLabelHalf * t.length * t.u, sSymbolID,
               pGeometryCollection, pSymbolSet, sName, sDTG, sDTG1, sLocation, dProjectedTextSize);
}
