// The area obstacles: the family (identity, catalogue, acceptance and refusal with their status, samples, the
// all-graphics renderer through the green variant), the jagged outlines and their labels, the mined and decoy
// areas with the style file's outlines, the dynamic minefield's fill, labels and "ENY", and green drawing.
#include <algorithm>
#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kS = 1, kT = 1;
// Compared as a whole with the catalogues of both the black and the green renderer, so the order
// counts as well as the content.
const std::vector<std::wstring> kCodes = {L"OGB---", L"OGZ---", L"OGF---", L"OGR---",
                                          L"OFA---", L"PM----", L"PY----", L"OFD---"};
const COLORREF kBlack = RGB(0, 0, 0), kGreen = RGB(0, 255, 0);

// Fixture holding the black renderer; the green one is created only in the test that compares the
// two. The helpers give most tests the same square and the same label texts, so expected positions
// can be worked out from the corners (0, 0) and (10, 10).
class AreaObsTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    // The host's install directory, where the style files lie.
    testsupport::UseSharedRegistry({"hostcarto.so"});
    obstacles = Renderer(CLSID_AreaObs2525B);
  }
  // The category has to agree with the code, or the renderer refuses the identifier: the two decoy
  // codes go under G, the others under M. "PM----" with the defaults becomes "GFGPPM---------", 15
  // characters.
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    const wchar_t category = code == L"PM----" || code == L"PY----" ? L'G' : L'M';
    return std::wstring(L"G") + affiliation + category + status + code + L"-----";
  }
  // A clockwise square from (0, 0) to (10, 10), its label point in its middle.
  IGeometryPtr Square() { return IGeometryPtr(Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}})); }
  // Each text spells out a field name, so a test can tell from a drawn label which field it came
  // from. DTG1 and Info are not among the four texts given to Element and are set on the property
  // set afterwards.
  ITacticalElementPtr Labelled(const std::wstring& id, IGeometry* shape) {
    ITacticalElementPtr element = Element(id, shape, {L"NAME", L"NAME1", L"DTG", L"LOC"});
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(L"DTG1"));
    properties->SetProperty(CComBSTR(L"Info"), CComVariant(L"INFO"));
    return element;
  }
  // Labels are collected as texts with positions, which the tests look up by content. `colours`
  // asks for the affiliation's colour; without it the outlines are expected in black.
  Built Draw(const std::wstring& id, bool colours = false) {
    return Build(obstacles, Labelled(id, Square()), kS, kT, true, colours);
  }
  ICacheRendererPtr obstacles;
};

TEST_F(AreaObsTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(obstacles));
  ExpectIdentity(obstacles, L"Area Obstacles (2525B)", L"Obstacles defined as polygon features, drawn in black.",
                 L"vexoMarvenn.AreaObs2525B", CLSID_AreaObs2525B, IID_IAreaObs2525B);
  CComBSTR notes, hierarchy;
  DefinitionOf(obstacles, L"OFD---")->get_ConstructionNotes(&notes);
  DefinitionOf(obstacles, L"PM----")->get_Hierarchy(&hierarchy);
  EXPECT_STREQ(L"Simple polygon, filled according to mine type.", notes);
  EXPECT_STREQ(L"Command & Control and General Maneuver/Deception/Decoy Mined Area", hierarchy);
}

TEST_F(AreaObsTest, AcceptsByCategoryAndCode) {
  struct Case {
    const wchar_t* id;
    bool polygon;
    bool accepted;
    quolRendererStatusEnum status;
  };
  // The accepted rows cover lower case, both categories and another affiliation and status. The
  // refused ones then change one thing at a time: a category that does not fit the code, another
  // scheme, codes outside the family, an identifier of 14 characters, which has a status of its
  // own, and last a valid identifier on a line.
  const Case cases[] = {
      {L"GFMPOGZ--------", true, true, quolRendererStatusOK},
      {L"gfmpogz--------", true, true, quolRendererStatusOK},
      {L"GFGPPM---------", true, true, quolRendererStatusOK},
      {L"GHMAOFD--------", true, true, quolRendererStatusOK},
      {L"GFGPOGZ--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPPM---------", true, false, quolRendererStatusSymbolID},
      {L"WFMPOGZ--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPOGY--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPOWU--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPOGZ-------", true, false, quolRendererStatusSymbolIDField},
      {L"GFMPOGZ--------", false, false, quolRendererStatusWrongGeometry},
  };
  for (const Case& c : cases) {
    // Copying wide characters one by one into a narrow string loses nothing here, because the
    // identifiers are plain ASCII.
    SCOPED_TRACE(std::string(c.id, c.id + wcslen(c.id)));
    ExpectAcceptance(obstacles, c.id, c.polygon ? Square() : IGeometryPtr(Polyline({{0, 0}, {1, 1}})), c.accepted,
                     c.status);
  }
  // No vertex rule: a triangle is an area too.
  EXPECT_TRUE(Accepts(obstacles, Element(IdFor(L"OGR---"), IGeometryPtr(Polygon({{0, 0}, {5, 8}, {10, 0}})))));
  ExpectIdentifierThatIsNoTextRefused(obstacles, L"GFMPOGZ--------", Square());
}

TEST_F(AreaObsTest, SamplesDrawAndReachTheAllGraphicsRendererGreen) {
  ExpectSamplesDraw(obstacles, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  // The sample's identifier carries D in the twelfth place and X in the last, where IdFor leaves
  // dashes, so it is compared as a literal.
  const auto [zoneId, zone] = SampleOf(obstacles, L"OGZ---");
  EXPECT_EQ(L"GFMPOGZ----D--X", zoneId);
  ExpectParts({{{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}}}, zone);
  EXPECT_EQ(L"GFGPPM-----D--X", SampleOf(obstacles, L"PM----").first);
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The codes are searched for in this catalogue, not compared with it as a whole, so it may hold
  // other families in any order.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), Square()), CLSID_AreaObs2525BG);
  }
}

TEST_F(AreaObsTest, JaggedOutlinesToothTheirSideAndStackTheirLabels) {
  struct Case {
    const wchar_t* code;
    double reach;  // of the teeth beyond the square
    vexoSimpleFillStyle fill;
    bool secondName;
  };
  // A reach of 0.45 puts the outline's box at -0.45 to 10.45 in both directions, while 0 keeps it
  // exactly on the square. Only the first code shows NAME1, which pushes the labels below it down
  // one row.
  const Case cases[] = {{L"OGB---", 0.45, vexoSFSHollow, true},
                        {L"OGZ---", 0.45, vexoSFSHollow, false},
                        {L"OGF---", 0, vexoSFSHollow, false},
                        {L"OGR---", 0, vexoSFSBackwardDiagonal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code, c.code + 6));
    const Built area = Draw(IdFor(c.code));
    // ASSERT leaves the whole test, not just this round of the loop, so geometry 0 is never read
    // from a failed build.
    ASSERT_EQ(S_OK, area.result);
    ExpectBox({-c.reach, -c.reach, 10 + c.reach, 10 + c.reach}, EnvelopeOf(area.set.Geometry(0)), 1e-6);
    EXPECT_EQ(c.fill, FillStyleOf(area.set.Symbol(0)));
    EXPECT_FALSE(Dashed(area.set, 0));
    EXPECT_TRUE(Dashed(Draw(IdFor(c.code, L'A')).set, 0));
    EXPECT_EQ(c.secondName ? 1u : 0u, CountOf(area.texts, L"NAME1"));
    // OGF--- has "FREE" in the middle at 5, so its stack starts one unit lower. Rows are 1.1
    // apart: DTG lies at 5 - 2.2 = 2.8 for OGB---, at 3.9 for OGZ--- and OGR---, and at 4 - 1.1 =
    // 2.9 for OGF---.
    const double top = std::wstring(c.code) == L"OGF---" ? 4 : 5;
    EXPECT_NEAR(top, TextOf(area.texts, L"NAME").y, 1e-9);
    EXPECT_NEAR(5, TextOf(area.texts, L"NAME").x, 1e-9);
    EXPECT_NEAR(top - 1.1 * (c.secondName ? 2 : 1), TextOf(area.texts, L"DTG").y, 1e-9);
    EXPECT_EQ(1u, CountOf(area.texts, L"LOC"));
  }
  const PlacedText free = TextOf(Draw(IdFor(L"OGF---")).texts, L"FREE");
  EXPECT_NEAR(5, free.y, 1e-9);
  EXPECT_NEAR(1.5, free.height, 1e-9);
  // The hatching takes the affiliation's colour.
  EXPECT_EQ(RGB(255, 128, 128), static_cast<COLORREF>(ColorOf(Draw(IdFor(L"OGR---", L'P', L'H'), true).set.Symbol(0))));
  const Built restricted =
      Build(obstacles, Element(L"GFMPOGR--------", IGeometryPtr(Polygon({{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}))),
            4, 4, false);
  Picture(restricted, -50, -50, 50, 50, "area-obstacle-restricted");
  // The hatching crosses a row through the middle.
  int dark = 0;
  // The row runs from -30 to 30, ten units inside the edges at -40 and 40, so the outline cannot
  // be counted as hatching. At least five of the 241 samples must be dark.
  for (double x = -30; x <= 30; x += 0.25) dark += Near(x, 0, kBlack, 120) ? 1 : 0;
  EXPECT_GT(dark, 4);
}

TEST_F(AreaObsTest, MinedAndDecoyAreasTakeTheStyleFilesOutlines) {
  // Off-centre and wider than high, so that a label placed at the origin or with x and y swapped
  // would show: the middle is ((-40 + 60) / 2, (-5 + 45) / 2) = (10, 20).
  const IGeometryPtr wide = IGeometryPtr(Polygon({{-40, -5}, {-40, 45}, {60, 45}, {60, -5}}));
  const auto outlineOf = [](const Built& built) { return ILineSymbolPtr(OutlineOf(built.set.Symbol(0))); };
  const Built mined = Build(obstacles, Labelled(IdFor(L"OFA---", L'A'), wide), kS, kT, true);
  ASSERT_EQ(S_OK, mined.result);
  ASSERT_EQ(1, mined.set.GeometryCount());
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(mined.set.Symbol(0)));
  // The outline is a line symbol built of layers. It stays undashed even for status A, unlike the
  // jagged outlines and the dynamic minefield.
  EXPECT_TRUE(IMultiLayerLineSymbolPtr(outlineOf(mined)) != nullptr);
  EXPECT_FALSE(Dashed(mined.set, 0));
  EXPECT_NEAR(10, TextOf(mined.texts, L"NAME").x, 1e-9);
  EXPECT_NEAR(20, TextOf(mined.texts, L"NAME").y, 1e-9);
  EXPECT_EQ(1u, CountOf(mined.texts, L"DTG1"));
  for (const wchar_t* code : {L"PM----", L"PY----"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built decoy = Build(obstacles, Labelled(IdFor(code), wide), kS, kT, true);
    // A decoy has a second geometry, an open chevron about the middle (10, 20): its feet lie 20 to
    // either side and 10 below, its tip 10 above. The count is asserted first because geometry 1
    // is read next.
    ASSERT_EQ(2, decoy.set.GeometryCount());
    ExpectParts({{{-10, 10}, {10, 30}, {30, 10}}}, decoy.set.Geometry(1));
    EXPECT_EQ(2, WidthOf(decoy.set.Symbol(1)));
  }
  // The fenced decoy's outline is another item.
  const ILineSymbolPtr decoyLine = outlineOf(Build(obstacles, Labelled(IdFor(L"PM----"), wide), kS, kT, true));
  const ILineSymbolPtr fencedLine = outlineOf(Build(obstacles, Labelled(IdFor(L"PY----"), wide), kS, kT, true));
  // Layer counts stand in for comparing the two symbols: different counts prove that the outlines
  // are different items.
  LONG decoyLayers = 0, fencedLayers = 0;
  IMultiLayerLineSymbolPtr(decoyLine)->get_LayerCount(&decoyLayers);
  IMultiLayerLineSymbolPtr(fencedLine)->get_LayerCount(&fencedLayers);
  EXPECT_NE(decoyLayers, fencedLayers);
  // Recoloured to the affiliation, whatever the style file's colour.
  EXPECT_EQ(RGB(128, 224, 255), ColourAt(Draw(IdFor(L"OFA---"), true).set, 0));
  EXPECT_EQ(kBlack, ColourAt(Draw(IdFor(L"OFA---")).set, 0));
}

TEST_F(AreaObsTest, DynamicMinefieldFillsLabelsAndEnemy) {
  const Built field = Draw(IdFor(L"OFD---"));
  ASSERT_EQ(S_OK, field.result);
  EXPECT_TRUE(IMultiLayerFillSymbolPtr(field.set.Symbol(0)) != nullptr);
  EXPECT_FALSE(Dashed(field.set, 0));
  EXPECT_TRUE(Dashed(Draw(IdFor(L"OFD---", L'A')).set, 0));
  // These two labels lie outside the square, centred on x = 5: INFO 0.2 above the top edge at 10,
  // DTG 1.1 below the bottom edge at 0. NAME stays in the middle, with LOC one row under it at 5 -
  // 1.1 = 3.9.
  const PlacedText info = TextOf(field.texts, L"INFO"), dtg = TextOf(field.texts, L"DTG");
  EXPECT_NEAR(5, info.x, 1e-9);
  EXPECT_NEAR(10.2, info.y, 1e-9);
  EXPECT_NEAR(5, dtg.x, 1e-9);
  EXPECT_NEAR(-1.1, dtg.y, 1e-9);
  EXPECT_NEAR(5, TextOf(field.texts, L"NAME").y, 1e-9);
  EXPECT_NEAR(3.9, TextOf(field.texts, L"LOC").y, 1e-9);
  // DTG1 is set on the element, yet this graphic does not show it, whereas the mined area does.
  EXPECT_EQ(0u, CountOf(field.texts, L"DTG1"));
  EXPECT_EQ(0u, CountOf(field.texts, L"ENY"));
  // "ENY" appears twice for affiliation H, but not for F or J.
  EXPECT_EQ(2u, CountOf(Draw(IdFor(L"OFD---", L'P', L'H')).texts, L"ENY"));
  EXPECT_EQ(0u, CountOf(Draw(IdFor(L"OFD---", L'P', L'J')).texts, L"ENY"));
  const Built mines =
      Build(obstacles, Element(L"GFMPOFD--------", IGeometryPtr(Polygon({{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}))),
            4, 4, false);
  Picture(mines, -50, -50, 50, 50, "area-obstacle-dynamic-minefield");
  // The searched box ends ten units short of the edges, so black found there comes from the fill
  // and not from the outline.
  EXPECT_TRUE(AnyNear({-30, -30, 30, 30}, kBlack));
}

TEST_F(AreaObsTest, GreenVariantDrawsInGreen) {
  ICacheRendererPtr green = Renderer(CLSID_AreaObs2525BG);
  ExpectIdentity(green, L"Area Obstacles (2525B Green)", L"Obstacles defined as polygon features, drawn in green.",
                 L"vexoMarvenn.AreaObs2525BG", CLSID_AreaObs2525BG, IID_IAreaObs2525BG);
  EXPECT_EQ(kCodes, CatalogueCodes(green));
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The same code and square go through both renderers without affiliation colours, so the
    // difference in colour comes from the renderer alone.
    EXPECT_EQ(kGreen, ColourAt(Build(green, Element(IdFor(code), Square()), kS, kT).set, 0));
    EXPECT_EQ(kBlack, ColourAt(Build(obstacles, Element(IdFor(code), Square()), kS, kT).set, 0));
  }
  const Built zone =
      Build(green, Element(L"GFMPOGZ--------", IGeometryPtr(Polygon({{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}))), 4,
            4, false);
  Picture(zone, -50, -50, 50, 50, "area-obstacle-green-zone");
  // The first box is a strip around the left edge at x = -40, where green has to appear. The
  // second spans the whole area with its outline, so a single part left in black would fail the
  // test.
  EXPECT_TRUE(AnyNear({-45, -45, -35, 45}, kGreen));
  EXPECT_FALSE(AnyNear({-45, -45, 45, 45}, kBlack, 30));
}

}  // namespace
}  // namespace c2generaltest
