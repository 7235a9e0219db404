// The nuclear event point: stem and dome, the fills by category, status, kind and the APP-6A switch, and
// the texts about the cloud for friendly and hostile detonations.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Builds nuclear event points with ConstructNukePoint and checks the cloud's two shapes, their
// symbols and the texts placed around it. Index 0 is the stem and index 1 the dome, in the
// geometries and the symbols alike. A table drives the fills and outlines, while separate tests
// cover the exact shape and the labels. The marker is built at (10, 20) with size 2, so the
// expected coordinates follow from those numbers.
enum class Outline { BlackSolid, BlackDotted, AffiliationSolid, AffiliationDashed };

struct NukeFillCase {
  const char* name;
  const wchar_t* symbolId;
  const wchar_t* kind;
  // The two enemy rows take opposite values and are hollow both times, so for them the switch
  // makes no difference.
  bool app6a;
  vexoSimpleFillStyle stem;
  vexoSimpleFillStyle dome;
  Outline outline;
};

void PrintTo(const NukeFillCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const NukeFillCase kNukeFillCases[] = {
    {"GroundZeroYellow", L"GFMPNZ--------X", L"NZ", false, vexoSFSSolid, vexoSFSSolid, Outline::BlackSolid},
    {"PlannedDotted", L"GFMANZ--------X", L"NZ", false, vexoSFSSolid, vexoSFSSolid, Outline::BlackDotted},
    {"FalloutHatchedStemHollowDome", L"GFMPNF--------X", L"NF", false, vexoSFSBackwardDiagonal, vexoSFSHollow,
     Outline::BlackSolid},
    {"APP6AHollow", L"GFMPNZ--------X", L"NZ", true, vexoSFSHollow, vexoSFSHollow, Outline::BlackSolid},
    {"EnemyKnownOutlinedSolid", L"GHCPBWE-------X", L"NZ", false, vexoSFSHollow, vexoSFSHollow,
     Outline::AffiliationSolid},
    {"EnemyTemplatedDashed", L"GHCABWI-------X", L"NZ", true, vexoSFSHollow, vexoSFSHollow,
     Outline::AffiliationDashed},
};

class NuclearEventPointTest : public ShapesTest {
 protected:
  // Text size is left to the caller, because 0 has a meaning of its own: labels then take the
  // marker's height of 2.
  ShapeSet Nuke(const wchar_t* symbolId, const wchar_t* kind, const wchar_t* quantity, double textSize) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructNukePoint(RendererHelper::TextFactory(), Point(10, 20), 2, CComBSTR(symbolId),
                                       set.geometries, CComBSTR(L"NAME"), CComBSTR(L"DTG"), CComBSTR(L"INFO"),
                                       CComBSTR(L"INFO1"), CComBSTR(L"LOC"), CComBSTR(L""), CComBSTR(quantity),
                                       CComBSTR(kind), set.symbols, textSize);
    return set;
  }
};

class NuclearFillTest : public NuclearEventPointTest, public ::testing::WithParamInterface<NukeFillCase> {};

TEST_P(NuclearFillTest, StemAndDomeSymbols) {
  const NukeFillCase& sample = GetParam();
  // Set in both directions for each row, since the switch is static and would otherwise carry over
  // from the row before.
  RendererHelper::s_vbAllowAPP6ASupport = sample.app6a ? VARIANT_TRUE : VARIANT_FALSE;
  ShapeSet set = Nuke(sample.symbolId, sample.kind, L"", 1);
  EXPECT_EQ(sample.stem, FillStyleOf(set.Symbol(0)));
  EXPECT_EQ(sample.dome, FillStyleOf(set.Symbol(1)));
  if (sample.dome == vexoSFSSolid) {
    // A COLORREF holds red in its lowest byte, so 0xFFFF is full red plus full green: yellow.
    EXPECT_EQ(0xFFFF, ColorOf(set.Symbol(1)));
  }
  ILineSymbolPtr outline = OutlineOf(set.Symbol(1));
  ASSERT_TRUE(outline);
  switch (sample.outline) {
    case Outline::BlackSolid:
    case Outline::BlackDotted: {
      EXPECT_EQ(0, ColorOf(outline));
      vexoSimpleLineStyle style = vexoSLSSolid;
      ISimpleLineSymbolPtr(outline)->get_Style(&style);
      const bool dotted = sample.outline == Outline::BlackDotted;
      EXPECT_EQ(dotted ? vexoSLSDot : vexoSLSSolid, style);
      // The dotted pen is also thinner, 0.75 against 2.
      EXPECT_EQ(dotted ? 0.75 : 2.0, WidthOf(outline));
      break;
    }
    case Outline::AffiliationSolid:
    case Outline::AffiliationDashed:
      EXPECT_EQ(RGB(255, 128, 128), ColorOf(outline));  // hostile, affiliation colours on
      // The conversion succeeds only for a cartographic line, which is what the dashed outline
      // uses; the solid one must not convert.
      EXPECT_EQ(sample.outline == Outline::AffiliationDashed, static_cast<bool>(ICartographicLineSymbolPtr(outline)));
      EXPECT_EQ(2.0, WidthOf(outline));
      break;
  }
  // Except for fallout, stem and dome share one symbol object. Fallout needs two because its stem
  // is hatched and its dome hollow.
  if (std::wstring(sample.kind) != L"NF") {
    EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(1).GetInterfacePtr());
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, NuclearFillTest, ::testing::ValuesIn(kNukeFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NuclearEventPointTest, StemUnderAHalfDiscDome) {
  ShapeSet set = Nuke(L"GFMPNZ--------X", L"NZ", L"", 1);
  // With size 2 the stem is 2 wide and 5 high, centred on x = 10 and standing on the event point.
  ExpectParts({{{9, 20}, {9, 25}, {11, 25}, {11, 20}, {9, 20}}}, set.Geometry(0));
  ISegmentCollectionPtr dome(set.Geometry(1));
  LONG count = 0;
  dome->get_SegmentCount(&count);
  // The dome is one arc closed by one straight base.
  ASSERT_EQ(2, count);
  ISegmentPtr arcSegment, base;
  dome->get_Segment(0, &arcSegment);
  dome->get_Segment(1, &base);
  ICircularArcPtr arc(arcSegment);
  ASSERT_TRUE(arc);
  IPointPtr centre;
  arc->get_CenterPoint(&centre);
  EXPECT_NEAR(10, CoordsOf(centre).x, 1e-9);
  EXPECT_NEAR(25, CoordsOf(centre).y, 1e-9);
  // Radius 3 around (10, 25), the middle of the stem's top. The lower bound of 25 shows that the
  // arc bulges upwards; the other half would reach down to 22.
  const Box box = EnvelopeOf(set.Geometry(1));
  EXPECT_NEAR(7, box.xMin, 1e-6);
  EXPECT_NEAR(13, box.xMax, 1e-6);
  EXPECT_NEAR(25, box.yMin, 1e-6);
  EXPECT_NEAR(28, box.yMax, 1e-6);
  EXPECT_TRUE(ILinePtr(base));
}

TEST_F(NuclearEventPointTest, HostileDetonationShowsENYTwice) {
  LabelTexts();
  Nuke(L"GHMPNZ--------X", L"NZ", L"5", 1);
  std::vector<PlacedText> placed = PlacedTexts();
  int enys = 0;
  for (const PlacedText& text : placed) {
    if (text.text != L"ENY") continue;
    ++enys;
    // Height tells the two apart: text size 1 differs from the marker's 2. With equal sizes this
    // branch would catch both.
    if (text.height == 2) {  // in the dome, the marker's height
      EXPECT_NEAR(10, text.x, 1e-9);
      EXPECT_NEAR(25.5, text.y, 1e-9);
    } else {  // the right stack's third line
      EXPECT_NEAR(12, text.x, 1e-9);
      // The right stack starts at y = 23 and steps down 1.1 text heights per line, so INFO1 is at
      // 21.9 and ENY at 20.8.
      EXPECT_NEAR(23 - 2.2, text.y, 1e-9);
    }
  }
  EXPECT_EQ(2, enys);
  EXPECT_NEAR(23 - 1.1, TextOf(placed, L"INFO1").y, 1e-9);
  // The empty type leaves a blank middle line: the name stays third on the left.
  EXPECT_NEAR(23 - 2.2, TextOf(placed, L"NAME").y, 1e-9);
  EXPECT_NEAR(8, TextOf(placed, L"NAME").x, 1e-9);
  const PlacedText quantity = TextOf(placed, L"5");
  EXPECT_NEAR(10 + 0.45, quantity.x, 1e-9);  // one centred character moves 0.45 t right
  EXPECT_NEAR(28.4 + 0.5, quantity.y, 1e-9);
  EXPECT_NEAR(10.1, TextOf(placed, L"N").x, 1e-9);

  // Starts a fresh collection, so the hostile texts above do not reach the checks on the friendly
  // point.
  LabelTexts();
  Nuke(L"GFMPNZ--------X", L"NZ", L"", 0);
  placed = PlacedTexts();
  for (const PlacedText& text : placed) {
    EXPECT_NE(L"ENY", text.text);
    EXPECT_NE(L"INFO1", text.text);
    EXPECT_NEAR(2, text.height, 1e-9);  // text size 0: every label s high
  }
}

}  // namespace
}  // namespace shapestest
