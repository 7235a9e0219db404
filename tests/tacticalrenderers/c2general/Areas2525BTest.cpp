// The general areas: labels at the label point by layout, the zones' prefixes, "ENY" where hostile areas
// carry it, dashes by status; the battle positions' outline with the echelon gap in its closing segment, the
// prepared position's prefix, rings kept apart; the sample rectangle; and the figures by pixels.
#include <cmath>
#include <string>
#include <vector>

#include "host/geometry/GeometryOperators.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kAreaS = 10;
constexpr double kAreaT = 2;

struct LayoutCase {
  const wchar_t* code;
  const wchar_t* label;
  double beside;  // the name this many sizes right of the label point; 0: below it
  bool hostileMarking;
};

const LayoutCase kLayouts[] = {
    {L"SAO---", L"AO", 1.0, false}, {L"GAA---", L"AA", 0, true},   {L"GAE---", L"EA", 0, true},
    {L"DAE---", L"EA", 1.0, true},  {L"GAD---", L"DZ", 0, true},   {L"GAP---", L"PZ", 0, true},
    {L"GAL---", L"LZ", 0, true},    {L"GAX---", L"EZ", 0, true},   {L"OAO---", L"OBJ", 1.25, false},
};

constexpr double kAreaHalfTurn = 3.141592653589793;

class Areas2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    areas = Renderer(CLSID_Areas2525B);
  }
  // The square of side 20 about (0, 0), its label point.
  Built Area(const std::wstring& id, const Texts& texts = {}, bool labelled = true) {
    return Build(areas, Element(id, IGeometryPtr(Polygon({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}})), texts), kAreaS,
                 kAreaT, labelled);
  }
  // The square of side 100 from (0, 0): its closing segment runs from (100, 0) west to (0, 0).
  Built Position(const std::wstring& id, double size = kAreaS, const Texts& texts = {}, bool labelled = true) {
    return Build(areas, Element(id, IGeometryPtr(Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}})), texts), size, kAreaT,
                 labelled);
  }
  ICacheRendererPtr areas;
};

TEST_F(Areas2525BTest, LabelsAtTheLabelPointByLayout) {
  for (const LayoutCase& layout : kLayouts) {
    SCOPED_TRACE(std::string(layout.code, layout.code + 6));
    const Built area = Area(std::wstring(L"GFGP") + layout.code + L"----X", {L"NAME", L"", L"DTG1", L"LOC"});
    ASSERT_EQ(1, area.set.GeometryCount());  // the outline; texts are attribute texts here
    EXPECT_EQ(vexoSFSHollow, FillStyleOf(area.set.Symbol(0)));
    const PlacedText label = TextOf(area.texts, layout.label);
    EXPECT_NEAR(0, label.x, 1e-9);
    EXPECT_NEAR(0, label.y, 1e-9);
    EXPECT_NEAR(kAreaS, label.height, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, label.justify);
    const PlacedText name = TextOf(area.texts, L"NAME"), dtg = TextOf(area.texts, L"DTG1"),
                     location = TextOf(area.texts, L"LOC");
    EXPECT_NEAR(kAreaT, name.height, 1e-9);
    if (layout.beside > 0) {
      EXPECT_NEAR(layout.beside * kAreaS, name.x, 1e-9);
      EXPECT_NEAR(0, name.y, 1e-9);
      EXPECT_EQ(quolTextJustifyLeft, name.justify);
      EXPECT_NEAR(-kAreaT, dtg.y, 1e-9);
      EXPECT_NEAR(-kAreaT - 1.1 * kAreaT, location.y, 1e-9);
    } else {
      EXPECT_NEAR(0, name.x, 1e-9);
      EXPECT_NEAR(-kAreaT, name.y, 1e-9);
      EXPECT_EQ(quolTextJustifyCenter, name.justify);
      EXPECT_NEAR(-kAreaT - 1.1 * kAreaT, dtg.y, 1e-9);
      EXPECT_NEAR(-kAreaT - 2.2 * kAreaT, location.y, 1e-9);
    }
    EXPECT_EQ(quolTextJustifyCenter, dtg.justify);
    EXPECT_NEAR(0, dtg.x, 1e-9);
    EXPECT_EQ(0u, CountOf(area.texts, L"ENY"));
    // Hostile: "ENY" twice along the outline where the layout marks it.
    const Built hostile = Area(std::wstring(L"GHGP") + layout.code + L"----X");
    EXPECT_EQ(layout.hostileMarking ? 2u : 0u, CountOf(hostile.texts, L"ENY"));
  }
}

TEST_F(Areas2525BTest, EmptyTextsLeaveTheLabelAloneAndStatusDashes) {
  const Built area = Area(L"GFGPSAO-------X");
  ASSERT_EQ(1u, area.texts.size());
  EXPECT_EQ(L"AO", area.texts[0].text);
  EXPECT_FALSE(Dashed(area.set, 0));
  EXPECT_TRUE(Dashed(Area(L"GFGASAO-------X").set, 0));
  // A zone with a name alone: the prefix, then the name a text size below.
  const Built zone = Area(L"GFGPGAD-------X", {L"ALPHA"});
  ASSERT_EQ(2u, zone.texts.size());
  EXPECT_NEAR(-kAreaT, TextOf(zone.texts, L"ALPHA").y, 1e-9);
  // A feature's stored lower-case hostile letter is not hostile (elements keep their identifiers upper case).
  const IGeometryPtr square(Polygon({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}));
  EXPECT_EQ(0u, CountOf(Build(areas, Feature(L"GhGPGAE-------X", square), kAreaS, kAreaT, true).texts, L"ENY"));
  EXPECT_EQ(2u, CountOf(Build(areas, Feature(L"GHGPGAE-------X", square), kAreaS, kAreaT, true).texts, L"ENY"));
}

TEST_F(Areas2525BTest, BattlePositionCutsItsClosingSegmentForTheEchelon) {
  // A battalion ("II"): a gap of 0.8 x 2 x S = 16 about the middle of the closing segment.
  const Built battalion = Position(L"GFGPDAB----F--X");
  ASSERT_GT(battalion.set.GeometryCount(), 1);
  ExpectParts({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 0}, {58, 0}}, {{42, 0}, {0, 0}}},
              battalion.set.Geometry(0));
  EXPECT_FALSE(Dashed(battalion.set, 0));
  // The marker: glyphs at the middle, 0.4 S to the right of the westward segment (inside the area), turned
  // with it (so upside down).
  EXPECT_GT(GlyphCount(battalion.set, 1), 0);
  ExpectBox(TextBox(L"II", 50, 0.4 * kAreaS, kAreaS, kAreaHalfTurn), BoxOf(battalion.set, 1));
  // A company ("I"): at 0.55 of the segment.
  ExpectBox(TextBox(L"I", 45, 0.4 * kAreaS, kAreaS, kAreaHalfTurn), BoxOf(Position(L"GFGPDAB----E--X").set, 1));
  // No echelon: split at the middle into touching pieces, nothing written.
  const Built none = Position(L"GFGPDAB-------X");
  ASSERT_EQ(1, none.set.GeometryCount());
  ExpectParts({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 0}, {50, 0}}, {{50, 0}, {0, 0}}},
              none.set.Geometry(0));
  // A segment no longer than the marker: drawn whole, no marker; the labels still written.
  const Built tight = Position(L"GHGPDAB----F--X", 50, {L"HILL"});
  ASSERT_EQ(1, tight.set.GeometryCount());
  ExpectParts({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 0}, {0, 0}}}, tight.set.Geometry(0));
  EXPECT_EQ(1u, CountOf(tight.texts, L"HILL"));
  EXPECT_EQ(2u, CountOf(tight.texts, L"ENY"));
}

// A hostile battle position keeps its echelon legible. On outlines of 4, 5 and 8 vertices, digitised either
// way, "ENY" at 90 % of the outline stands on the marker in the middle of the closing side: it moves along
// the outline until it stands clear of the marker (by where the texts are drawn), beside the outline still;
// an "ENY" clear of the marker stays where it was. On a small outline the second "ENY" keeps clear of the
// first as well.
TEST_F(Areas2525BTest, HostileLabelsStandClearOfTheEchelon) {
  auto meets = [](const Box& a, const Box& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
  };
  auto hostileLabels = [](const Built& built) {
    std::vector<PlacedText> labels;
    for (const PlacedText& text : built.texts)
      if (text.text == L"ENY") labels.push_back(text);
    return labels;
  };
  // Outlines about (50, 50), digitised either way: regular ones of `vertices` from the bottom, `radius` from
  // it; a small square, `across` wide and `high` high, closed along its lower side.
  struct Outline {
    int vertices;
    double radius, across, high;
  };
  const Outline outlines[] = {{4, 50, 0, 0}, {5, 50, 0, 0}, {8, 50, 0, 0}, {4, 0, 22, 22}};
  int moved = 0;
  for (const Outline& shape : outlines)
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(std::to_string(shape.vertices) + " vertices, " + std::to_string(shape.radius) + " about, " +
                   std::to_string(shape.across) + " by " + std::to_string(shape.high) +
                   (clockwise ? ", clockwise" : ", counter-clockwise"));
      IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Polygon).p;
      for (int k = 0; k <= shape.vertices; ++k) {
        if (shape.radius > 0) {
          const int at = clockwise ? k % shape.vertices : (shape.vertices - k) % shape.vertices;
          const double angle = -2 * kAreaHalfTurn * at / shape.vertices - kAreaHalfTurn / 2;
          ring->AddPoint(Point(50 + shape.radius * std::cos(angle), 50 + shape.radius * std::sin(angle)));
        } else {  // closed along the lower side either way
          const double corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
          const int c = clockwise ? k % 4 : 3 - k % 4;
          ring->AddPoint(Point(50 + (corner[c][0] - 0.5) * shape.across, 50 + (corner[c][1] - 0.5) * shape.high));
        }
      }
      const IGeometryPtr outline(ring);
      IGeometryPtr boundary;
      ITopologicalOperatorPtr(outline)->get_Boundary(&boundary);
      const Built battalion = Build(areas, Element(L"GHGPDAB----F--X", outline), kAreaS, kAreaT, true);
      const Built unmarked = Build(areas, Element(L"GHGPDAB-------X", outline), kAreaS, kAreaT, true);
      ASSERT_GT(GlyphCount(battalion.set, 1), 0);
      const Box echelon = BoxOf(battalion.set, 1);
      const std::vector<PlacedText> placed = hostileLabels(battalion), own = hostileLabels(unmarked);
      ASSERT_EQ(2u, placed.size());
      ASSERT_EQ(2u, own.size());
      std::vector<Box> drawn;
      for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("ENY " + std::to_string(i + 1));
        const Box box = TextBox(L"ENY", placed[i].x, placed[i].y, placed[i].height, placed[i].angle);
        const Box ownBox = TextBox(L"ENY", own[i].x, own[i].y, own[i].height, own[i].angle);
        EXPECT_FALSE(meets(box, echelon));
        drawn.push_back(box);
        if (!meets(ownBox, echelon)) {
          EXPECT_NEAR(own[i].x, placed[i].x, 1e-9);
          EXPECT_NEAR(own[i].y, placed[i].y, 1e-9);
          continue;
        }
        moved += shape.radius == 50;
        double distance = 0;
        IProximityOperatorPtr(boundary)->ReturnDistance(IGeometryPtr(Point(placed[i].x, placed[i].y)), &distance);
        EXPECT_LT(distance, kAreaS);
      }
      EXPECT_FALSE(meets(drawn[0], drawn[1]));
    }
  EXPECT_EQ(5, moved);  // of the large: the second, but on the octagon run counter-clockwise, where it stood clear
}

TEST_F(Areas2525BTest, PreparedPositionIsDashedWithItsPrefix) {
  const Built prepared = Position(L"GFGPDABP------X", kAreaS, {L"BP 4", L"", L"DTG1", L""});
  EXPECT_TRUE(Dashed(prepared.set, 0));
  EXPECT_FALSE(Dashed(Position(L"GFGPDAB-------X").set, 0));
  EXPECT_TRUE(Dashed(Position(L"GFGADAB-------X").set, 0));
  const PlacedText prefix = TextOf(prepared.texts, L"(P) "), name = TextOf(prepared.texts, L"BP 4"),
                   dtg = TextOf(prepared.texts, L"DTG1");
  EXPECT_NEAR(50, prefix.x, 1e-9);
  EXPECT_NEAR(50, prefix.y, 1e-9);
  EXPECT_NEAR(kAreaS, prefix.height, 1e-9);
  EXPECT_NEAR(55, name.x, 1e-9);
  EXPECT_NEAR(50, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  EXPECT_NEAR(50, dtg.x, 1e-9);
  EXPECT_NEAR(50 - kAreaT, dtg.y, 1e-9);
  // The occupied position stacks its texts from the label point.
  const Built occupied = Position(L"GFGPDAB-------X", kAreaS, {L"BP 4", L"", L"DTG1", L""});
  EXPECT_NEAR(50, TextOf(occupied.texts, L"BP 4").y, 1e-9);
  EXPECT_NEAR(50 - 1.1 * kAreaT, TextOf(occupied.texts, L"DTG1").y, 1e-9);
}

TEST_F(Areas2525BTest, RingsOfABattlePositionAreNotJoined) {
  IGeometryCollectionPtr twoRings = Create<IGeometryCollection>(CLSID_Polygon).p;
  for (double x0 : {0.0, 200.0}) {
    IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Ring).p;
    for (XY at : {XY{x0, 0}, XY{x0, 100}, XY{x0 + 100, 100}, XY{x0 + 100, 0}, XY{x0, 0}})
      ring->AddPoint(Point(at.x, at.y));
    twoRings->AddGeometry(IGeometryPtr(ring));
  }
  const Built position = Build(areas, Element(L"GFGPDAB-------X", IGeometryPtr(twoRings)), kAreaS, kAreaT, true);
  ASSERT_EQ(S_OK, position.result);
  ExpectParts({{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}},
               {{200, 0}, {200, 100}, {300, 100}, {300, 0}},
               {{300, 0}, {250, 0}},
               {{250, 0}, {200, 0}}},
              position.set.Geometry(0));
}

// A position with a hole puts its echelon's gap and marker on the closing side of its outline, not of the hole
// (drawn whole), wherever the hole stands among the rings (both were put on the hole, the last ring).
TEST_F(Areas2525BTest, APositionWithAHoleHasItsEchelonOnTheOutline) {
  const std::vector<XY> outline = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
  const std::vector<XY> hole = {{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}};  // counter-clockwise, as the host keeps a hole
  for (bool holeFirst : {false, true}) {
    SCOPED_TRACE(holeFirst ? "the hole first" : "the outline first");
    IGeometryCollectionPtr rings = Create<IGeometryCollection>(CLSID_Polygon).p;
    for (const std::vector<XY>* ring : holeFirst ? std::vector{&hole, &outline} : std::vector{&outline, &hole}) {
      IPointCollectionPtr points = Create<IPointCollection>(CLSID_Ring).p;
      for (XY at : *ring) points->AddPoint(Point(at.x, at.y));
      rings->AddGeometry(IGeometryPtr(points));
    }
    const Built battalion = Build(areas, Element(L"GFGPDAB----F--X", IGeometryPtr(rings)), kAreaS, kAreaT, true);
    ASSERT_EQ(S_OK, battalion.result);
    const std::vector<std::vector<XY>> own = {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, hole};
    ExpectParts({own[holeFirst ? 1 : 0], own[holeFirst ? 0 : 1], {{100, 0}, {58, 0}}, {{42, 0}, {0, 0}}},
                battalion.set.Geometry(0));
    ExpectBox(TextBox(L"II", 50, 0.4 * kAreaS, kAreaS, kAreaHalfTurn), BoxOf(battalion.set, 1));
  }
}

TEST_F(Areas2525BTest, SampleRectangle) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(0, 0, 100, 50);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(areas)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonCompany, DefinitionOf(areas, L"SAO---"), bounds, Point(0, 0),
                      VARIANT_TRUE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GFGPSAO----E--X", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}}}, shape);
  VARIANT_BOOL aware = VARIANT_FALSE;
  IZAwarePtr(shape)->get_ZAware(&aware);
  EXPECT_EQ(VARIANT_TRUE, aware);
  for (LONG i = 0; i < 5; ++i) {
    IPointPtr corner;
    IPointCollectionPtr(shape)->get_Point(i, &corner);
    double z = 1;
    corner->get_Z(&z);
    EXPECT_EQ(0, z);
  }
}

TEST_F(Areas2525BTest, DrawnByPixels) {
  const Built area = Build(areas, Element(L"GFGPSAO-------X", IGeometryPtr(Polygon({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}))),
                           4, 2, false, true);
  Picture(area, -12, -12, 12, 12, "c2general-area-of-operations");
  const COLORREF friendly = RGB(128, 224, 255);
  EXPECT_TRUE(Near(-10, 5, friendly));
  EXPECT_TRUE(Near(10, -5, friendly));
  EXPECT_TRUE(Blank(-6, 6));  // hollow
  bool label = false;  // "AO" about the label point
  for (double x = -3; x <= 3; x += 0.25)
    for (double y = -3; y <= 3; y += 0.25) label = label || Near(x, y, friendly, 40);
  EXPECT_TRUE(label);
  const Built position = Position(L"GFGPDAB----F--X", kAreaS, {}, false);
  Picture(position, -5, -20, 105, 105, "c2general-battle-position");
  EXPECT_TRUE(Near(30, 0, tactest::kBlack));
  EXPECT_TRUE(Near(70, 0, tactest::kBlack));
  EXPECT_TRUE(Blank(50, -2));  // the gap, below the marker
}

}  // namespace
}  // namespace c2generaltest
