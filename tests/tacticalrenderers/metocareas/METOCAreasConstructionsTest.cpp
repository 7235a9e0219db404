// The area constructions of the meteorological area renderer by hand-computed geometry and pixels: anchorage,
// MVFR, dotted fills and foul ground (marker characters in one shared font), kelp, depth and fish stakes, icing,
// the training area's circle and the tropical storm wind areas.
#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "platform/ole/OleFont.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/metoclines/MetocTestSupport.h"

namespace c2generaltest {
namespace {

class METOCAreasConstructionsTest : public MetocTest {
 protected:
  void SetUp() override {
    MetocTest::SetUp();
    areas = Renderer(CLSID_METOCAreasChange1);
  }
  Built Draw(const std::wstring& code, IGeometry* shape, double size, const Texts& texts = {}, bool labelled = false) {
    return Build(areas, Element(L"WO--" + code + L"-----", shape, texts), size, 2, labelled);
  }
  IGeometryPtr Square(double side) {
    return IGeometryPtr(
        Polygon({{-side / 2, -side / 2}, {-side / 2, side / 2}, {side / 2, side / 2}, {side / 2, -side / 2}}));
  }
  static CComPtr<IFontDisp> FontOf(IUnknown* fillSymbol, LONG* code = nullptr, COLORREF* colour = nullptr) {
    IMarkerSymbolPtr marker;
    IMarkerFillSymbolPtr(fillSymbol)->get_MarkerSymbol(&marker);
    ICharacterMarkerSymbolPtr character(marker);
    CComPtr<IFontDisp> font;
    character->get_Font(&font);
    if (code) character->get_CharacterIndex(code);
    if (colour) *colour = ColorOf(marker);
    return font;
  }
  // The face and size of a font.
  static std::pair<std::wstring, double> FaceOf(IFontDisp* font) {
    CComBSTR face;
    CY size{};
    CComQIPtr<IFont>(font)->get_Name(&face);
    CComQIPtr<IFont>(font)->get_Size(&size);
    return {std::wstring(face.m_str ? face.m_str : L""), size.int64 / 10000.0};
  }
  ICacheRendererPtr areas;
};

TEST_F(METOCAreasConstructionsTest, AnchorageAreaHasAnAnchorOnEverySide) {
  const Built anchorage = Draw(L"HPBA--", Square(40), 2);
  ASSERT_EQ(1 + 4 * 2, anchorage.set.GeometryCount());
  EXPECT_EQ(RGB(255, 0, 255), ColorOf(anchorage.set.Symbol(0)));
  const XY middles[] = {{-20, 0}, {0, 20}, {20, 0}, {0, -20}};
  for (int k = 0; k < 4; ++k) {
    const Part shank = VerticesOf(anchorage.set.Geometry(1 + 2 * k));
    ASSERT_EQ(7u, shank.size());
    EXPECT_NEAR(middles[k].x, shank.front().x, 1e-9);
    EXPECT_NEAR(middles[k].y + 3, shank.front().y, 1e-9);  // half of three times the size
  }
}

TEST_F(METOCAreasConstructionsTest, MvfrAreaIsABlueScallopedBoundaryWithoutName) {
  const Built mvfr = Draw(L"BAMV--", Square(40), 5, Texts(L"N1"), true);
  ASSERT_EQ(1, mvfr.set.GeometryCount());
  EXPECT_TRUE(mvfr.texts.empty());
  EXPECT_EQ(RGB(0, 0, 255), ColorOf(mvfr.set.Symbol(0)));
  EXPECT_EQ(2.5, WidthOf(mvfr.set.Symbol(0)));
  ShapeSet expected = NewShapeSet();
  const std::vector<Part> scallops = PartsOf(RendererHelper::ConstructScallopedLine(ICurvePtr(Square(40)), 5, -1, 0.5));
  const std::vector<Part> drawn = PartsOf(mvfr.set.Geometry(0));
  ASSERT_EQ(scallops.size(), drawn.size());
  for (size_t k = 0; k < drawn.size(); ++k) ExpectPart(scallops[k], drawn[k], 1e-9);
}

TEST_F(METOCAreasConstructionsTest, DottedFillsUseTheMarkerFaceAndFoulGroundItsOwn) {
  const Built moderate = Draw(L"BSM---", Square(40), 2, Texts(L"N1"), true);
  const Built swept = Draw(L"L-SA--", Square(40), 2);
  const Built foul = Draw(L"HHDF--", Square(40), 2, Texts(L"N1"), true);
  const Built foul2 = Draw(L"HHDF--", Square(20), 2);
  for (const Built* built : {&moderate, &swept, &foul, &foul2}) {
    ASSERT_EQ(1, built->set.GeometryCount());
    EXPECT_TRUE(built->texts.empty());
  }
  LONG code = 0;
  COLORREF colour = 0;
  CComPtr<IFontDisp> marker = FontOf(moderate.set.Symbol(0), &code, &colour);
  EXPECT_EQ(33, code);
  EXPECT_EQ(RGB(211, 211, 211), colour);
  EXPECT_EQ(FaceOf(marker), FaceOf(FontOf(swept.set.Symbol(0), &code, &colour)));
  EXPECT_EQ(RGB(255, 20, 147), colour);
  CComBSTR face;
  CComQIPtr<IFont>(marker.p)->get_Name(&face);
  EXPECT_STREQ(L"VEXO Default Marker", face);
  CComPtr<IFontDisp> arial = FontOf(foul.set.Symbol(0), &code, &colour);
  EXPECT_EQ(35, code);
  EXPECT_EQ(RGB(128, 128, 128), colour);
  EXPECT_EQ(FaceOf(arial), FaceOf(FontOf(foul2.set.Symbol(0))));
  CComQIPtr<IFont>(arial.p)->get_Name(&face);
  EXPECT_STREQ(L"Arial", face);
  // Outlined in the fill's colour, or without outline.
  ILineSymbolPtr outline;
  IFillSymbolPtr(moderate.set.Symbol(0))->get_Outline(&outline);
  ASSERT_TRUE(outline);
  EXPECT_EQ(RGB(211, 211, 211), ColorOf(outline));
  IFillSymbolPtr(swept.set.Symbol(0))->get_Outline(&outline);
  EXPECT_FALSE(outline);
  IFillSymbolPtr(foul.set.Symbol(0))->get_Outline(&outline);
  EXPECT_FALSE(outline);
}

TEST_F(METOCAreasConstructionsTest, KelpAndFishStakesStandAlongTheSpokes) {
  IGeometryPtr triangle(Polygon({{-30, -20}, {0, 25}, {30, -20}}));
  const Built kelp = Draw(L"HHDK--", triangle, 4, Texts(L"N1"), true);
  ASSERT_EQ(16, kelp.set.GeometryCount());
  EXPECT_TRUE(kelp.texts.empty());
  XY centroid{};
  {
    IPointPtr c;
    IAreaPtr(triangle)->get_Centroid(&c);
    centroid = CoordsOf(c);
  }
  // The first glyph at the centroid; the second a quarter of the way from the first vertex.
  EXPECT_NEAR(centroid.x + 2, VerticesOf(kelp.set.Geometry(0)).front().x, 1e-9);
  EXPECT_NEAR(centroid.y, VerticesOf(kelp.set.Geometry(0)).front().y, 1e-9);
  EXPECT_NEAR(-30 + 0.25 * (centroid.x + 30) + 2, VerticesOf(kelp.set.Geometry(1)).front().x, 1e-9);
  const Built stakes = Draw(L"HPFF--", triangle, 4);
  ASSERT_EQ(33, stakes.set.GeometryCount());
  ASSERT_EQ(33, stakes.set.SymbolCount());
  EXPECT_EQ((std::vector<std::pair<double, double>>{{4, 4}}), frameworktest::DashesOf(OutlineOf(stakes.set.Symbol(0))));
  // A mark of size 2 (half the size): a box 4 by 2 and a stake up to the left.
  const Box box = EnvelopeOf(stakes.set.Geometry(1));
  EXPECT_NEAR(centroid.x - 2, box.xMin, 1e-9);
  EXPECT_NEAR(centroid.y + 1, box.yMax, 1e-9);
  ExpectParts({{{centroid.x, centroid.y + 1}, {centroid.x - std::sqrt(2.0), centroid.y + 1 + std::sqrt(2.0)}}},
              stakes.set.Geometry(2), 1e-9);
}

TEST_F(METOCAreasConstructionsTest, DepthAreaIsThreeNestedFills) {
  const Built depth = Draw(L"HDDA--", Square(10), 2, Texts(L"N1"), true);
  ASSERT_EQ(3, depth.set.GeometryCount());
  EXPECT_TRUE(depth.texts.empty());
  const COLORREF colours[] = {RGB(0, 0, 255), RGB(173, 216, 230), RGB(255, 255, 255)};
  const double halves[] = {5, 0.67 * 5, 0.34 * 5};
  for (int k = 0; k < 3; ++k) {
    const Box box = EnvelopeOf(depth.set.Geometry(k));
    EXPECT_NEAR(-halves[k], box.xMin, 1e-9);
    EXPECT_NEAR(halves[k], box.yMax, 1e-9);
    EXPECT_EQ(colours[k], ColorOf(depth.set.Symbol(k)));
    EXPECT_EQ(vexoSFSSolid, FillStyleOf(depth.set.Symbol(k)));
  }
}

struct IcingCase {
  const char* label;
  double side;  // of a square boundary
  double size;
  double spacing;  // expected
};

class IcingTest : public METOCAreasConstructionsTest, public ::testing::WithParamInterface<IcingCase> {};

TEST_P(IcingTest, TicksStandEverySpacingFromEachVertex) {
  const IcingCase& icing = GetParam();
  const Built drawn = Draw(L"BAI---", Square(icing.side), icing.size);
  ASSERT_EQ(1, drawn.set.GeometryCount());
  EXPECT_EQ(RGB(139, 69, 19), ColorOf(drawn.set.Symbol(0)));
  EXPECT_EQ(3, WidthOf(drawn.set.Symbol(0)));
  const std::vector<Part> paths = PartsOf(drawn.set.Geometry(0));
  const double perSide = std::floor(icing.side / icing.spacing + 1e-9) + 1;
  ASSERT_EQ(static_cast<size_t>(2 * 4 * perSide), paths.size());
  // The first side runs up from (-s/2, -s/2): its first dash starts a quarter spacing before the vertex.
  const double h = icing.side / 2;
  ExpectPart({{-h, -h - 0.25 * icing.spacing}, {-h, -h + 0.25 * icing.spacing}}, paths[0], 1e-9);
  ExpectPart({{-h, -h + icing.spacing}, {-h + 0.25 * icing.spacing, -h + icing.spacing}}, paths[3], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Spacings, IcingTest,
                         ::testing::Values(IcingCase{"HalfTheSize", 20, 4, 2},
                                           IcingCase{"AtMostFiveHundred", 75, 0.2, 0.6},
                                           IcingCase{"ExactlyFiveHundred", 12.5, 0.2, 0.1}),
                         [](const ::testing::TestParamInfo<IcingCase>& info) { return std::string(info.param.label); });

TEST_F(METOCAreasConstructionsTest, TrainingAreaHasAnExclamationInACircle) {
  const Built training = Draw(L"L-TA--", Square(40), 10, Texts(L"N1"), true);
  // The dashed magenta outline without text, the ring, then the glyphs of "!".
  ASSERT_GE(training.set.GeometryCount(), 3);
  EXPECT_TRUE(training.texts.empty());
  EXPECT_EQ(RGB(255, 0, 255), ColourAt(training.set, 0));
  EXPECT_TRUE(Dashed(training.set, 0));
  ExpectBox({-10, -10, 10, 10}, EnvelopeOf(training.set.Geometry(1)), 1e-6);
  EXPECT_EQ(RGB(255, 0, 255), ColourAt(training.set, 1));
  const Box glyphs = BoxOf(training.set, 2);
  const Box expected = TextBox(L"!", 0, 0, 15, 0);
  EXPECT_NEAR(expected.yMax - expected.yMin, glyphs.yMax - glyphs.yMin, 1e-6);
  EXPECT_GT(glyphs.xMin, -1 - 1e-6);
  EXPECT_LT(glyphs.xMax, 10);
  Picture(training, -50, -50, 50, 50, "metoc-training-area");
  EXPECT_TRUE(AnyNear({-0.5, -5, 2, 5}, RGB(255, 0, 255)));
}

// The storm wind area: the filled storm at the centre, then per point from the centre out a black circle, a
// purple and a red half-ring band, the date-time group and the name at the ends of black leader lines.
class StormWindAreaTest : public METOCAreasConstructionsTest {
 protected:
  IGeometryPtr Storm(std::initializer_list<XY> points) {
    std::vector<XY> ring{{0, 0}};
    ring.insert(ring.end(), points.begin(), points.end());
    IPointCollectionPtr vertices = Create<IPointCollection>(CLSID_Ring).p;
    for (const XY& at : ring) vertices->AddPoint(Point(at.x, at.y));
    vertices->AddPoint(Point(0, 0));
    IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon).p;
    polygon->AddGeometry(IGeometryPtr(vertices));
    return IGeometryPtr(polygon);
  }
  LONG StormParts() {
    ShapeSet storm = NewShapeSet();
    RendererHelper::ConstructTropicalStorm(IGeometryPtr(Point(0, 0)), storm.geometries, storm.symbols, true,
                                           CComBSTR(L""), 2, 2);
    return storm.GeometryCount();
  }
};

TEST_F(StormWindAreaTest, RingsBandsAndLabelsFromTheCentreOut) {
  const LONG storm = StormParts();
  ASSERT_GT(storm, 0);
  const std::initializer_list<XY> outward = {{0, -5}, {0, 10}, {15, 0}, {-20, 5}, {25, 5}};
  const Built drawn = Draw(L"WSTSWA", Storm(outward), 2, Texts(L"N1", L"", L"081200Z"), true);
  ASSERT_EQ(storm + 5, drawn.set.GeometryCount());
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(128, 0, 128), RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)};
  for (LONG k = 0; k < 5; ++k) {
    EXPECT_EQ(colours[k], ColorOf(drawn.set.Symbol(storm + k))) << k;
    EXPECT_EQ(2, WidthOf(drawn.set.Symbol(storm + k))) << k;
  }
  ExpectBox({-5, -5, 5, 5}, EnvelopeOf(drawn.set.Geometry(storm)), 1e-6);
  // The purple band over the south-east half between radii 8 and 10.
  const Box band = EnvelopeOf(drawn.set.Geometry(storm + 1));
  EXPECT_NEAR(10, band.xMax, 1e-6);
  EXPECT_NEAR(-10, band.yMin, 1e-6);
  ExpectParts({{{-20, 5}, {0, 0}}}, drawn.set.Geometry(storm + 3), 1e-9);
  ExpectParts({{{25, 5}, {0, 0}}}, drawn.set.Geometry(storm + 4), 1e-9);
  // Left of the centre the date-time group stands right-justified, right of it the name left-justified.
  ASSERT_EQ(2u, drawn.texts.size());
  const PlacedText dtg = TextOf(drawn.texts, L"081200Z"), name = TextOf(drawn.texts, L"N1");
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  EXPECT_NEAR(-20, dtg.x, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  EXPECT_NEAR(25, name.x, 1e-9);
  // Listed from the outside in, the same picture in the opposite order of its points.
  const Built inward =
      Draw(L"WSTSWA", Storm({{25, 5}, {-20, 5}, {15, 0}, {0, 10}, {0, -5}}), 2, Texts(L"N1", L"", L"081200Z"), true);
  ASSERT_EQ(storm + 5, inward.set.GeometryCount());
  for (LONG k = 0; k < 5; ++k) {
    EXPECT_EQ(colours[4 - k], ColorOf(inward.set.Symbol(storm + k))) << k;
    ExpectBox(EnvelopeOf(drawn.set.Geometry(storm + 4 - k)), EnvelopeOf(inward.set.Geometry(storm + k)), 1e-6);
  }
}

// Each band is the outline of a half ring over the south-east: the outer arc at the point's radius from
// azimuth 225 through 180 and 90 to 45, in to four fifths of that radius, the inner arc back to 225 through 90
// and 180, and out again.
TEST_F(StormWindAreaTest, BandsAreHalfRingsReachingInToFourFifthsOfTheirRadius) {
  const LONG storm = StormParts();
  const Built drawn = Draw(L"WSTSWA", Storm({{0, -5}, {0, 10}, {15, 0}}), 2);
  ASSERT_EQ(storm + 3, drawn.set.GeometryCount());
  // The point at an azimuth (degrees clockwise from north) and radius about the centre.
  const auto at = [](double azimuth, double radius) {
    const double a = azimuth * RendererHelper::kPi / 180;
    return XY{radius * std::sin(a), radius * std::cos(a)};
  };
  for (const auto& [index, r] : {std::pair{storm + 1, 10.0}, {storm + 2, 15.0}}) {
    SCOPED_TRACE(r);
    const std::vector<ISegmentPtr> segments = OnePathSegments(drawn.set.Geometry(index));
    ASSERT_EQ(4u, segments.size());
    const double inner = 0.8 * r;
    const std::pair<XY, XY> ends[] = {
        {at(225, r), at(45, r)}, {at(45, r), at(45, inner)}, {at(45, inner), at(225, inner)}, {at(225, inner), at(225, r)}};
    for (size_t k = 0; k < 4; ++k) {
      IPointPtr from, to;
      segments[k]->get_FromPoint(&from);
      segments[k]->get_ToPoint(&to);
      ExpectPart({ends[k].first, ends[k].second}, {CoordsOf(from), CoordsOf(to)}, 1e-6);
    }
    // The arcs bulge to the south-east: their middles at azimuth 135.
    ExpectPart({at(135, r)}, {MiddleOf(segments[0])}, 1e-6);
    ExpectPart({at(135, inner)}, {MiddleOf(segments[2])}, 1e-6);
  }
}

TEST_F(StormWindAreaTest, FourPointsDrawTheStormACircleAndABand) {
  const LONG storm = StormParts();
  const Built drawn = Draw(L"WSTSWA", Storm({{0, -5}, {0, 10}}), 2, Texts(L"N1"), true);
  ASSERT_EQ(storm + 2, drawn.set.GeometryCount());
  EXPECT_EQ(RGB(0, 0, 0), ColorOf(drawn.set.Symbol(storm)));
  EXPECT_EQ(RGB(128, 0, 128), ColorOf(drawn.set.Symbol(storm + 1)));
  EXPECT_TRUE(drawn.texts.empty());
  // Three points (the centre, one point, the centre) draw nothing.
  EXPECT_EQ(0, Draw(L"WSTSWA", Storm({{0, -5}}), 2).set.GeometryCount());
}

TEST_F(StormWindAreaTest, AnEmptyLabelLeavesAnEmptyLeader) {
  const LONG storm = StormParts();
  const Built drawn = Draw(L"WSTSWA", Storm({{0, -5}, {0, 10}, {15, 0}, {-20, 5}, {25, 5}}), 2, Texts(L"N1"), true);
  ASSERT_EQ(storm + 5, drawn.set.GeometryCount());
  EXPECT_TRUE(PartsOf(drawn.set.Geometry(storm + 3)).empty());
  ASSERT_EQ(1u, drawn.texts.size());
}

TEST_F(METOCAreasConstructionsTest, PicturesOfTheFilledAreas) {
  const Built foul = Draw(L"HHDF--", Square(80), 2);
  Picture(foul, -50, -50, 50, 50, "metoc-foul-ground");
  // The thin strokes of the small characters are blended with the white ground.
  EXPECT_TRUE(AnyNear({-40, -40, 40, 40}, RGB(128, 128, 128), 110));
  const Built slope = Draw(L"BST---", Square(80), 2);
  Picture(slope, -50, -50, 50, 50, "metoc-beach-slope-steep");
  EXPECT_TRUE(AnyNear({-40, -40, 40, 40}, RGB(169, 169, 169)));
  const Built depth = Draw(L"HDDA--", Square(80), 2);
  Picture(depth, -50, -50, 50, 50, "metoc-depth-area");
  EXPECT_TRUE(AnyNear({-38, -38, -30, -30}, RGB(0, 0, 255), 20));
  EXPECT_TRUE(AnyNear({-5, -5, 5, 5}, RGB(255, 255, 255), 10));
}

}  // namespace
}  // namespace c2generaltest
