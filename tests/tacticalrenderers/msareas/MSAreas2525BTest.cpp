// The mobility and survivability areas: the family (identity, catalogue, acceptance and refusal with their
// status, samples, the all-graphics renderer), the bypasses and fords on (0,0), (10,0), (5,-8), the gap and
// crossing areas, and the hatched event areas, the dose-rate contour, the
// unexploded ordnance area and the strong point on the square (0,0), (0,10), (10,10), (10,0) by hand-computed
// geometry, dashes, label positions and pixels.
#include <algorithm>
#include <cmath>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Builds elements on small hand-made polygons, has the area renderer draw them, and compares the
// geometries, symbols and placed texts with coordinates worked out by hand. A test makes an
// identifier with IdFor, picks a shape the code accepts and passes both through Element and Build;
// the returned Built carries the drawing set and the texts. Symbol size and text size are 1 in the
// coordinate tests, so expected offsets read as multiples of them, while the pixel checks use 4
// and probe colours in a rendered picture. One renderer serves all drawings within a test.
constexpr double kS = 1, kT = 1;
// Order counts: the identity test compares the whole list with the renderer's catalogue, so a code
// in the wrong place fails even though it is present. The codes are six characters wide, which
// keeps the later positions of IdFor's identifiers in place.
const std::vector<std::wstring> kCodes = {L"OFG---", L"OU----", L"BDE---", L"BDD---", L"BDI---",
                                          L"BCA---", L"BCB---", L"BCE---", L"BCD---", L"SP----",
                                          L"NR----", L"NB----", L"NC----", L"NL----"};

// Codes whose figure is given by three corners. The answer chooses both the shape to draw and the
// refusal status to expect, so a code missing here would be tried with a square and refused for
// its point count.
bool Triangle(const std::wstring& code) {
  return code == L"BDE---" || code == L"BDD---" || code == L"BDI---" || code == L"BCE---" || code == L"BCD---";
}
// Codes that need exactly four corners. A code in neither this group nor Triangle is expected to
// take any number.
bool FourSided(const std::wstring& code) { return code == L"OFG---" || code == L"BCA---" || code == L"BCB---"; }

class MSAreasTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    areas = Renderer(CLSID_MSAreas2525B);
  }
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t echelon = L'-') {
    // Fifteen characters: three fixed letters, the status at index 3, the code at 4 to 9, a dash,
    // the echelon at 11 and three dashes. SP---- with status P and echelon E gives
    // GFMPSP-----E---.
    return std::wstring(L"GFM") + status + code + L"-" + echelon + L"---";
  }
  // The corner order fixes the expected results: the closing side runs from (10,0) back to (0,0),
  // and that is where the contour and the strong point open their gaps.
  IGeometryPtr Square() { return IGeometryPtr(Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}})); }
  // The first two corners span the open side and the third sets the depth, here 8 below it.
  IGeometryPtr TriangleShape() { return IGeometryPtr(Polygon({{0, 0}, {10, 0}, {5, -8}})); }
  IGeometryPtr ShapeFor(const std::wstring& code) { return Triangle(code) ? TriangleShape() : Square(); }
  // Suits codes that accept a square; the bypass and ford tests need their own lambda because
  // those codes refuse it. The texts are name, an empty second entry, date-time group and
  // location.
  Built Draw(const std::wstring& id, const Texts& texts = {L"NAME", L"", L"DTG", L"LOC"}) {
    return Build(areas, Element(id, Square(), texts), kS, kT, true);
  }
  ICacheRendererPtr areas;
};

TEST_F(MSAreasTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(areas));
  CComBSTR name, description, progId;
  areas->get_Name(&name);
  areas->get_Description(&description);
  IProgIDPtr(areas)->get_ProgID(&progId);
  EXPECT_STREQ(L"Mobility-Survivability Area Graphics (2525B)", name);
  EXPECT_STREQ(L"Mobility/survivability areas.  Compliant with 2525B.", description);
  EXPECT_STREQ(L"vexoMarvenn.MSAreas2525B", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(areas.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_MSAreas2525B, clsid);
  CComQIPtr<ISupportErrorInfo> errors(areas.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMSAreas2525B));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  CComBSTR rowName, hierarchy;
  IGraphicDefPtr dose = DefinitionOf(areas, L"NL----");
  dose->get_Name(&rowName);
  dose->get_Hierarchy(&hierarchy);
  EXPECT_STREQ(L"2.X.3.4.9", rowName);
  EXPECT_STREQ(L"Mobility-Survivability/Nuclear, Biological and Chemical/Dose Rate Contour", hierarchy);
  SHORT type = 0;
  IGeometryLimitsPtr(dose)->get_GeometryType(&type);
  EXPECT_EQ(vexoGeometryPolygon, type);
}

TEST_F(MSAreasTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  // Starts at a value that none of the checks below expects, so a status left unset cannot pass
  // for a result.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The polyline is the shape of the wrong type. In the identifier, index 0 is the leading G, 2
    // is the M and 9 is the last character of the code.
    ExpectCodeAcceptance(areas, IdFor(code), ShapeFor(code), IGeometryPtr(Polyline({{0, 0}, {10, 0}})),
                         {{0, L'S'}, {2, L'T'}, {9, L'X'}}, {IdFor(code, L'A')});
    // Triangles take four points and four-sided figures five, the closing one included; the others any count.
    const IGeometryPtr other = Triangle(code) ? Square() : TriangleShape();
    const bool counted = Triangle(code) || FourSided(code);
    EXPECT_EQ(!counted, Accepts(areas, Element(IdFor(code), other), &status));
    // The refusal status names the count that was required, not the one supplied: a bypass given
    // the square's five points reports Point4.
    EXPECT_EQ(Triangle(code)    ? quolRendererStatusPoint4
              : FourSided(code) ? quolRendererStatusPoint5
                                : quolRendererStatusOK,
              status);
  }
  // The task areas' code, a line code of the category.
  ExpectRefused(areas, {IdFor(L"H-----"), IdFor(L"OT----")}, Square());
}

TEST_F(MSAreasTest, SamplesDrawAndReachTheAllGraphicsRenderer) {
  ExpectSamplesDraw(areas, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // Half width and half height differ so that a mix-up of the axes shows: the sample's corners lie
  // at two fifths of each, 0.4 * 50 = 20 and 0.4 * 25 = 10.
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(areas)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, DefinitionOf(areas, L"SP----"), bounds, Point(0, 0),
                      VARIANT_FALSE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_EQ(std::wstring(L"GFMPSP----"), std::wstring(id).substr(0, 10));
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}}}, shape);
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(areas)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, DefinitionOf(areas, L"BDI---"), bounds, Point(0, 0),
                      VARIANT_FALSE, &sample));
  sample->get_Shape(&shape);
  // Three corners and the closing point, the count that the triangle codes accept.
  EXPECT_EQ(4u, VerticesOf(shape).size());
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Membership is enough here, since the all-graphics renderer also lists codes of other
    // families.
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // BDE---, BDD--- and BDI--- are codes of the line family too, with the same identifier, so for
    // these the polygon has to lead to this class rather than the code.
    ExpectDrawnThrough(all, Element(IdFor(code), ShapeFor(code)), CLSID_MSAreas2525B);
  }
}

TEST_F(MSAreasTest, HatchedEventAreas) {
  for (const wchar_t* code : {L"NR----", L"NB----", L"NC----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built area = Draw(IdFor(code));
    ASSERT_EQ(S_OK, area.result);
    // More than the outline must be there, because index 1 is read below.
    ASSERT_LT(1, area.set.GeometryCount());
    ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}}, area.set.Geometry(0));
    EXPECT_EQ(vexoSFSBackwardDiagonal, FillStyleOf(area.set.Symbol(0)));
    EXPECT_FALSE(Dashed(area.set, 0));
    // Status A dashes the outline and has to leave the hatching as it was.
    const Built planned = Draw(IdFor(code, L'A'));
    EXPECT_TRUE(Dashed(planned.set, 0));
    EXPECT_EQ(vexoSFSBackwardDiagonal, FillStyleOf(planned.set.Symbol(0)));
    // The event symbol about the label point, inside the area.
    const Box symbol = BoxOf(area.set, 1);
    EXPECT_GT(symbol.xMin, 0);
    EXPECT_LT(symbol.xMax, 10);
    EXPECT_EQ(1u, CountOf(area.texts, L"NAME"));
  }
}

TEST_F(MSAreasTest, DoseRateContour) {
  const Built contour = Draw(IdFor(L"NL----"));
  ASSERT_EQ(S_OK, contour.result);
  // The gap from 6.6 to 3.4 is centred on the side's middle and 3.2 wide, which is 0.8 for each of
  // the four letters.
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {6.6, 0}}, {{3.4, 0}, {0, 0}}},
              contour.set.Geometry(0));
  const PlacedText name = TextOf(contour.texts, L"NAME");
  EXPECT_NEAR(5, name.x, 1e-9);
  EXPECT_NEAR(-0.4, name.y, 1e-9);
  // The closing side runs from right to left, yet the name's angle is zero, so it is not written
  // upside down.
  EXPECT_NEAR(1, std::cos(name.angle), 1e-9);
  EXPECT_EQ(0u, CountOf(contour.texts, L"DTG"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"NL----", L'A')).set, 0));
  // A name longer than the closing side: no gap, the name above the side's middle.
  const Built longName = Draw(IdFor(L"NL----"), {L"A NAME MUCH LONGER"});
  // At 0.8 a character the eighteen characters would need 14.4, more than the side of 10, so the
  // side stays in one piece.
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {0, 0}}}, longName.set.Geometry(0));
  EXPECT_NEAR(5, TextOf(longName.texts, L"A NAME MUCH LONGER").x, 1e-9);
  // No name: the side in two touching halves.
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {5, 0}}, {{5, 0}, {0, 0}}},
              Draw(IdFor(L"NL----"), {L""}).set.Geometry(0));
}

TEST_F(MSAreasTest, UnexplodedOrdnance) {
  const Built uxo = Draw(IdFor(L"OU----"), {L"NAME", L"", L"D1", L""});
  ASSERT_EQ(S_OK, uxo.result);
  // Both gaps are 1.4 wide and centred at 5, on the right and the bottom edge. The first part
  // starts at the bottom gap and runs through (0,0), so the polygon's start point leaves no break
  // at that corner.
  ExpectParts({{{4.3, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 5.7}}, {{10, 4.3}, {10, 0}, {5.7, 0}}}, uxo.set.Geometry(0));
  std::vector<PlacedText> words;
  for (const PlacedText& text : uxo.texts)
    if (text.text == L"UXO") words.push_back(text);
  // Stops the test before words[0] and words[1] are read; the right edge's word is expected first.
  ASSERT_EQ(2u, words.size());
  EXPECT_NEAR(10, words[0].x, 1e-9);
  EXPECT_NEAR(4.5, words[0].y, 1e-9);
  EXPECT_NEAR(1, std::cos(words[0].angle), 1e-9);
  EXPECT_NEAR(kS, words[0].height, 1e-9);
  // Each word stands at right angles to its edge and half a size below the gap's middle as it is
  // read. For the level word that is y = 5 - 0.5; turned by 90 degrees, the same shift becomes x =
  // 5 + 0.5.
  EXPECT_NEAR(5.5, words[1].x, 1e-9);
  EXPECT_NEAR(0, words[1].y, 1e-9);
  EXPECT_NEAR(1, std::sin(words[1].angle), 1e-9);
  // The area text routine joins the (empty) prefix and the name with a blank.
  EXPECT_EQ(1u, CountOf(uxo.texts, L" NAME"));
  EXPECT_EQ(1u, CountOf(uxo.texts, L"D1"));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"OU----", L'A')).set, 0));
  // Edges no longer than 3 sizes: no gaps, the words still written.
  const Built small = Build(areas, Element(IdFor(L"OU----"), IGeometryPtr(Polygon({{0, 0}, {0, 3}, {3, 3}, {3, 0}}))),
                            kS, kT, true);
  // An edge of exactly 3 lies on the limit and still counts as too short, so the ring stays
  // closed.
  ExpectParts({{{0, 0}, {0, 3}, {3, 3}, {3, 0}, {0, 0}}}, small.set.Geometry(0));
  EXPECT_EQ(2u, CountOf(small.texts, L"UXO"));
  // The second date-time group joins the first.
  IPropertySetPtr properties;
  ITacticalElementPtr element = Element(IdFor(L"OU----"), Square(), {L"N", L"", L"D1"});
  element->get_PropertySet(&properties);
  // Nothing is written back to the element: the joined text can appear only if get_PropertySet
  // hands out the element's own set.
  properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(L"D2"));
  EXPECT_EQ(1u, CountOf(Build(areas, element, kS, kT, true).texts, L"D1 - D2"));
}

TEST_F(MSAreasTest, StrongPoint) {
  const Built strong = Draw(IdFor(L"SP----", L'P', L'E'));
  ASSERT_EQ(S_OK, strong.result);
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {5.35, 0}}, {{4.65, 0}, {0, 0}}},
              strong.set.Geometry(0));
  EXPECT_EQ(100u, PartsOf(strong.set.Geometry(1)).size());
  const PlacedText marker = TextOf(strong.texts, L"I");
  EXPECT_NEAR(5, marker.x, 1e-9);
  EXPECT_NEAR(0.4, marker.y, 1e-9);
  EXPECT_NEAR(kS, marker.height, 1e-9);
  const PlacedText name = TextOf(strong.texts, L"NAME"), dtg = TextOf(strong.texts, L"DTG");
  EXPECT_NEAR(5, name.x, 1e-6);
  // The date-time group stands one row of 1.1 text sizes under the name.
  EXPECT_NEAR(name.y - 1.1 * kT, dtg.y, 1e-9);
  const Built planned = Draw(IdFor(L"SP----", L'A', L'E'));
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  // No echelon: the closing side in two halves; "M" (six characters) needs a side longer than 6 sizes.
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {5, 0}}, {{5, 0}, {0, 0}}},
              Draw(IdFor(L"SP----")).set.Geometry(0));
  const Built wide = Draw(IdFor(L"SP----", L'P', L'M'));
  // Six characters at 0.7 need 4.2, so the gap reaches 2.1 to either side of 5.
  ExpectParts({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {7.1, 0}}, {{2.9, 0}, {0, 0}}}, wide.set.Geometry(0));
}

TEST_F(MSAreasTest, ObstacleBypasses) {
  const auto draw = [&](const wchar_t* code, wchar_t status = L'P') {
    return Build(areas, Element(IdFor(code, status), TriangleShape(), {L"NAME", L"", L"DTG", L"LOC"}), kS, kT, true);
  };
  const Built easy = draw(L"BDE---");
  ASSERT_EQ(S_OK, easy.result);
  // The path starts at the second corner. The base is parallel to the first two corners at the
  // third one's distance.
  ExpectParts({{{10, 0}, {10, -8}, {0, -8}, {0, 0}}}, easy.set.Geometry(0));
  // The box fits an equilateral head of side 0.8, whose height is 0.8 * sin 60 = 0.69282. That
  // figure is rounded, hence the wider tolerance.
  ExpectBox({9.6, -0.69282, 10.4, 0}, EnvelopeOf(easy.set.Geometry(1)), 1e-5);
  ExpectBox({-0.4, -0.69282, 0.4, 0}, EnvelopeOf(easy.set.Geometry(2)), 1e-5);
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(easy.set.Symbol(1)));
  const PlacedText name = TextOf(easy.texts, L"NAME");
  EXPECT_NEAR(5, name.x, 1e-9);
  EXPECT_NEAR(-9, name.y, 1e-9);
  // Turned by 90 degrees the text reads upwards, so right justification ends it at y = -9 and lets
  // it grow away from the base.
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  EXPECT_NEAR(1, std::sin(name.angle), 1e-9);
  const Built difficult = draw(L"BDD---");
  const Part zigzag = VerticesOf(difficult.set.Geometry(0));
  // Two vertices for each leg and twelve teeth between them. The teeth divide the base of 10 into
  // 13 steps and lie 1 above or below y = -8: index 2 is step 1, index 13 is step 12.
  ASSERT_EQ(16u, zigzag.size());
  EXPECT_NEAR(10 - 10.0 / 13, zigzag[2].x, 1e-9);
  EXPECT_NEAR(-7, zigzag[2].y, 1e-9);
  EXPECT_NEAR(-9, zigzag[13].y, 1e-9);
  // Step 8 of the 13, half a unit beyond the lower teeth at -9.
  EXPECT_NEAR(10 - 80.0 / 13, TextOf(difficult.texts, L"NAME").x, 1e-9);
  EXPECT_NEAR(-9.5, TextOf(difficult.texts, L"NAME").y, 1e-9);
  // The base breaks for 1 about its middle, and a cross bar one unit long closes either end. The
  // bars are part of the two paths, so half of each bar is traced twice.
  ExpectParts({{{10, 0}, {10, -8}, {5.5, -8}, {5.5, -7.5}, {5.5, -8.5}}, {{4.5, -7.5}, {4.5, -8.5}, {4.5, -8}, {0, -8}, {0, 0}}},
              draw(L"BDI---").set.Geometry(0));
  const Built planned = draw(L"BDE---", L'A');
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_FALSE(Dashed(easy.set, 0));
}

TEST_F(MSAreasTest, GapAndCrossings) {
  const IGeometryPtr square = IGeometryPtr(Polygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
  // The x and y share of a flare 2 long at 45 degrees, about 1.414.
  const double d = 2 / std::sqrt(2.0);
  for (const wchar_t* code : {L"OFG---", L"BCA---", L"BCB---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built gap = Build(areas, Element(IdFor(code), square, {L"NAME", L"", L"DTG", L"LOC"}), kS, kT, true);
    ASSERT_EQ(S_OK, gap.result);
    // The first and third sides are drawn, flaring outwards at both ends; the second and fourth
    // stay open.
    ExpectParts({{{-d, 10 + d}, {0, 10}, {10, 10}, {10 + d, 10 + d}}, {{10 + d, -d}, {10, 0}, {0, 0}, {-d, -d}}},
                gap.set.Geometry(0));
    // Rows outside the open end, one text height apart.
    const double rows[] = {0.2, 1.2, 2.2};
    int at = 0;
    for (const wchar_t* text : {L"NAME", L"DTG", L"LOC"}) {
      const PlacedText placed = TextOf(gap.texts, text);
      // The texts and rows are paired by position, with the name nearest the opening: -1.414 - 0.2
      // = -1.614, then -2.614 and -3.614.
      EXPECT_NEAR(-d - rows[at++], placed.x, 1e-9) << text;
      EXPECT_NEAR(5, placed.y, 1e-9);
      EXPECT_NEAR(1, std::sin(placed.angle), 1e-9);
    }
    EXPECT_TRUE(Dashed(Build(areas, Element(IdFor(code, L'A'), square), kS, kT, true).set, 0));
  }
  // Without affiliation colours the minefield gap is green, the crossing areas black.
  const IGeometryPtr big = IGeometryPtr(Polygon({{-40, 30}, {40, 30}, {40, -30}, {-40, -30}}));
  const Built green = Build(areas, Element(L"GHMPOFG--------", big), 4, 4, false, false);
  Picture(green, -50, -50, 50, 50, "ms-area-gap-green");
  // The probe has to lie on the first or third side, as nothing joins the corners at x = 40 or x =
  // -40.
  EXPECT_TRUE(Near(0, 30, RGB(0, 255, 0)));
  const Built black = Build(areas, Element(L"GHMPBCA--------", big), 4, 4, false, false);
  Picture(black, -50, -50, 50, 50, "ms-area-crossing-black");
  EXPECT_TRUE(Near(0, 30, RGB(0, 0, 0)));
}

TEST_F(MSAreasTest, Fords) {
  const auto draw = [&](const wchar_t* code, wchar_t status = L'P') {
    return Build(areas, Element(IdFor(code, status), TriangleShape(), {L"NAME", L"", L"DTG", L"LOC"}), kS, kT, true);
  };
  for (const wchar_t* code : {L"BCE---", L"BCD---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built ford = draw(code);
    ASSERT_EQ(S_OK, ford.result);
    ExpectParts({{{0, 0}, {10, 0}}, {{0, -8}, {10, -8}}}, ford.set.Geometry(0));
    // Fords are dashed in the present status as well, so dashes do not tell a planned one apart
    // here.
    EXPECT_TRUE(Dashed(ford.set, 0));
    EXPECT_NEAR(4, WidthOf(ford.set.Symbol(0)), 1e-9);
    EXPECT_TRUE(Dashed(draw(code, L'A').set, 0));
    // Beyond the end at the second corner, one text height apart.
    const double rows[] = {10.2, 11.2, 12.2};
    int at = 0;
    for (const wchar_t* text : {L"NAME", L"DTG", L"LOC"}) {
      const PlacedText placed = TextOf(ford.texts, text);
      EXPECT_NEAR(rows[at++], placed.x, 1e-9) << text;
      EXPECT_NEAR(-4, placed.y, 1e-9);
      // The texts read downwards, opposite to those of the gap areas, because they stand beyond
      // the other end.
      EXPECT_NEAR(-1, std::sin(placed.angle), 1e-9);
    }
  }
  const Built difficult = draw(L"BCD---");
  // The zigzag comes after the easy ford and its labels (attribute texts here, no geometries).
  ASSERT_EQ(2, difficult.set.GeometryCount());
  const IGeometryPtr zigzag = difficult.set.Geometry(difficult.set.GeometryCount() - 1);
  const Part vertices = VerticesOf(zigzag);
  // Fifteen equal steps of 8/13 lead down from y = 8/13, so the zigzag passes either bank line by
  // one step. Its x swings 0.8 to each side of 5.
  ASSERT_EQ(16u, vertices.size());
  EXPECT_NEAR(4.2, vertices[0].x, 1e-9);
  EXPECT_NEAR(8.0 / 13, vertices[0].y, 1e-9);
  EXPECT_NEAR(5.8, vertices[1].x, 1e-9);
  EXPECT_NEAR(0, vertices[1].y, 1e-9);
  EXPECT_NEAR(-8 - 8.0 / 13, vertices[15].y, 1e-9);
  // The bank lines are dashed but the zigzag is solid, so the two need different symbols.
  EXPECT_FALSE(Dashed(difficult.set, difficult.set.GeometryCount() - 1));
}

TEST_F(MSAreasTest, ByPixels) {
  const COLORREF red = RGB(255, 128, 128);
  const IGeometryPtr square = IGeometryPtr(Polygon({{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}));
  const Built uxo = Build(areas, Element(L"GHMPOU---------", square, {L"N"}), 4, 4, false, true);
  Picture(uxo, -50, -50, 50, 50, "ms-area-uxo");
  EXPECT_TRUE(Near(-40, 20, red));
  // Above the gap at the middle of the right edge, which at size 4 is 5.6 wide and ends near y =
  // 2.8.
  EXPECT_TRUE(Near(40, 30, red));
  const Built black = Build(areas, Element(L"GHMPOU---------", square, {L"N"}), 4, 4, false, false);
  Picture(black, -50, -50, 50, 50, "ms-area-uxo-green");
  EXPECT_TRUE(Near(-40, 20, RGB(0, 255, 0))) << "green instead of black";
  EXPECT_FALSE(Near(-40, 20, RGB(0, 0, 0)));
  // The switch is off again after the drawing: the strong point's black stays black.
  const Built blackStrong = Build(areas, Element(L"GHMPSP---------", square, {L"N"}), 4, 4, false, false);
  // The same renderer has just drawn the green area. Placed before that drawing, this check would
  // no longer show that the colour switch is reset.
  Picture(blackStrong, -50, -50, 50, 50, "ms-area-strong-point-black");
  EXPECT_TRUE(Near(-40, 0, RGB(0, 0, 0)));
  const Built strong = Build(areas, Element(L"GHMPSP---------", square, {L"N"}), 4, 4, false, true);
  Picture(strong, -50, -50, 50, 50, "ms-area-strong-point");
  EXPECT_TRUE(Near(-40, 0, red));
}

}  // namespace
}  // namespace c2generaltest
