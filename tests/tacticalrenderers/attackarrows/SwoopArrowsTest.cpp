// The curved attack arrows by hand-computed geometry from V0 (0,0), V1 (5,3), V2 (10,0), V3 (8,0.5): the
// axes' side arcs, waist, corners and head, the main attack's sides run on into the head, the feint's outer
// head; the directions of attack on the arc's end tangent, the main attack's shortened shaft; the element
// and feature angle limits, the sample, the labels, and the figures by pixels.
#include <cmath>

#include "host/geometry/CurveInterfaces.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kNear = 0.01;  // the hand-computed values are rounded to two decimals

class SwoopArrowsTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    arrows = Renderer(CLSID_SwoopArrows);
  }
  Built Draw(const std::wstring& code, const std::vector<XY>& points = {{0, 0}, {5, 3}, {10, 0}, {8, 0.5}},
             wchar_t status = L'P') {
    return Build(arrows, Element(std::wstring(L"GFG") + status + code + L"----X", Line(points),
                                 {L"NAME", L"", L"DTG", L"LOC"}),
                 3, 1, true);
  }
  // The arc segment of a path of the geometry.
  static ICircularArcPtr ArcOf(IGeometry* geometry, LONG path) {
    IGeometryPtr part;
    IGeometryCollectionPtr(geometry)->get_Geometry(path, &part);
    ISegmentCollectionPtr segments(part);
    LONG count = 0;
    segments->get_SegmentCount(&count);
    EXPECT_EQ(1, count);
    ISegmentPtr segment;
    segments->get_Segment(0, &segment);
    return ICircularArcPtr(segment);
  }
  void ExpectArc(ICircularArc* arc, XY from, XY through, XY to, double tolerance = kNear) {
    ASSERT_TRUE(arc);
    IPointPtr start, end, centre;
    arc->get_FromPoint(&start);
    arc->get_ToPoint(&end);
    arc->get_CenterPoint(&centre);
    double radius = 0;
    arc->get_Radius(&radius);
    const XY a = CoordsOf(start), b = CoordsOf(end), c = CoordsOf(centre);
    EXPECT_NEAR(from.x, a.x, tolerance);
    EXPECT_NEAR(from.y, a.y, tolerance);
    EXPECT_NEAR(to.x, b.x, tolerance);
    EXPECT_NEAR(to.y, b.y, tolerance);
    EXPECT_NEAR(radius, std::hypot(through.x - c.x, through.y - c.y), tolerance);
    // `through` lies on the arc itself, not on the rest of its circle.
    double along = 0, distance = 1;
    VARIANT_BOOL right = VARIANT_FALSE;
    arc->QueryPointAndDistance(vexoNoExtension, Point(through.x, through.y), VARIANT_FALSE, Point(0, 0), &along,
                               &distance, &right);
    EXPECT_NEAR(0, distance, tolerance);
  }
  ICacheRendererPtr arrows;
};

const Part kHead = {{9.93, 1.53}, {10.50, 1.83}, {10, 0}, {8.20, 0.61}, {8.77, 0.91}};

TEST_F(SwoopArrowsTest, AxesFromTheFourPoints) {
  for (const wchar_t* code : {L"OLAGS-", L"OLAGM-", L"PA----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built axis = Draw(code);
    ASSERT_EQ(S_OK, axis.result);
    IGeometryPtr outline = axis.set.Geometry(0);
    LONG paths = 0;
    IGeometryCollectionPtr(outline)->get_GeometryCount(&paths);
    const bool main = std::wstring(code) == L"OLAGM-";
    ASSERT_EQ(main ? 4 : 3, paths);
    ExpectArc(ArcOf(outline, 0), {-0.58, 0.31}, {5.00, 3.42}, {9.93, 1.53});
    ExpectArc(ArcOf(outline, 1), {0.58, -0.31}, {5.00, 2.58}, {8.77, 0.91});
    const std::vector<Part> parts = PartsOf(outline);
    ExpectPart(kHead, parts[2], kNear);
    if (main) ExpectPart({{9.93, 1.53}, {9.80, 0.38}, {8.77, 0.91}}, parts[3], kNear);
    EXPECT_FALSE(Dashed(axis.set, 0));
    const bool feint = std::wstring(code) == L"PA----";
    ASSERT_EQ(feint ? 2 : 1, axis.set.GeometryCount());
    if (feint) {
      ExpectParts({{{10.68, 1.78}, {10.13, -0.24}, {8.14, 0.43}}}, axis.set.Geometry(1), kNear);
      EXPECT_TRUE(Dashed(axis.set, 1));
    }
    EXPECT_TRUE(Dashed(Draw(code, {{0, 0}, {5, 3}, {10, 0}, {8, 0.5}}, L'A').set, 0));
    // The labels behind the tail, on the arc's start tangent (pointing up and to the right).
    ASSERT_EQ(3u, axis.texts.size());
    const PlacedText name = TextOf(axis.texts, L"NAME");
    const double angle = std::atan2(5.0, 2.67);
    EXPECT_NEAR(angle, name.angle, kNear);
    EXPECT_NEAR(-0.25 * std::cos(angle), name.x, kNear);
    EXPECT_NEAR(-0.25 * std::sin(angle), name.y, kNear);
    EXPECT_EQ(quolTextJustifyRight, name.justify);
  }
}

TEST_F(SwoopArrowsTest, DirectionsOfAttackOnTheEndTangent) {
  const XY t = {0.4706, -0.8824};  // the arc's direction at V2
  const double d = 1.5294;         // V3 from the end tangent
  const XY foot = {10 - 1.3824 * t.x, -1.3824 * t.y};
  const XY barbL = {foot.x - d * t.y, foot.y + d * t.x};
  const Part head = {barbL, {10, 0}, {8, 0.5}};  // V3 is the right barb
  const Built support = Draw(L"OLKGS-");
  ASSERT_EQ(1, support.set.GeometryCount());
  ExpectArc(ArcOf(support.set.Geometry(0), 0), {0, 0}, {5, 3}, {10, 0});
  ExpectPart(head, PartsOf(support.set.Geometry(0))[1], 1e-3);
  // Main attack: the shaft stops half the head's half-width behind the tip, still through V1.
  const Built main = Draw(L"OLKGM-");
  const XY shortTip = {10 - d / 2 * t.x, -d / 2 * t.y};
  ExpectArc(ArcOf(main.set.Geometry(0), 0), {0, 0}, {5, 3}, shortTip, 1e-3);
  const XY innerL = {foot.x - d / 2 * t.y, foot.y + d / 2 * t.x}, innerR = {foot.x + d / 2 * t.y, foot.y - d / 2 * t.x};
  ExpectPart({barbL, innerL, shortTip, innerR, {8, 0.5}}, PartsOf(main.set.Geometry(0))[2], 1e-3);
  // Feint: one dashed chevron more.
  const Built feint = Draw(L"PF----");
  ASSERT_EQ(2, feint.set.GeometryCount());
  EXPECT_TRUE(Dashed(feint.set, 1));
  EXPECT_EQ(3u, feint.texts.size());
  // V3 ahead of the tip: a bar across it.
  const Built bar = Draw(L"OLKGS-", {{0, 0}, {5, 3}, {10, 0}, {10.5, -0.5}});
  const Part across = PartsOf(bar.set.Geometry(0))[1];
  EXPECT_NEAR(0, (across[0].x - 10) * t.x + (across[0].y - 0) * t.y, 1e-4);
}

TEST_F(SwoopArrowsTest, ElementsAndFeaturesHaveTheirOwnAngleLimits) {
  struct AngleCase {
    XY last;
    bool element, feature;
  };
  const AngleCase cases[] = {{{8, 0.5}, true, true},   {{8, 2.5}, true, true},  {{9, 3}, true, true},
                             {{10, 2.5}, false, true}, {{12, 1}, false, false}, {{6, 0}, true, true},
                             {{4, 0}, false, false},   {{9, -1}, false, true}};
  for (const AngleCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.last.x) + "," + std::to_string(row.last.y));
    IGeometryPtr shape = Line({{0, 0}, {5, 3}, {10, 0}, row.last});
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    EXPECT_EQ(row.element, Accepts(arrows, Element(L"GFGPOLAGS-----X", shape), &status));
    EXPECT_EQ(row.element ? quolRendererStatusOK : quolRendererStatusAngle, status);
    VARIANT_BOOL accepted = VARIANT_FALSE;
    arrows->CanRenderFeature(Feature(L"GFGPOLAGS-----X", shape), &accepted);
    EXPECT_EQ(row.feature ? VARIANT_TRUE : VARIANT_FALSE, accepted);
  }
  // Three or five points.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  EXPECT_FALSE(Accepts(arrows, Element(L"GFGPOLAGS-----X", Line({{0, 0}, {10, 0}, {8, 1}})), &status));
  EXPECT_EQ(quolRendererStatusPoint4, status);
  // The straight renderer's aviation axis is not a curved code.
  EXPECT_FALSE(Accepts(arrows, Element(L"GFGPOLAV------X", Line({{0, 0}, {5, 3}, {10, 0}, {8, 0.5}})), &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
}

TEST_F(SwoopArrowsTest, SampleCurvesAndCollinearPointsGiveAStraightShaft) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -50, 50, 50);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(arrows)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonBattalion, DefinitionOf(arrows, L"OLAGS-"), bounds,
                      Point(0, 0), VARIANT_FALSE, &sample));
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  // The second point off the chord, so that the shaft curves and the last leg stays within the element's
  // limit (the midpoint of the first leg would give a straight shaft whose head the renderer refuses).
  const double off = 5 / std::sqrt(2.0);
  ExpectParts({{{-10, -10}, {-off, off}, {10, 10}, {6.5, 10}}}, shape);
  EXPECT_TRUE(Accepts(arrows, sample));
  VARIANT_BOOL accepted = VARIANT_FALSE;
  arrows->CanRenderFeature(Feature(L"GFGPOLAGS--F--X", shape), &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GFGPOLAGS--F--X", id);
  // Three points on one line: the shaft is that line, the head still stands.
  const Built straight =
      Build(arrows, Element(L"GFGPOLAGS-----X", Line({{-10, -10}, {0, 0}, {10, 10}, {6.5, 10}})), 1, 1, true);
  ASSERT_EQ(S_OK, straight.result);
  const std::vector<Part> parts = PartsOf(straight.set.Geometry(0));
  ASSERT_EQ(3u, parts.size());
  ExpectPart({{6.5, 10}, {10, 10}, {10, 6.5}}, {parts[2][1], parts[2][2], parts[2][3]}, 1e-6);
}

TEST_F(SwoopArrowsTest, CurvedAxisByPixels) {
  const Built axis = Build(arrows, Element(L"GFGPOLAGS-----X", Line({{-40, -20}, {0, 20}, {40, -20}, {30, -15}})), 1,
                           1);
  Picture(axis, -50, -50, 50, 50, "swoop-axis");
  EXPECT_TRUE(Blank(0, 20));                                          // the centre line is not drawn
  EXPECT_TRUE(Near(0, 23.1, RGB(0, 0, 0), 90));                      // the upper side, waisted
  EXPECT_TRUE(Near(40, -20.5, RGB(0, 0, 0), 90) || Near(40, -20, RGB(0, 0, 0), 90));        // the tip
}

}  // namespace
}  // namespace c2generaltest
