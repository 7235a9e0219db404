// The markers of host marker lines taken apart for the GL display: the width of the line under them, and the
// strokes of each marker placed along geographic paths, checked against points worked out by hand.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "platform/ole/OleFont.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "scene3d/gldisplay/LineMarkers.h"
#include "tests/host/globe/GlobeTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;
using halvo::LineMarkers;

constexpr LineMarkers::Extent kWorld{-180, -90, 180, 90};

class LineMarkersTest : public cartotest::CartoTest {
 protected:
  void SetUp() override {
    CartoTest::SetUp();
    Register({"halvocore.so"});
  }
  // A marker line of X's of the size, its template one mark and one gap (in marker sizes) and its offset.
  static CComPtr<ILineSymbol> Fence(double size, double mark, double gap, double offset = 0) {
    CComPtr<ISimpleMarkerSymbol> x = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    x->put_Style(vexoSMSX);
    x->put_Size(size);
    CComPtr<IMarkerLineSymbol> line = Create<IMarkerLineSymbol>(CLSID_MarkerLineSymbol);
    line->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(x));
    CComQIPtr<ILineProperties> properties(line);
    CComPtr<ITemplate> pattern = Create<ITemplate>(CLSID_Template);
    pattern->AddPatternElement(mark, gap);
    properties->putref_Template(pattern);
    properties->put_Offset(offset);
    return CComPtr<ILineSymbol>(CComQIPtr<ILineSymbol>(line).p);
  }
  static CComPtr<ILineSymbol> Layers(std::initializer_list<ILineSymbol*> layers) {
    CComPtr<IMultiLayerLineSymbol> symbol = Create<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol);
    for (ILineSymbol* layer : layers) symbol->AddLayer(layer);
    return CComPtr<ILineSymbol>(CComQIPtr<ILineSymbol>(symbol).p);
  }
  static CComPtr<ILineSymbol> Solid(double width) {
    CComPtr<ILineSymbol> line = Create<ILineSymbol>(CLSID_CartographicLineSymbol);
    line->put_Width(width);
    return line;
  }
  static std::vector<LineMarkers::PlacedStroke> Placed(ILineSymbol* symbol, std::vector<LineMarkers::Vertex> path,
                                                       double degreesPerPoint, size_t budget = 1000,
                                                       LineMarkers::Extent view = kWorld, bool closed = false) {
    std::vector<LineMarkers::PlacedStroke> strokes;
    LineMarkers::Of(symbol).Place(path, closed, degreesPerPoint, view, &budget, &strokes);
    return strokes;
  }
};

void ExpectStroke(const LineMarkers::PlacedStroke& stroke, std::vector<std::pair<double, double>> points) {
  ASSERT_EQ(points.size(), stroke.points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].first, stroke.points[i].lon, 1e-6) << "vertex " << i;
    EXPECT_NEAR(points[i].second, stroke.points[i].lat, 1e-6) << "vertex " << i;
  }
}

// The line under the markers takes the width of the symbol's own lines, never the markers' size; the
// GL display stores that width for the line it draws.
TEST_F(LineMarkersTest, TheLineUnderTheMarkersIsAsWideAsTheSymbolsLinesNotItsMarkers) {
  struct Case {
    const char* name;
    CComPtr<ILineSymbol> symbol;
    bool markers, line;
    double width;
  } cases[] = {
      {"fence over a 2-point line", Layers({Fence(8, 1, 2), Solid(2)}), true, true, 2},
      {"two fences over lines of 1.5 and 3", Layers({Fence(8, 1, 2), Solid(1.5), Fence(14, 1, 0), Solid(3)}), true,
       true, 3},
      {"a fence alone: its X's strokes", Fence(16, 1, 2), true, false, 2},
      {"a plain line", Solid(5), false, true, 5},
  };
  for (const Case& c : cases) {
    const LineMarkers markers = LineMarkers::Of(c.symbol);
    EXPECT_EQ(!c.markers, markers.Empty()) << c.name;
    EXPECT_EQ(c.line, markers.Empty() || markers.DrawsLine()) << c.name;
    CComObject<halvo::GLDisplay3D>* display = nullptr;
    ASSERT_EQ(S_OK, CComObject<halvo::GLDisplay3D>::CreateInstance(&display));
    CComPtr<IDisplay> held(display);
    ASSERT_EQ(S_OK, held->SetSymbol(CComQIPtr<ISymbol>(c.symbol)));
    EXPECT_DOUBLE_EQ(c.width, display->LineWidth()) << c.name;
  }
}

// X's of 8 points, one mark and two gaps: a repeat of 24 points with the X at 4. At 0.01 degrees a point on
// the equator the X's stand 0.24 degrees apart from 0.04, each 0.08 degrees wide, turned with the line; an
// offset of 5 points to the left puts them 0.05 degrees north of a line drawn east, west of one drawn north.
TEST_F(LineMarkersTest, MarkersStandAtTheirMarksTurnedWithTheLineAndMovedByTheOffset) {
  auto east = Placed(Fence(8, 1, 2), {{0, 0, 0}, {0.9, 0, 0}}, 0.01);
  ASSERT_EQ(8u, east.size()) << "four X's of two strokes";
  for (int i = 0; i < 4; ++i) {
    const double s = 0.04 + 0.24 * i;
    ExpectStroke(east[2 * i], {{s - 0.04, -0.04}, {s + 0.04, 0.04}});
    ExpectStroke(east[2 * i + 1], {{s - 0.04, 0.04}, {s + 0.04, -0.04}});
    EXPECT_DOUBLE_EQ(1.0, east[2 * i].width) << "an X's stroke: an eighth of its size, at least 1";
  }

  auto left = Placed(Fence(8, 1, 2, -5), {{0, 0, 0}, {0.9, 0, 0}}, 0.01);
  ASSERT_EQ(8u, left.size());
  ExpectStroke(left[0], {{0, 0.01}, {0.08, 0.09}});
  auto north = Placed(Fence(8, 1, 2, -5), {{0, 0, 0}, {0, 0.9, 0}}, 0.01);
  ASSERT_EQ(8u, north.size());
  // Along north the X's first stroke runs from its back right to its front left.
  ExpectStroke(north[0], {{-0.01, 0}, {-0.09, 0.08}});

  // At 60 degrees a degree of longitude is half a degree of latitude: the X's are twice as wide in longitude
  // and half as many stand on the same stretch of longitude.
  auto far = Placed(Fence(8, 1, 2), {{0, 60, 0}, {1.8, 60, 0}}, 0.01);
  ASSERT_EQ(8u, far.size());
  ExpectStroke(far[0], {{0, 59.96}, {0.16, 60.04}});
  EXPECT_NEAR(0.48 * 3 + 0.08, far[6].points[0].lon + 0.08, 1e-9);
}

// A marker on a vertex stands on the segment that starts there; a ring's closing segment has its markers;
// vertices that are not finite are left out.
TEST_F(LineMarkersTest, MarkersFollowBendsAndRingsAndSkipVerticesThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Touching X's (one mark, no gap): one every 8 points, at 4, 12, 20 ...
  auto bent = Placed(Fence(8, 1, 0), {{0, 0, 0}, {0.16, 0, 0}, {nan, 1, 0}, {0.16, 0.16, 0}}, 0.01);
  ASSERT_EQ(8u, bent.size()) << "two X's on each leg";
  EXPECT_NEAR(0.04, bent[0].points[0].lon + 0.04, 1e-9);
  EXPECT_NEAR(0.12, bent[2].points[0].lon + 0.04, 1e-9);
  // The third X at 0.20 along: 0.04 up the second leg, turned north.
  ExpectStroke(bent[4], {{0.20, 0.0}, {0.12, 0.08}});

  auto ring = Placed(Fence(8, 1, 0), {{0, 0, 0}, {0.16, 0, 0}, {0.16, 0.16, 0}, {0, 0.16, 0}}, 0.01, 1000, kWorld, true);
  EXPECT_EQ(16u, ring.size()) << "two X's on each of the four sides, the closing one included";
}

// Markers outside the view (grown by their reach) are not placed, and no more than the budget are; paths of
// any length and values place no more than that.
TEST_F(LineMarkersTest, MarkersStayWithinTheViewAndTheBudget) {
  const LineMarkers::Extent view{0.5, -1, 1, 1};
  auto seen = Placed(Fence(8, 1, 0), {{0, 0, 0}, {2, 0, 0}}, 0.01, 1000, view);
  ASSERT_FALSE(seen.empty());
  for (const auto& stroke : seen)
    for (const auto& v : stroke.points) {
      EXPECT_GE(v.lon, 0.5 - 0.2);
      EXPECT_LE(v.lon, 1 + 0.2);
    }
  EXPECT_LE(seen.size(), 2u * (0.5 + 2 * 0.2) / 0.08 + 2);

  size_t budget = 3;
  std::vector<LineMarkers::PlacedStroke> strokes;
  const LineMarkers fence = LineMarkers::Of(Fence(8, 1, 0));
  fence.Place({{0, 0, 0}, {1, 0, 0}}, false, 0.01, kWorld, &budget, &strokes);
  EXPECT_EQ(0u, budget);
  EXPECT_EQ(6u, strokes.size()) << "three X's, no more";
  budget = 1000;
  strokes.clear();
  fence.Place({{-1e300, 0, 0}, {1e300, 0, 0}, {0, 1e308, 0}}, false, 1e-12, kWorld, &budget, &strokes);
  EXPECT_LE(strokes.size(), 2000u);
}

// A character marker is drawn as its glyph's contours, its ink centred on the marker's place: the ring of a
// concertina coil (U+25CB) of 14 points a closed loop within 7 points of it.
TEST_F(LineMarkersTest, ACharacterMarkerIsItsGlyphsContours) {
  CComPtr<ICharacterMarkerSymbol> ring = Create<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol);
  CComPtr<IFont> font;
  FONTDESC description{};
  description.cbSizeofstruct = sizeof(FONTDESC);
  description.lpstrName = const_cast<LPOLESTR>(L"DejaVu Sans");
  description.cySize.int64 = 140000;
  description.sWeight = FW_NORMAL;
  ASSERT_EQ(S_OK, OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(&font)));
  ring->put_Font(CComQIPtr<IFontDisp>(font));
  ring->put_CharacterIndex(0x25CB);
  ring->put_Size(14);
  CComPtr<IMarkerLineSymbol> line = Create<IMarkerLineSymbol>(CLSID_MarkerLineSymbol);
  line->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(ring));
  auto strokes = Placed(CComQIPtr<ILineSymbol>(line), {{0, 0, 0}, {0.2, 0, 0}}, 0.01);
  ASSERT_GE(strokes.size(), 2u) << "the ring's outer and inner contours";
  // Markers a size apart: the first at 7 points.
  double reach = 0, nearest = 1e9;
  for (size_t i = 0; i < 2; ++i) {
    const auto& points = strokes[i].points;
    ASSERT_GE(points.size(), 8u);
    EXPECT_EQ(points.front().lon, points.back().lon);
    EXPECT_EQ(points.front().lat, points.back().lat);
    for (const auto& v : points) {
      const double d = std::hypot(v.lon - 0.07, v.lat);
      reach = std::max(reach, d);
      nearest = std::min(nearest, d);
    }
  }
  EXPECT_LE(reach, 0.07 + 1e-9);
  EXPECT_GT(reach, 0.04);
  EXPECT_GT(nearest, 0.02) << "a ring, not a disc";
}

}  // namespace
}  // namespace scenetest
