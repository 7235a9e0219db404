/*
 * Builds input geometries from coordinates, reads constructed geometries back as plain numbers,
 * and draws shape sets so that tests can check pixels. Comparisons run from ExpectParts through
 * PartsOf, which splits a geometry and has VerticesOf read the parts, to ExpectPart. LabelTexts
 * changes static state of RendererHelper that outlives a test, and TearDown puts it back. Draw
 * creates the canvas that Near reads, so it has to come first.
 */
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

#include <gtest/gtest.h>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace shapestest {

LONG ShapeSet::GeometryCount() const {
  LONG count = 0;
  geometries->get_GeometryCount(&count);
  return count;
}

LONG ShapeSet::SymbolCount() const {
  LONG count = 0;
  symbols->get_Count(&count);
  return count;
}

IGeometryPtr ShapeSet::Geometry(LONG index) const {
  IGeometryPtr geometry;
  geometries->get_Geometry(index, &geometry);
  return geometry;
}

// The symbol belongs to the geometry at the same index, and Draw pairs them that way. It comes
// back as IUnknown, so callers query for the symbol interface they need.
IUnknownPtr ShapeSet::Symbol(LONG index) const {
  IUnknownPtr symbol;
  symbols->get_Element(index, &symbol);
  return symbol;
}

void ShapesTest::SetUp() { frameworktest::FrameworkTest::SetUp(); }

// These statics are shared by every test in the process; without the reset, a test that labels or
// changes colours would alter the ones after it. The labelled graphic is detached before the base
// class tears down and before the fixture lets go of it.
void ShapesTest::TearDown() {
  RendererHelper::s_pLabeledGraphic = nullptr;
  RendererHelper::s_vbAllowAPP6ASupport = VARIANT_FALSE;
  SymbolHelper::s_bUseAffiliationColor = VARIANT_TRUE;
  SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
  frameworktest::FrameworkTest::TearDown();
}

// The member holds the graphic for as long as the static points to it. A second call starts a new
// graphic, and PlacedTexts then no longer sees the earlier texts.
void ShapesTest::LabelTexts() {
  labelled = Create<ITacticalGraphic>(CLSID_TacticalGraphic).p;
  RendererHelper::s_pLabeledGraphic = ILabeledGraphicPtr(labelled).GetInterfacePtr();
}

// Needs LabelTexts first, because `labelled` is null until then.
std::vector<PlacedText> ShapesTest::PlacedTexts() const {
  ISetPtr texts;
  ILabeledGraphicPtr(labelled)->get_AttributeText(&texts);
  return frameworktest::ReadPlacedTexts(texts);
}

// Returns the first match, so a text placed twice is not noticed here.
PlacedText ShapesTest::TextOf(const std::vector<PlacedText>& placed, const std::wstring& text) {
  for (const PlacedText& one : placed)
    if (one.text == text) return one;
  // The failure is not fatal: the test goes on with a default PlacedText. The message narrows each
  // character, so text beyond ASCII is not shown faithfully.
  ADD_FAILURE() << "no text \"" << std::string(text.begin(), text.end()) << "\"";
  return {};
}

IPolylinePtr ShapesTest::Polyline(std::initializer_list<XY> vertices) {
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
  for (const XY& vertex : vertices) line->AddPoint(Point(vertex.x, vertex.y));
  return IPolylinePtr(line);
}

// Each part gets a path of its own; points added straight to the polyline, as in the overload
// above, would join into one path.
IPolylinePtr ShapesTest::Polyline(std::initializer_list<Part> parts) {
  IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline).p;
  for (const Part& part : parts) {
    IPointCollectionPtr path = Create<IPointCollection>(CLSID_Path).p;
    for (const XY& vertex : part) path->AddPoint(Point(vertex.x, vertex.y));
    line->AddGeometry(IGeometryPtr(path));
  }
  return IPolylinePtr(line);
}

IPolygonPtr ShapesTest::Polygon(std::initializer_list<XY> vertices) {
  IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Polygon).p;
  for (const XY& vertex : vertices) ring->AddPoint(Point(vertex.x, vertex.y));
  // Reads the first vertex, so the list must not be empty. Four corners give five points.
  ring->AddPoint(Point(vertices.begin()->x, vertices.begin()->y));
  return IPolygonPtr(ring);
}

// A bag is used because one set mixes points, lines and areas. Both containers start empty and
// must grow together to keep their indexes paired.
ShapeSet ShapesTest::NewShapeSet() {
  ShapeSet set;
  set.geometries = Create<IGeometryCollection>(CLSID_GeometryBag).p;
  set.symbols = Create<IArray>(CLSID_Array).p;
  return set;
}

// Gives an empty list for null or for a geometry without a point collection. A ring's closing
// vertex is included, so a triangle reads as four vertices.
Part ShapesTest::VerticesOf(IUnknown* geometry) {
  Part vertices;
  IPointCollectionPtr points(geometry);
  if (!points) return vertices;
  LONG count = 0;
  points->get_PointCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IPointPtr point;
    points->get_Point(i, &point);
    vertices.push_back(CoordsOf(point));
  }
  return vertices;
}

std::vector<Part> ShapesTest::PartsOf(IUnknown* geometry) {
  std::vector<Part> parts;
  IGeometryPtr shape(geometry);
  vexoGeometryType type = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&type);
  // A path or ring is itself one part, so it is answered before the geometry is treated as a
  // collection.
  if (type == vexoGeometryPath || type == vexoGeometryRing) return {VerticesOf(geometry)};
  IGeometryCollectionPtr collection(geometry);
  // A null geometry also ends here, with no parts and no failure.
  if (!collection) return parts;
  LONG count = 0;
  collection->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr part;
    collection->get_Geometry(i, &part);
    IPointPtr point(part);
    // The members of a multipoint are points, not point collections, so each becomes a part of one
    // vertex.
    parts.push_back(point ? Part{CoordsOf(point)} : VerticesOf(part));
  }
  return parts;
}

void ShapesTest::ExpectPart(const Part& expected, const Part& actual, double tolerance) {
  // Guards the indexing below. A fatal assertion leaves only this function, so the calling test
  // carries on.
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i].x, actual[i].x, tolerance) << "vertex " << i;
    EXPECT_NEAR(expected[i].y, actual[i].y, tolerance) << "vertex " << i;
  }
}

void ShapesTest::ExpectParts(const std::vector<Part>& expected, IUnknown* geometry, double tolerance) {
  const std::vector<Part> actual = PartsOf(geometry);
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    ExpectPart(expected[i], actual[i], tolerance);
  }
}

// A null point is reported as a failure and read as (0, 0), so the caller need not check.
XY ShapesTest::CoordsOf(IPoint* point) {
  XY at;
  EXPECT_TRUE(point);
  if (point) point->QueryCoords(&at.x, &at.y);
  return at;
}

std::vector<ISegmentPtr> ShapesTest::OnePathSegments(IGeometry* line) {
  std::vector<ISegmentPtr> segments;
  IGeometryCollectionPtr parts(line);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  // Another number is reported without stopping, and reading goes on with the first path alone.
  EXPECT_EQ(1, count);
  IGeometryPtr path;
  parts->get_Geometry(0, &path);
  ISegmentCollectionPtr collection(path);
  collection->get_SegmentCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ISegmentPtr segment;
    collection->get_Segment(i, &segment);
    segments.push_back(segment);
  }
  return segments;
}

// The 0.5 is a ratio of the length, measured along the curve. A half circle from (0, 0) to (1, 0)
// that bulges downwards gives (0.5, -0.5), not the chord's middle (0.5, 0). The point is created
// beforehand because the query fills an existing one.
XY ShapesTest::MiddleOf(ISegment* segment) {
  IPointPtr middle;
  middle.CreateInstance(CLSID_Point);
  segment->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, middle);
  return CoordsOf(middle);
}

// The box covers the curve and not just its vertices: an arc with both ends above its lowest point
// still reports that point as yMin.
Box ShapesTest::EnvelopeOf(IUnknown* geometry) {
  Box box;
  IEnvelopePtr envelope;
  IGeometryPtr(geometry)->get_Envelope(&envelope);
  envelope->QueryCoords(&box.xMin, &box.yMin, &box.xMax, &box.yMax);
  return box;
}

// A symbol of another kind fails the test, so the solid style returned then cannot pass for a real
// one.
vexoSimpleFillStyle ShapesTest::FillStyleOf(IUnknown* symbol) {
  vexoSimpleFillStyle style = vexoSFSSolid;
  ISimpleFillSymbolPtr fill(symbol);
  EXPECT_TRUE(fill);
  if (fill) fill->get_Style(&style);
  return style;
}

ILineSymbolPtr ShapesTest::OutlineOf(IUnknown* symbol) {
  ILineSymbolPtr outline;
  IFillSymbolPtr(symbol)->get_Outline(&outline);
  return outline;
}

double ShapesTest::WidthOf(IUnknown* lineSymbol) {
  double width = 0;
  ILineSymbolPtr(lineSymbol)->get_Width(&width);
  return width;
}

double ShapesTest::LengthOf(IUnknown* curve) {
  double length = 0;
  ICurvePtr(curve)->get_Length(&length);
  return length;
}

IGeometryPtr ShapesTest::PointAt(double x, double y) {
  IPointPtr point = Create<IPoint>(CLSID_Point).p;
  point->PutCoords(x, y);
  return IGeometryPtr(point);
}

// This is the middle of the bounding box, which for an uneven shape differs from its centroid.
XY ShapesTest::CentreOf(IUnknown* geometry) {
  const Box box = EnvelopeOf(geometry);
  return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

// Measured in x only. For a circle it is the radius: a box from 0.9 to 1.1 gives 0.1.
double ShapesTest::HalfWidthOf(IUnknown* geometry) {
  const Box box = EnvelopeOf(geometry);
  return (box.xMax - box.xMin) / 2;
}

// Pointers to different interfaces of one object may differ, but COM requires a query for IUnknown
// to return the same pointer each time, so those are compared. Two nulls do not count as the same
// object.
bool ShapesTest::SameObject(IUnknown* a, IUnknown* b) {
  auto identity = [](IUnknown* object) {
    IUnknown* self = nullptr;
    // The reference is dropped at once: the pointer is only compared, and the caller keeps the
    // object alive.
    if (object && SUCCEEDED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self)))) self->Release();
    return self;
  };
  return a && b && identity(a) == identity(b);
}

// Only ComError is caught; another exception passes through to the test.
HRESULT ShapesTest::RaisedBy(const std::function<void()>& construction) {
  try {
    construction();
  } catch (const ComError& error) {
    return error.Error();
  }
  return S_OK;
}

void ShapesTest::Draw(const ShapeSet& set, double xMin, double yMin, double xMax, double yMax,
                      const std::string& name, LONG pixels) {
  // Replaces the canvas of an earlier call, so pixel checks see only the latest drawing.
  canvas = std::make_unique<testsupport::TestDisplay>(pixels, pixels, xMin, yMin, xMax, yMax);
  canvas->Start();
  IDisplay* display = canvas->Display();
  for (LONG i = 0; i < set.GeometryCount(); ++i) {
    IGeometryPtr geometry = set.Geometry(i);
    ISymbolPtr symbol(set.Symbol(i));
    // An entry without a geometry, or whose symbol does not support ISymbol, is skipped without a
    // failure.
    if (!geometry || !symbol) continue;
    display->SetSymbol(symbol);
    vexoGeometryType type = vexoGeometryNull;
    geometry->get_GeometryType(&type);
    // Shapes are drawn in set order, so later ones cover earlier ones. Types other than these
    // three are not drawn.
    if (type == vexoGeometryPolygon)
      display->DrawPolygon(geometry);
    else if (type == vexoGeometryPolyline)
      display->DrawPolyline(geometry);
    else if (type == vexoGeometryPoint)
      display->DrawPoint(geometry);
  }
  canvas->Finish();
  canvas->Dump(name);
}

// Takes map coordinates, not pixels, and needs an earlier Draw, since `canvas` is null until then.
bool ShapesTest::Near(double x, double y, COLORREF colour, int tolerance) const {
  return testsupport::NearColour(canvas->PixelAtMap(x, y), colour, tolerance);
}

}  // namespace shapestest
