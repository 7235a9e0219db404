// The point obstacles: the family (identity, catalogue, acceptance and refusal with their status, samples, the
// all-graphics renderer through the green variant), the mines' bodies, kind lines, arrow and labels by
// hand-computed geometry, the static minefield with "ENY", and green drawing.
#include <algorithm>
#include <cmath>

#include "host/display/SymbolInterfaces.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Both sizes are 1, so the expected coordinates read directly as multiples of the symbol or text
// size. Only the picture at the end of the last test uses others, 12 and 4.
constexpr double kS = 1, kT = 1;
// The order counts: the catalogue tests compare this list whole with what the black and the green
// renderer report. Each code has six characters, the length IdFor needs to reach a full
// identifier.
const std::vector<std::wstring> kCodes = {L"OMU---", L"OMT---", L"OMD---", L"OME---", L"OMP---", L"OMW---", L"OFS---"};
const COLORREF kBlack = RGB(0, 0, 0), kGreen = RGB(0, 255, 0);

// Holds the black renderer for every test and builds the elements they draw. IdFor makes the
// identifier, At puts it on a point at the origin with its texts, and Draw runs the renderer over
// it, so the geometry in a Built is relative to the point itself.
class PointObsTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    // The host's install directory, where the style files lie.
    testsupport::UseSharedRegistry({"hostcarto.so"});
    obstacles = Renderer(CLSID_PointObs2525B);
  }
  // Four leading characters, the six of the code and five dashes make the 15 an identifier must
  // have; the acceptance test shows 14 being refused. The defaults give, for OMT---,
  // GFMPOMT--------.
  static std::wstring IdFor(const std::wstring& code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"M" + status + code + L"-----";
  }
  // DTG1 and Direction travel as properties, not among the element's four texts. Direction is set
  // only when one is given, so nullptr tests an element that lacks the property altogether, which
  // is not the same as an empty value.
  ITacticalElementPtr At(const std::wstring& id, const wchar_t* direction = nullptr) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Point(0, 0)), {L"NAME", L"", L"DTG", L"LOC"});
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"DTG1"), CComVariant(L"DTG1"));
    if (direction) properties->SetProperty(CComBSTR(L"Direction"), CComVariant(direction));
    return element;
  }
  Built Draw(const std::wstring& id, const wchar_t* direction = nullptr) {
    return Build(obstacles, At(id, direction), kS, kT, true);
  }
  ICacheRendererPtr obstacles;
};

TEST_F(PointObsTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(obstacles));
  ExpectIdentity(obstacles, L"Point Obstacle Graphics (2525B)", L"Obstacles defined as point features, drawn in black.",
                 L"vexoMarvenn.PointObs2525B", CLSID_PointObs2525B, IID_IPointObs2525B);
  CComBSTR notes;
  DefinitionOf(obstacles, L"OFS---")->get_ConstructionNotes(&notes);
  EXPECT_STREQ(L"Point feature.  Depicted with a rectangle filled by the appropriate mine symbol", notes);
}

// The second case shows that lower case is accepted. The refusals then vary one thing at a time:
// the third character, the code, the first character, a length of 14 instead of 15, and last a
// good identifier on a polyline. A wrong length has its own status, apart from that of a wrong
// identifier.
TEST_F(PointObsTest, AcceptsTheMinesAndRefusesOthers) {
  struct Case {
    const wchar_t* id;
    bool point;
    bool accepted;
    quolRendererStatusEnum status;
  };
  const Case cases[] = {
      {L"GFMPOMU--------", true, true, quolRendererStatusOK},
      {L"ghmaofs--------", true, true, quolRendererStatusOK},
      {L"GFGPOMU--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPOMC--------", true, false, quolRendererStatusSymbolID},
      {L"WFMPOMT--------", true, false, quolRendererStatusSymbolID},
      {L"GFMPOMT-------", true, false, quolRendererStatusSymbolIDField},
      {L"GFMPOMT--------", false, false, quolRendererStatusWrongGeometry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id, c.id + wcslen(c.id)));
    ExpectAcceptance(obstacles, c.id, c.point ? IGeometryPtr(Point(1, 2)) : IGeometryPtr(Polyline({{0, 0}, {1, 1}})),
                     c.accepted, c.status);
  }
}

TEST_F(PointObsTest, SamplesDrawAndReachTheAllGraphicsRendererGreen) {
  ExpectSamplesDraw(obstacles, kCodes, {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral});
  // The coordinates asked for, 3 and 4, must come back as the sample point's own.
  const auto [id, shape] = SampleOf(obstacles, L"OFS---", 3, 4);
  EXPECT_EQ(L"GFMPOFS----D--X", id);
  EXPECT_NEAR(3, CoordsOf(IPointPtr(shape)).x, 1e-12);
  EXPECT_NEAR(4, CoordsOf(IPointPtr(shape)).y, 1e-12);
  // The all-graphics renderer must list each code and also hand its drawing to the green class.
  // Naming the black class here would fail, although both draw the same codes.
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), IGeometryPtr(Point(0, 0))), CLSID_PointObs2525BG);
  }
}

// Geometry 0 is the mine's body and the lines follow it in order, so a kind without lines gives
// exactly one geometry. OME--- and OFS--- have tests of their own, because their parts depend on
// the direction and the affiliation.
TEST_F(PointObsTest, MinesByKind) {
  struct Case {
    const wchar_t* code;
    vexoSimpleFillStyle body;
    std::vector<Part> lines;
  };
  // Vertices are in sizes about the mine's centre, y upwards. The OMD--- line runs 1.5 down from
  // the centre and hooks back up to the right; the OMP--- line is a V standing on the centre; the
  // OMW--- line starts and ends one size to either side and dips to -1 twice.
  const Case cases[] = {
      {L"OMU---", vexoSFSHollow, {}},
      {L"OMT---", vexoSFSSolid, {}},
      {L"OMD---", vexoSFSSolid, {{{0, 0}, {0, -1.5}, {0.5, -1.25}}}},
      {L"OMP---", vexoSFSSolid, {{{-0.75, 0.75}, {0, 0}, {0.75, 0.75}}}},
      {L"OMW---", vexoSFSSolid, {{{-1, 0}, {-0.5, -1}, {0, 0}, {0.5, -1}, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code, c.code + 6));
    const Built mine = Draw(IdFor(c.code));
    ASSERT_EQ(S_OK, mine.result);
    // Stops the test here on a wrong count, since the loop below indexes the geometries by the
    // number of lines.
    ASSERT_EQ(static_cast<LONG>(1 + c.lines.size()), mine.set.GeometryCount());
    ExpectBox({-0.5, -0.5, 0.5, 0.5}, EnvelopeOf(mine.set.Geometry(0)), 1e-6);
    EXPECT_EQ(c.body, FillStyleOf(mine.set.Symbol(0)));
    for (size_t i = 0; i < c.lines.size(); ++i) ExpectParts({c.lines[i]}, mine.set.Geometry(static_cast<LONG>(i + 1)));
    // The name and location to the right, the date-time groups to the left, from one size up.
    const PlacedText name = TextOf(mine.texts, L"NAME"), dtg = TextOf(mine.texts, L"DTG");
    EXPECT_NEAR(1, name.x, 1e-9);
    EXPECT_NEAR(1, name.y, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, name.justify);
    // The second row lies 1.1 text heights under the first: 1 - 1.1 = -0.1. DTG1 on the left
    // shares that row.
    EXPECT_NEAR(-0.1, TextOf(mine.texts, L"LOC").y, 1e-9);
    EXPECT_NEAR(-1.2, dtg.x, 1e-9);
    EXPECT_EQ(quolTextJustifyRight, dtg.justify);
    EXPECT_NEAR(-0.1, TextOf(mine.texts, L"DTG1").y, 1e-9);
  }
}

TEST_F(PointObsTest, DirectionalMinePointsByAzimuth) {
  struct Case {
    const wchar_t* direction;
    double degrees;
  };
  // An azimuth runs clockwise from north and the expected angle anticlockwise from east, so the
  // angle is 90 minus the direction: 180 gives -90. No direction counts as 0, north. Half degrees
  // go up to the next whole one: 90.5 acts as 91 and gives -1, written 359, while 89.5 acts as 90
  // and gives 0. Whole turns, as in 720, drop out in the cosine and sine.
  const Case cases[] = {{nullptr, 90},  {L"0", 90},    {L"90", 0},    {L"180", -90},
                        {L"-90", 180},  {L"720", -270}, {L"90.5", 359}, {L"89.5", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction ? std::string(c.direction, c.direction + wcslen(c.direction)) : "none");
    const Built mine = Draw(IdFor(L"OME---"), c.direction);
    ASSERT_EQ(S_OK, mine.result);
    // The body, the shaft and the head, in that order; the indexes 1 and 2 below rely on it.
    ASSERT_GE(mine.set.GeometryCount(), 3);
    const double a = c.degrees * M_PI / 180;
    ExpectParts({{{0, 0}, {1.75 * std::cos(a), 1.75 * std::sin(a)}}}, mine.set.Geometry(1));
    // The head's tip is the shaft's end.
    const Part head = VerticesOf(mine.set.Geometry(2));
    ASSERT_EQ(3u, head.size());
    EXPECT_NEAR(1.75 * std::cos(a), head[1].x, 1e-6);
    EXPECT_NEAR(1.75 * std::sin(a), head[1].y, 1e-6);
    // The name stands at 2 here instead of the 1 of the other mines, which clears the arrow's
    // reach of 1.75.
    EXPECT_NEAR(2, TextOf(mine.texts, L"NAME").x, 1e-9);
    EXPECT_FALSE(mine.inPart);
  }
  // A direction that is no number as numbers are read leaves out the arrow, told (it pointed north).
  for (const wchar_t* direction : {L"abc", L"45 deg", L"0x2D"}) {
    const Built mine = Draw(IdFor(L"OME---"), direction);
    ASSERT_EQ(S_OK, mine.result);
    EXPECT_EQ(1, mine.set.GeometryCount());
    EXPECT_TRUE(mine.inPart);
    EXPECT_EQ(L"The direction (Direction) is not a number; the mine's arrow is left out.", mine.reason);
  }
}

TEST_F(PointObsTest, StaticMinefieldWithEnemy) {
  const Built field = Draw(IdFor(L"OFS---"));
  ASSERT_EQ(S_OK, field.result);
  // The field is 8 sizes wide and 4 high, centred on the point.
  ExpectBox({-4, -2, 4, 2}, EnvelopeOf(field.set.Geometry(0)), 1e-6);
  // Status A instead of P is what turns the outline dashed.
  EXPECT_TRUE(Dashed(Draw(IdFor(L"OFS---", L'A')).set, 0));
  EXPECT_EQ(0u, CountOf(field.texts, L"DTG1"));
  EXPECT_EQ(0u, CountOf(field.texts, L"ENY"));
  // Hostile (H) gets the text twice; friend (F) and S get none.
  EXPECT_EQ(2u, CountOf(Draw(IdFor(L"OFS---", L'P', L'H')).texts, L"ENY"));
  EXPECT_EQ(0u, CountOf(Draw(IdFor(L"OFS---", L'P', L'S')).texts, L"ENY"));
}

TEST_F(PointObsTest, GreenVariantDrawsInGreen) {
  ICacheRendererPtr green = Renderer(CLSID_PointObs2525BG);
  ExpectIdentity(green, L"Point Obstacles (2525B Green)", L"Obstacles defined as point features, drawn in green.",
                 L"vexoMarvenn.PointObs2525BG", CLSID_PointObs2525BG, IID_IPointObs2525BG);
  EXPECT_EQ(kCodes, CatalogueCodes(green));
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // A solid fill's own colour, or the line's or outline's.
    const auto colourOf = [](const ShapeSet& set, LONG i) {
      ISimpleFillSymbolPtr fill(set.Symbol(i));
      vexoSimpleFillStyle style = vexoSFSHollow;
      if (fill) fill->get_Style(&style);
      return style == vexoSFSSolid ? static_cast<COLORREF>(ColorOf(fill)) : ColourAt(set, i);
    };
    const Built built = Build(green, At(IdFor(code)), kS, kT);
    for (LONG i = 0; i < built.set.GeometryCount(); ++i) {
      // The minefield's geometry 0 is left out of the green check, and the black check below reads
      // its geometry 1 for the same reason: the colour is asserted on what is drawn inside the
      // field.
      if (code != L"OFS---" || i > 0) {
        EXPECT_EQ(kGreen, colourOf(built.set, i)) << i;
      }
    }
    EXPECT_EQ(kBlack, colourOf(Build(obstacles, At(IdFor(code)), kS, kT).set, code == L"OFS---" ? 1 : 0));
  }
  // Affiliation colours stay as they are.
  EXPECT_EQ(RGB(255, 128, 128),
            static_cast<COLORREF>(
                ColorOf(Build(green, At(IdFor(L"OMT---", L'P', L'H')), kS, kT, false, true).set.Symbol(0))));
  // At size 12 the OMW--- line dips to y = -12 at x = -6 and x = 6, inside the second box checked.
  // The last check looks over the whole middle for black left behind.
  const Built mine = Build(green, Element(L"GFMPOMW--------", IGeometryPtr(Point(0, 0))), 12, 4, false);
  Picture(mine, -50, -50, 50, 50, "point-obstacle-green-wide-mine");
  EXPECT_TRUE(Near(0, 0, kGreen));
  EXPECT_TRUE(AnyNear({-12, -12, 12, -4}, kGreen));
  EXPECT_FALSE(AnyNear({-20, -20, 20, 20}, kBlack, 30));
}

}  // namespace
}  // namespace c2generaltest
