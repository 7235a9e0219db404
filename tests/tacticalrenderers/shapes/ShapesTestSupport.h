// Shared ground of the tests of the shared constructions: lines and areas from coordinates, the vertices of
// what a construction built, part by part, an empty shape set, and a display to draw a shape set on.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestDisplay.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace shapestest {

struct XY {
  double x = 0;
  double y = 0;
};
struct Box {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using Part = std::vector<XY>;

// Geometries and their symbols, filled in step by a construction.
struct ShapeSet {
  IGeometryCollectionPtr geometries;
  IArrayPtr symbols;
  LONG GeometryCount() const;
  LONG SymbolCount() const;
  IGeometryPtr Geometry(LONG index) const;
  IUnknownPtr Symbol(LONG index) const;
};

using frameworktest::PlacedText;

class ShapesTest : public frameworktest::FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Labelled mode until the test ends: texts become attribute texts of a new graphic; returns them as they
  // are placed so far.
  void LabelTexts();
  std::vector<PlacedText> PlacedTexts() const;
  // The placed text of that content (fails the test when there is none).
  static PlacedText TextOf(const std::vector<PlacedText>& placed, const std::wstring& text);

  IPolylinePtr Polyline(std::initializer_list<XY> vertices);
  IPolylinePtr Polyline(std::initializer_list<Part> parts);
  // A closed ring of the vertices (the first one repeated at the end).
  IPolygonPtr Polygon(std::initializer_list<XY> vertices);
  ShapeSet NewShapeSet();

  // The vertices of each part of a polyline, polygon or multipoint, or of a path or ring, in order.
  static std::vector<Part> PartsOf(IUnknown* geometry);
  static Part VerticesOf(IUnknown* geometry);
  static void ExpectPart(const Part& expected, const Part& actual, double tolerance = 1e-6);
  static void ExpectParts(const std::vector<Part>& expected, IUnknown* geometry, double tolerance = 1e-6);
  static XY CoordsOf(IPoint* point);
  // The segments of a line of one part (a failure when it has another number of parts), and a segment's
  // middle.
  static std::vector<ISegmentPtr> OnePathSegments(IGeometry* line);
  static XY MiddleOf(ISegment* segment);
  static Box EnvelopeOf(IUnknown* geometry);
  // The fill symbol's style and its outline (null without one).
  static vexoSimpleFillStyle FillStyleOf(IUnknown* symbol);
  static ILineSymbolPtr OutlineOf(IUnknown* symbol);
  static double WidthOf(IUnknown* lineSymbol);
  static double LengthOf(IUnknown* curve);
  // A new point shape, and the middle and half width of a geometry's envelope.
  IGeometryPtr PointAt(double x, double y);
  static XY CentreOf(IUnknown* geometry);
  static double HalfWidthOf(IUnknown* geometry);
  // Whether the two interfaces belong to one object.
  static bool SameObject(IUnknown* a, IUnknown* b);
  // The HRESULT of the ComError that `construction` raises; S_OK when it raises none.
  static HRESULT RaisedBy(const std::function<void()>& construction);

  // Draws the shape set's geometries with their symbols (as a tactical graphic draws them) on a display of
  // `pixels` square showing the map box, and dumps the picture under `name`.
  void Draw(const ShapeSet& set, double xMin, double yMin, double xMax, double yMax, const std::string& name,
            LONG pixels = 200);
  bool Near(double x, double y, COLORREF colour, int tolerance = 60) const;
  bool Blank(double x, double y) const { return Near(x, y, tactest::kWhite, 30); }

  std::unique_ptr<testsupport::TestDisplay> canvas;
  ITacticalGraphicPtr labelled;
};

}  // namespace shapestest
