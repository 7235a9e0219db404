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

// The markers the budget has no room for are counted, in view alone: a path of three segments (markers on its
// vertices and in its middle) placed with room for none, some or all of them, over the world and a part of it.
TEST_F(LineMarkersTest, TheMarkersTheBudgetLeavesOutAreCounted) {
  const LineMarkers fence = LineMarkers::Of(Fence(8, 1, 0));
  const std::vector<LineMarkers::Vertex> path{{0, 0, 0}, {0.4, 0, 0}, {0.4, 0.4, 0}, {1, 0.4, 0}};
  for (const LineMarkers::Extent& view : {kWorld, LineMarkers::Extent{0.5, -1, 1, 1}}) {
    std::vector<LineMarkers::PlacedStroke> strokes;
    size_t room = 1000, lost = 0;
    fence.Place(path, false, 0.01, view, &room, &strokes, &lost);
    const size_t markers = 1000 - room;
    ASSERT_GT(markers, 4u);
    EXPECT_EQ(0u, lost);
    EXPECT_EQ(2 * markers, strokes.size());
    for (size_t budget : {size_t{0}, size_t{1}, size_t{3}, markers - 1, markers, markers + 1}) {
      size_t left = budget;
      lost = 0;
      strokes.clear();
      fence.Place(path, false, 0.01, view, &left, &strokes, &lost);
      EXPECT_EQ(budget > markers ? 0 : markers - budget, lost) << budget << " of " << markers;
      EXPECT_EQ(2 * (markers - lost), strokes.size());
    }
  }
}

// A character marker of DejaVu Sans of the size (points).
CComPtr<ICharacterMarkerSymbol> DejaVuMarker(LONG code, double size) {
  CComPtr<ICharacterMarkerSymbol> marker = Create<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol);
  CComPtr<IFont> font;
  FONTDESC description{};
  description.cbSizeofstruct = sizeof(FONTDESC);
  description.lpstrName = const_cast<LPOLESTR>(L"DejaVu Sans");
  description.cySize.int64 = static_cast<LONGLONG>(size * 10000);
  description.sWeight = FW_NORMAL;
  EXPECT_EQ(S_OK, OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(&font)));
  marker->put_Font(CComQIPtr<IFontDisp>(font));
  marker->put_CharacterIndex(code);
  marker->put_Size(size);
  return marker;
}

// A marker line of "M"s of 10 points, 14 points long and 14 apart, 5 points to the left: the mined area's
// outline.
CComPtr<ILineSymbol> Letters(double offset) {
  CComPtr<IMarkerLineSymbol> line = Create<IMarkerLineSymbol>(CLSID_MarkerLineSymbol);
  line->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(DejaVuMarker('M', 10)));
  CComQIPtr<ILineProperties> properties(line);
  CComPtr<ITemplate> pattern = Create<ITemplate>(CLSID_Template);
  pattern->AddPatternElement(1.4, 1.4);
  properties->putref_Template(pattern);
  properties->put_Offset(offset);
  return CComPtr<ILineSymbol>(CComQIPtr<ILineSymbol>(line).p);
}

// The middle of a stroke's box.
LineMarkers::Point MiddleOf(const LineMarkers::PlacedStroke& stroke) {
  double xMin = 1e9, yMin = 1e9, xMax = -1e9, yMax = -1e9;
  for (const auto& v : stroke.points) {
    xMin = std::min(xMin, v.lon), xMax = std::max(xMax, v.lon);
    yMin = std::min(yMin, v.lat), yMax = std::max(yMax, v.lat);
  }
  return {(xMin + xMax) / 2, (yMin + yMax) / 2};
}

// How far (degrees, counter-clockwise) a stroke is turned from a stroke of the same figure, about their
// middles, and how far the two differ once turned back.
std::pair<double, double> TurnFrom(const LineMarkers::PlacedStroke& reference, const LineMarkers::PlacedStroke& stroke) {
  const LineMarkers::Point r = MiddleOf(reference), m = MiddleOf(stroke);
  double cross = 0, dot = 0;
  for (size_t i = 0; i < stroke.points.size() && i < reference.points.size(); ++i) {
    const double ax = reference.points[i].lon - r.x, ay = reference.points[i].lat - r.y;
    const double bx = stroke.points[i].lon - m.x, by = stroke.points[i].lat - m.y;
    cross += ax * by - ay * bx;
    dot += ax * bx + ay * by;
  }
  const double turn = std::atan2(cross, dot);
  double misfit = 0;
  for (size_t i = 0; i < stroke.points.size() && i < reference.points.size(); ++i) {
    const double ax = reference.points[i].lon - r.x, ay = reference.points[i].lat - r.y;
    const double x = ax * std::cos(turn) - ay * std::sin(turn), y = ax * std::sin(turn) + ay * std::cos(turn);
    misfit = std::max(misfit, std::hypot(stroke.points[i].lon - m.x - x, stroke.points[i].lat - m.y - y));
  }
  return {turn * 180 / 3.14159265358979323846, misfit};
}

// Letters stay readable: an "M" on a side turned at most a quarter turn from east is turned with it, its
// peaks away from the area (the left of a clockwise ring's way); on a side that runs farther round it is
// turned half a turn more about its own place, on its feet, and still outside. Round a square and triangles
// with oblique sides and a westward one, at a hundredth of a degree a point on the equator.
TEST_F(LineMarkersTest, LettersStayReadableOutsideRingsThatRunEveryWay) {
  const LineMarkers letters = LineMarkers::Of(Letters(-5));
  std::vector<LineMarkers::PlacedStroke> upright;
  size_t budget = 1;
  letters.Place({{0, 0, 0}, {1, 0, 0}}, false, 0.01, kWorld, &budget, &upright);
  ASSERT_EQ(1u, upright.size()) << "an M is one contour";
  ASSERT_GE(upright[0].points.size(), 10u);
  struct Case {
    const char* name;
    std::vector<LineMarkers::Vertex> ring;  // clockwise
  };
  const Case cases[] = {
      {"square", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
      {"triangle with oblique sides", {{0, 0, 0}, {0.5, 1, 0}, {1, 0, 0}}},
      {"triangle with a side westward", {{0, 0, 0}, {0, 1, 0}, {1, 0.6, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LineMarkers::PlacedStroke> strokes;
    budget = 1000;
    letters.Place(c.ring, true, 0.01, kWorld, &budget, &strokes);
    ASSERT_GE(strokes.size(), 12u);
    const size_t n = c.ring.size();
    int checked = 0;
    for (const auto& stroke : strokes) {
      const LineMarkers::Point m = MiddleOf(stroke);
      // The side it stands by: the nearest; Ms of two sides may meet at a corner.
      size_t side = 0;
      double nearest = 1e9, corner = 1e9;
      for (const auto& v : c.ring) corner = std::min(corner, std::hypot(m.x - v.lon, m.y - v.lat));
      if (corner < 0.12) continue;
      ++checked;
      for (size_t i = 0; i < n; ++i) {
        const auto& a = c.ring[i];
        const auto& b = c.ring[(i + 1) % n];
        const double dx = b.lon - a.lon, dy = b.lat - a.lat, length2 = dx * dx + dy * dy;
        const double t = std::clamp(((m.x - a.lon) * dx + (m.y - a.lat) * dy) / length2, 0.0, 1.0);
        const double d = std::hypot(m.x - a.lon - t * dx, m.y - a.lat - t * dy);
        if (d < nearest) nearest = d, side = i;
      }
      const auto& a = c.ring[side];
      const auto& b = c.ring[(side + 1) % n];
      const double way = std::atan2(b.lat - a.lat, b.lon - a.lon) * 180 / 3.14159265358979323846;
      const double length = std::hypot(b.lon - a.lon, b.lat - a.lat);
      const double outX = -(b.lat - a.lat) / length, outY = (b.lon - a.lon) / length;
      const auto [turn, misfit] = TurnFrom(upright[0], stroke);
      const std::string where = "M at " + std::to_string(m.x) + "," + std::to_string(m.y) + " by a side running " +
                                std::to_string(way) + " degrees, turned " + std::to_string(turn);
      // Longitudes shrink away from the equator: a figure a degree north is a ten-thousandth narrower.
      EXPECT_LT(misfit, 2e-5) << where << ": the upright M turned";
      EXPECT_LE(std::fabs(turn), 90.01) << where << ": readable";
      if (std::fabs(way) <= 90 + 1e-9) {
        EXPECT_NEAR(way, turn, 0.01) << where << ": its peaks away from the area";
      } else {
        EXPECT_NEAR(180, std::fabs(way - turn), 0.01) << where << ": half a turn from its side's";
      }
      // Its middle, where the offset puts the point it stands on, outside by 5 points.
      const double outward = (m.x - a.lon) * outX + (m.y - a.lat) * outY;
      if (nearest < 0.06) {
        EXPECT_NEAR(0.05, outward, 0.015) << where << ": outside";
      }
      EXPECT_GT(outward, 0.02) << where << ": outside";
    }
    EXPECT_GE(checked, 6);
  }
}

// The sideways offset is mitred as the 2D line's is, to four times its distance: round a corner of 40 degrees
// the X's of the inner side keep their 5 points from both legs, and a spike is cut to four times that.
TEST_F(LineMarkersTest, OffsetsAreMitredAsThe2DLinesAre) {
  const double turn = 140 * 3.14159265358979323846 / 180;
  const std::vector<LineMarkers::Vertex> corner = {{0, 0, 0}, {1, 0, 0}, {1 + std::cos(turn), std::sin(turn), 0}};
  auto strokes = Placed(Fence(8, 1, 0, -5), corner, 0.01);
  ASSERT_GE(strokes.size(), 40u);
  for (size_t i = 0; i < strokes.size(); i += 2) {
    // The X's middle: the middle of its first stroke.
    const auto& p = strokes[i].points;
    const double x = (p[0].lon + p[1].lon) / 2, y = (p[0].lat + p[1].lat) / 2;
    const double fromFirst = y, fromSecond = -((x - 1) * std::sin(turn) - y * std::cos(turn));
    // The leg it stands beside is the nearer, on the inner side of the corner; within what longitudes
    // shrinking by a 20,000th over the corner's latitudes moves it.
    EXPECT_NEAR(0.05, std::min(fromFirst, fromSecond), 1e-5) << "X at " << x << "," << y;
  }
  // Doubling back, the mitre stops at four times the offset from the vertex.
  auto back = Placed(Fence(8, 1, 0, -5), {{0, 0, 0}, {1, 0, 0}, {0, -0.001, 0}}, 0.01);
  double farthest = 0;
  for (size_t i = 0; i < back.size(); i += 2) {
    const auto& p = back[i].points;
    farthest = std::max(farthest, (p[0].lon + p[1].lon) / 2 - 1);
  }
  EXPECT_GT(farthest, 0.14);
  EXPECT_LE(farthest, 0.2 + 1e-9);
}

// The markers are placed from where the view meets a segment: a segment whose view lies farther along the
// path than the repeat can be told apart from the path's length still has its markers in the view.
TEST_F(LineMarkersTest, SegmentsFarAlongThePathKeepTheirMarkers) {
  auto strokes = Placed(Fence(8, 1, 0), {{-1e15, 0, 0}, {2, 0, 0}}, 0.001, 1000, {0, -1, 1, 1});
  EXPECT_GE(strokes.size(), 2u * 120) << "touching X's 0.008 degrees apart along the degree in view";
  EXPECT_LE(strokes.size(), 2u * 140);
  for (size_t i = 2; i < strokes.size(); i += 2)
    EXPECT_NEAR(0.008, strokes[i].points[0].lon - strokes[i - 2].points[0].lon, 1e-9) << "X " << i / 2;
}

// A layer of the symbol that stands beside the line (a line with an offset) is a stroke of the path moved by
// its offset, at its width; the line along the path is left to the display.
TEST_F(LineMarkersTest, LinesBesideTheLineAreStrokesOfTheMovedPath) {
  CComPtr<ILineSymbol> top = Solid(1.5);
  CComQIPtr<ILineProperties>(top)->put_Offset(-10);
  const LineMarkers markers = LineMarkers::Of(Layers({Fence(10, 1, 1, -5), top, Solid(2)}));
  EXPECT_TRUE(markers.DrawsLine());
  EXPECT_DOUBLE_EQ(2, markers.LineWidth());
  std::vector<LineMarkers::PlacedStroke> strokes;
  size_t budget = 1000;
  markers.Place({{0, 0, 0}, {1, 0, 0}, {1, -0.1, 0}}, false, 0.01, kWorld, &budget, &strokes);
  ASSERT_FALSE(strokes.empty());
  ExpectStroke(strokes[0], {{0, 0.1}, {1.1, 0.1}, {1.1, -0.1}});
  EXPECT_DOUBLE_EQ(1.5, strokes[0].width);
  for (size_t i = 1; i < strokes.size(); ++i) EXPECT_EQ(2u, strokes[i].points.size()) << "the X's strokes";
}

// A character marker is drawn as its glyph's contours, its ink centred on the marker's place: the ring of a
// concertina coil (U+25CB) of 14 points a closed loop within 7 points of it.
TEST_F(LineMarkersTest, ACharacterMarkerIsItsGlyphsContours) {
  CComPtr<ICharacterMarkerSymbol> ring = DejaVuMarker(0x25CB, 14);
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
