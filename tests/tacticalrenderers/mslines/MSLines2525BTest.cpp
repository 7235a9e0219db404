// The mobility and survivability lines: the family (identity, catalogue, acceptance and refusal with their
// status, samples, the all-graphics renderer), and the trip wire, foxhole, ferry, raft site, fortified line,
// safe-distance zones and bypasses by hand-computed geometry, label positions, dashes and pixels.
#include <algorithm>
#include <cmath>

#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kS = 1, kT = 1;
const std::vector<std::wstring> kCodes = {L"OT----", L"BCF---", L"BCR---", L"SL----", L"SW----",
                                          L"NM----", L"BDE---", L"BDD---", L"BDI---"};

LONG PointsFor(const std::wstring& code) {
  if (code == L"OT----" || code.substr(0, 2) == L"BD") return 3;
  if (code == L"BCF---" || code == L"BCR---" || code == L"SW----") return 2;
  return 0;
}

class MSLinesTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    lines = Renderer(CLSID_MSLines2525B);
  }
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"M" + status + code + L"-----";
  }
  IGeometryPtr ShapeFor(const std::wstring& code) {
    switch (PointsFor(code)) {
      case 3: return IGeometryPtr(Polyline({{0, 0}, {10, 0}, {5, 4}}));
      case 2: return IGeometryPtr(Polyline({{0, 0}, {10, 0}}));
      default: return IGeometryPtr(Polyline({{0, 0}, {10, 0}, {10, 10}, {20, 5}}));
    }
  }
  ITacticalElementPtr Labelled(const std::wstring& id, std::initializer_list<XY> vertices) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Polyline(vertices)), {L"NAME", L"", L"DTG", L"LOC"});
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(L"DTG1"));
    return element;
  }
  Built Draw(const std::wstring& id, std::initializer_list<XY> vertices, double size = kS) {
    return Build(lines, Labelled(id, vertices), size, kT, true);
  }
  ICacheRendererPtr lines;
};

TEST_F(MSLinesTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(lines));
  CComBSTR name, description, progId;
  lines->get_Name(&name);
  lines->get_Description(&description);
  IProgIDPtr(lines)->get_ProgID(&progId);
  EXPECT_STREQ(L"Mobility-Survivability Linear Graphics (2525B)", name);
  EXPECT_STREQ(L"Mobility/survivability lines.  Compliant with 2525B.", description);
  EXPECT_STREQ(L"vexoMarvenn.MSLines2525B", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(lines.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_MSLines2525B, clsid);
  CComQIPtr<ISupportErrorInfo> errors(lines.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMSLines2525B));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : kCodes) {
    IGraphicDefPtr row = DefinitionOf(lines, code);
    LONG least = -1, most = -1;
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(PointsFor(code), least);
    EXPECT_EQ(PointsFor(code), most);
    EXPECT_EQ(vexoGeometryPolyline, type);
  }
  CComBSTR rowName, hierarchy;
  DefinitionOf(lines, L"NM----")->get_Name(&rowName);
  DefinitionOf(lines, L"BCR---")->get_Hierarchy(&hierarchy);
  EXPECT_STREQ(L"2.X.3.4.1", rowName);
  EXPECT_STREQ(L"Mobility-Survivability/Obstacle Bypass/Crossing Site - Water Crossing/Raft Site", hierarchy);
}

TEST_F(MSLinesTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  const IGeometryPtr five = IGeometryPtr(Polyline({{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 4}}));
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    ExpectCodeAcceptance(lines, IdFor(code), ShapeFor(code), IGeometryPtr(Polygon({{0, 0}, {0, 10}, {10, 0}})),
                         {{0, L'S'}, {2, L'T'}, {9, L'X'}}, {IdFor(code, L'A', L'H')});
    // The counted codes refuse another count with their status; the fortified line and zones take any.
    const LONG points = PointsFor(code);
    EXPECT_EQ(points == 0, Accepts(lines, Element(IdFor(code), five), &status));
    EXPECT_EQ(points == 3 ? quolRendererStatusPoint3 : points == 2 ? quolRendererStatusPoint2 : quolRendererStatusOK,
              status);
  }
  // An area and a point code of the category.
  ExpectRefused(lines, {IdFor(L"OU----"), IdFor(L"SF----")}, ShapeFor(L"SL----"));
  // A first segment that is an arc, before the geometry is looked at.
  IGeometryCollectionPtr arcLine = Create<IGeometryCollection>(CLSID_Polyline).p;
  ISegmentCollectionPtr path = Create<ISegmentCollection>(CLSID_Path).p;
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  arc->ConstructThreePoints(Point(0, 0), Point(5, 5), Point(10, 0), VARIANT_FALSE);
  path->AddSegment(ISegmentPtr(arc));
  arcLine->AddGeometry(IGeometryPtr(path));
  EXPECT_FALSE(Accepts(lines, Element(IdFor(L"SL----"), IGeometryPtr(arcLine)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
}

TEST_F(MSLinesTest, SamplesDrawAndReachTheAllGraphicsRenderer) {
  ExpectSamplesDraw(lines, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(lines)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(lines, L"NM----"), bounds, Point(0, 0),
                      VARIANT_FALSE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GFMPNM-----D--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-20, 0}, {-10, 5}, {10, -5}, {20, 0}}}, shape);
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), ShapeFor(code)), CLSID_MSLines2525B);
  }
}

TEST_F(MSLinesTest, TripWireHooksLeftAndTicksByTheThirdPointsDistance) {
  const Built wire = Draw(IdFor(L"OT----"), {{0, 0}, {10, 0}, {5, 3}});
  ASSERT_EQ(S_OK, wire.result);
  ASSERT_EQ(1, wire.set.GeometryCount());
  ExpectParts({{{0, 0}, {10, 0}, {13, 3}}, {{3, -3}, {3, 3}}}, wire.set.Geometry(0));
  EXPECT_NEAR(10 + 3 * RendererHelper::kPi / 2 + 6, LengthOf(wire.set.Geometry(0)), 1e-6);
  EXPECT_FALSE(Dashed(wire.set, 0));
  // Beyond the end of the first segment the distance is to its end; the side of the third point is not read.
  const double d = 5;
  ExpectParts({{{0, 0}, {10, 0}, {10 + d, d}}, {{3, -d}, {3, d}}},
              Draw(IdFor(L"OT----"), {{0, 0}, {10, 0}, {14, -3}}).set.Geometry(0));
  // The labels at right angles to the line, two text sizes to its right.
  const PlacedText name = TextOf(wire.texts, L"NAME");
  EXPECT_NEAR(1, std::abs(std::sin(name.angle)), 1e-9);
  EXPECT_LT(name.y, -1.9);
  EXPECT_NEAR(5, name.x, 2.5);
  EXPECT_EQ(1u, CountOf(wire.texts, L"DTG1"));
  EXPECT_EQ(1u, CountOf(wire.texts, L"LOC"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"OT----", L'A'), {{0, 0}, {10, 0}, {5, 3}}).set, 0));
  // A feature keeps its identifier as written: a lower-case "a" is no planned status.
  const Built lower =
      Build(lines, Feature(IdFor(L"OT----", L'a'), IGeometryPtr(Polyline({{0, 0}, {10, 0}, {5, 3}}))), kS, kT, true);
  ASSERT_EQ(S_OK, lower.result);
  EXPECT_FALSE(Dashed(lower.set, 0));
}

TEST_F(MSLinesTest, FoxholeLegsStandOnTheRightAndLabelsOnTheLeft) {
  const Built hole = Draw(IdFor(L"SW----"), {{0, 0}, {8, 0}});
  ASSERT_EQ(S_OK, hole.result);
  ExpectParts({{{0, -2}, {0, 0}, {8, 0}, {8, -2}}}, hole.set.Geometry(0));
  const PlacedText name = TextOf(hole.texts, L"NAME"), location = TextOf(hole.texts, L"LOC");
  EXPECT_NEAR(4, name.x, 1e-9);
  EXPECT_GT(name.y, location.y);
  EXPECT_GT(location.y, 0);
  EXPECT_EQ(quolTextJustifyCenter, name.justify);
  // Drawn the other way the legs (and the labels with them) change sides.
  const Built back = Draw(IdFor(L"SW----"), {{8, 0}, {0, 0}});
  ExpectParts({{{8, 2}, {8, 0}, {0, 0}, {0, 2}}}, back.set.Geometry(0));
  EXPECT_LT(TextOf(back.texts, L"NAME").y, 0);
  EXPECT_NEAR(1, std::cos(TextOf(back.texts, L"NAME").angle), 1e-9);
  // Legs grow with the line, not with the size.
  ExpectParts({{{0, -4}, {0, 0}, {16, 0}, {16, -4}}}, Draw(IdFor(L"SW----"), {{0, 0}, {16, 0}}, 5).set.Geometry(0));
}

TEST_F(MSLinesTest, FerryHasFilledHeadsAndItsLabelBlockAtTheSecondEnd) {
  const Built ferry = Draw(IdFor(L"BCF---", L'A'), {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, ferry.result);
  ASSERT_EQ(3, ferry.set.GeometryCount());
  ExpectParts({{{0, 0}, {10, 0}}}, ferry.set.Geometry(0));
  EXPECT_TRUE(Dashed(ferry.set, 0));
  const double along = std::cos(RendererHelper::kPi / 12), across = std::sin(RendererHelper::kPi / 12);
  ExpectBox({0, -across, along, across}, EnvelopeOf(ferry.set.Geometry(1)), 1e-6);
  ExpectBox({10 - along, -across, 10, across}, EnvelopeOf(ferry.set.Geometry(2)), 1e-6);
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(ferry.set.Symbol(1)));
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(ferry.set.Symbol(2)));
  // The block beyond the second end, the name alone beyond the first; the westward guide turns the texts.
  const PlacedText dtg = TextOf(ferry.texts, L"DTG");
  EXPECT_NEAR(10.75, dtg.x, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, dtg.justify);
  EXPECT_NEAR(1, std::cos(dtg.angle), 1e-9);
  ASSERT_EQ(2u, CountOf(ferry.texts, L"NAME"));
  double least = 100;
  for (const PlacedText& text : ferry.texts)
    if (text.text == L"NAME") least = std::min(least, text.x);
  EXPECT_NEAR(-0.75, least, 1e-9);
  // The graphic's own line keeps its direction.
  IGeometryPtr own;
  ferry.graphic->get_Geometry(&own);
  ExpectParts({{{0, 0}, {10, 0}}}, own);
}

TEST_F(MSLinesTest, RaftSiteHasOpenChevronsAndItsLabelBlockAtTheFirstEnd) {
  const Built raft = Draw(IdFor(L"BCR---"), {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, raft.result);
  ASSERT_EQ(2, raft.set.GeometryCount());
  const double a = 2.5 / std::sqrt(2.0);
  ExpectParts({{{-a, a}, {0, 0}, {-a, -a}}, {{10 + a, -a}, {10, 0}, {10 + a, a}}}, raft.set.Geometry(1));
  const PlacedText dtg = TextOf(raft.texts, L"DTG");
  EXPECT_NEAR(-0.75, dtg.x, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  const Built planned = Draw(IdFor(L"BCR---", L'A'), {{10, 0}, {0, 0}});
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  // Drawn east to west the guide points west: turned and left-justified, beyond the first end.
  const PlacedText back = TextOf(planned.texts, L"DTG");
  EXPECT_NEAR(10.75, back.x, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, back.justify);
  EXPECT_NEAR(1, std::cos(back.angle), 1e-9);
}

TEST_F(MSLinesTest, FortifiedLineCarriesCrenelsOnItsRightAndNoLocation) {
  const Built line = Draw(IdFor(L"SL----"), {{0, 0}, {6, 0}});
  ASSERT_EQ(S_OK, line.result);
  const Part v = VerticesOf(line.set.Geometry(0));
  // Four whole patterns of 1.5 on the six-long segment, four vertices each, then the end.
  ASSERT_EQ(17u, v.size());
  EXPECT_NEAR(-0.75, v[1].y, 1e-9);
  for (const XY& at : v) EXPECT_LE(at.y, 1e-9);
  EXPECT_EQ(0u, CountOf(line.texts, L"LOC"));
  EXPECT_LT(0u, CountOf(line.texts, L"NAME"));
  // A segment shorter than a pattern carries no crenel: the crenels of the next start the line.
  const Part bent = VerticesOf(Draw(IdFor(L"SL----"), {{0, 0}, {1, 0}, {1, 6}}).set.Geometry(0));
  ASSERT_EQ(17u, bent.size());
  EXPECT_NEAR(1, bent[0].x, 1e-9);
  EXPECT_NEAR(1.75, bent[1].x, 1e-9);
  EXPECT_TRUE(Dashed(Draw(IdFor(L"SL----", L'A'), {{0, 0}, {6, 0}}).set, 0));
}

TEST_F(MSLinesTest, SafeZonesNumberEachRingAndLabelTheLast) {
  const Built zones = Draw(IdFor(L"NM----"), {{0, 0}, {0, 10}, {-5, 0}, {20, 0}});
  ASSERT_EQ(S_OK, zones.result);
  ASSERT_EQ(1, zones.set.GeometryCount());
  EXPECT_EQ(3u, PartsOf(zones.set.Geometry(0)).size());
  // Numbers: on the left half behind the point and towards the centre, on the right half ahead and outside.
  const PlacedText one = TextOf(zones.texts, L"1"), two = TextOf(zones.texts, L"2"), three = TextOf(zones.texts, L"3");
  EXPECT_NEAR(-0.5, one.x, 1e-9);
  EXPECT_NEAR(9.8, one.y, 1e-9);
  EXPECT_NEAR(-1, std::sin(one.angle), 1e-9);
  EXPECT_NEAR(kS, one.height, 1e-9);
  EXPECT_NEAR(-4.8, two.x, 1e-9);
  EXPECT_NEAR(-0.5, two.y, 1e-9);
  EXPECT_NEAR(20.2, three.x, 1e-9);
  EXPECT_NEAR(-0.5, three.y, 1e-9);
  EXPECT_NEAR(1, std::cos(three.angle), 1e-9);
  // The labels outside the last ring along its radius.
  const PlacedText name = TextOf(zones.texts, L"NAME");
  EXPECT_GT(name.x, 20.9);
  EXPECT_NEAR(0, name.y, 1.5);
  EXPECT_NEAR(1, std::abs(std::cos(name.angle)), 1e-9);
  // One point: no ring, no number, no label.
  const Built none = Draw(IdFor(L"NM----"), {{0, 0}});
  EXPECT_EQ(0, none.set.GeometryCount());
  EXPECT_TRUE(none.texts.empty());
  EXPECT_TRUE(Dashed(Draw(IdFor(L"NM----", L'A'), {{0, 0}, {0, 10}}).set, 0));
  // The numbers grow with the size.
  EXPECT_NEAR(3, TextOf(Draw(IdFor(L"NM----"), {{0, 0}, {0, 10}}, 3).texts, L"1").height, 1e-9);
}

// The gap of a ring is centred on its point wherever the point lies, the top of the circle (where the host's
// circles start) included.
class SafeZoneGapTest : public MSLinesTest, public ::testing::WithParamInterface<double> {};

TEST_P(SafeZoneGapTest, GapIsCentredOnTheRingsPoint) {
  const double degrees = GetParam(), r = 10, radians = degrees * RendererHelper::kPi / 180;
  const XY at{r * std::cos(radians), r * std::sin(radians)};
  const Built zones = Draw(IdFor(L"NM----"), {{0, 0}, at});
  ASSERT_EQ(S_OK, zones.result);
  const IGeometryPtr rings = zones.set.Geometry(0);
  ASSERT_EQ(1u, PartsOf(rings).size());
  EXPECT_NEAR(2 * RendererHelper::kPi * r - 1.5 * kS, LengthOf(rings), 1e-6);
  const Part ends = PartsOf(rings)[0];
  const double half = 0.75 * kS / r;
  EXPECT_NEAR(r * std::cos(radians + half), ends.front().x, 1e-6);
  EXPECT_NEAR(r * std::sin(radians + half), ends.front().y, 1e-6);
  EXPECT_NEAR(r * std::cos(radians - half), ends.back().x, 1e-6);
  EXPECT_NEAR(r * std::sin(radians - half), ends.back().y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Angles, SafeZoneGapTest, ::testing::Values(90.0, 90.5, 89.5, 0.0, 200.0, 270.0));

TEST_F(MSLinesTest, BypassesOpenTowardsTheirBase) {
  const Built easy = Draw(IdFor(L"BDE---"), {{0, 10}, {10, 10}, {5, 0}});
  ASSERT_EQ(S_OK, easy.result);
  ExpectParts({{{10, 10}, {10, 0}, {0, 0}, {0, 10}}}, easy.set.Geometry(0));
  const double spread = std::sin(RendererHelper::kPi / 6);
  ExpectBox({10 - spread, 10 - std::cos(RendererHelper::kPi / 6), 10 + spread, 10}, EnvelopeOf(easy.set.Geometry(1)));
  ExpectBox({-spread, 10 - std::cos(RendererHelper::kPi / 6), spread, 10}, EnvelopeOf(easy.set.Geometry(2)));
  const PlacedText name = TextOf(easy.texts, L"NAME");
  EXPECT_NEAR(5, name.x, 1e-9);
  EXPECT_NEAR(-0.5 * kT - 0.5, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  EXPECT_NEAR(1, std::sin(name.angle), 1e-9);
  // Digitised the other way the labels stand inside the U.
  EXPECT_GT(TextOf(Draw(IdFor(L"BDE---"), {{10, 10}, {0, 10}, {5, 0}}).texts, L"NAME").y, 0);
  const Part zigzag = VerticesOf(Draw(IdFor(L"BDD---"), {{0, 10}, {10, 10}, {5, 0}}).set.Geometry(0));
  ASSERT_EQ(16u, zigzag.size());
  EXPECT_NEAR(10 - 10.0 / 13, zigzag[2].x, 1e-9);
  EXPECT_NEAR(1, zigzag[2].y, 1e-9);
  EXPECT_NEAR(-1, zigzag[3].y, 1e-9);
  ExpectParts({{{10, 10}, {10, 0}, {5.5, 0}, {5.5, 0.5}, {5.5, -0.5}}, {{4.5, 0.5}, {4.5, -0.5}, {4.5, 0}, {0, 0}, {0, 10}}},
              Draw(IdFor(L"BDI---"), {{0, 10}, {10, 10}, {5, 0}}).set.Geometry(0));
  const Built planned = Draw(IdFor(L"BDE---", L'A'), {{0, 10}, {10, 10}, {5, 0}});
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(planned.set.Symbol(1)));
}

TEST_F(MSLinesTest, ByPixels) {
  // A raft site across the picture: the affiliation's blue with colours on, black without.
  const auto raft = [&](bool colours) {
    return Build(lines, Element(L"GFMPBCR--------", IGeometryPtr(Polyline({{-40, 0}, {40, 0}}))), 4, 4, false, colours);
  };
  Picture(raft(true), -50, -50, 50, 50, "ms-line-raft-friend");
  EXPECT_TRUE(Near(0, 0, RGB(128, 224, 255)));
  EXPECT_TRUE(Near(-40 - 10 / std::sqrt(2.0) / 2, 10 / std::sqrt(2.0) / 2, RGB(128, 224, 255)));
  EXPECT_TRUE(Blank(0, 20));
  Picture(raft(false), -50, -50, 50, 50, "ms-line-raft-black");
  EXPECT_TRUE(Near(0, 0, RGB(0, 0, 0)));
  // The safe-distance ring with its gap at the top.
  const Built zone = Build(lines, Element(L"GHMPNM---------", IGeometryPtr(Polyline({{0, 0}, {0, 40}}))), 6, 4,
                           false, true);
  Picture(zone, -50, -50, 50, 50, "ms-line-zones");
  EXPECT_TRUE(Near(0, -40, RGB(255, 128, 128)));
  EXPECT_TRUE(Near(40, 0, RGB(255, 128, 128)));
  EXPECT_TRUE(Blank(0, 40));
}

}  // namespace
}  // namespace c2generaltest
