// The other-category point figures: what each appends (geometries, parts, their extent in sizes, the kind of
// symbol), chosen vertices by hand-computed values, dashes by status for the lines only, the labels' anchors,
// affiliation colours and the pictures.
#include <cmath>
#include <cwctype>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Checks the point figures from a table: a row of kFigures gives a code, the pieces its drawing
// appends in order, their extent and where the labels stand, and each parameterised test runs once
// for every row. Lengths in the table are in symbol sizes about the point; the tests multiply them
// by the size and add the point's position. At makes the element, Id composes its message string
// and Figure builds the graphic. Exact vertices, the ellipses and an unknown code have tests of
// their own after the table-driven ones.
constexpr double kS = 10;
constexpr double kT = 3;

// Line and Dotted pieces are polylines, Fill and Outline pieces polygons. Dotted is kept apart
// from Line because it does not turn to dashes for status A.
enum class Ink { Line, Fill, Outline, Dotted };

struct Piece {
  Ink ink;
  // The number of paths or rings within the one geometry, not the number of geometries.
  size_t parts;
};

struct FigureCase {
  const char* code;
  // The order matters: piece i is compared with the geometry and the symbol at index i.
  std::vector<Piece> pieces;
  Box extent;       // of the pieces, in sizes about the point
  // A row gives its own anchors only where they differ from 2. SM---- runs from the point to 3.2
  // sizes right of it, so its labels stand at 0.2 on the left and 3.6 on the right.
  double left = 2;  // the labels' anchors, in sizes left and right of the point
  double right = 2;
};

const FigureCase kFigures[] = {
    {"ED----", {{Ink::Line, 1}, {Ink::Fill, 1}}, {-1.8, 0, 1.8, 2.3}},
    {"EP----", {{Ink::Line, 2}, {Ink::Fill, 3}}, {-1.8, 0, 1.8, 2.2}},
    {"EV----", {{Ink::Line, 2}, {Ink::Fill, 1}}, {-1.8, 0, 1.8, 2.2}},
    {"HM----", {{Ink::Line, 3}, {Ink::Fill, 1}}, {-1, -0.8, 1, 1.4}},
    {"HI----", {{Ink::Line, 1}, {Ink::Fill, 1}}, {-1.8, -1, 1.8, 1.4}},
    {"HO----", {{Ink::Line, 4}, {Ink::Fill, 1}}, {-1.8, -1, 1.8, 1.2}},
    {"SB----", {{Ink::Fill, 1}}, {-1.8, 0, 1.8, 2.4}},
    {"SBM---", {{Ink::Outline, 1}}, {-1.8, 0, 1.8, 2.4}},
    {"SBN---", {{Ink::Fill, 1}}, {-1.8, 0, 1.8, 2.4}},
    {"SBW---", {{Ink::Fill, 1}}, {-1.4, -0.7, 1.4, 0.7}},
    {"SBWD--", {{Ink::Fill, 1}, {Ink::Dotted, 1}}, {-1.5, -0.75, 1.5, 0.75}},
    {"SM----", {{Ink::Fill, 3}}, {0, -0.6, 3.2, 0.6}, 0.2, 3.6},
    {"SS----", {{Ink::Line, 2}}, {-1.2, -1, 1.2, 0.5}, 1.4, 1.4},
    {"FA----", {{Ink::Line, 3}}, {-1.8, -1.5, 1.8, 1.5}},
    {"FE----", {{Ink::Line, 4}}, {-1.9, -1.5, 1.9, 1.5}},
    {"FO----", {{Ink::Line, 4}}, {-1.8, -1.5, 1.8, 1.5}},
};

class OtherPointsTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_OtherPoints2525B);
  }
  ITacticalElementPtr At(const std::wstring& id, double x, double y, bool texts) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Point(x, y)));
    if (texts) {
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      for (auto [key, value] : {std::pair{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"Location", L"L1"}, {L"Info", L"I1"}})
        properties->SetProperty(CComBSTR(key), CComVariant(value));
    }
    return element;
  }
  Built Figure(const std::wstring& id, double x = 0, double y = 0, bool texts = false, double textSize = kT) {
    return Build(points, At(id, x, y, texts), kS, textSize, true);
  }
  // Exactly six characters are read, so the code must be padded with dashes to that length.
  static std::wstring Id(const char* code, wchar_t status = L'P') {
    return std::wstring(L"GFO") + status + std::wstring(code, code + 6) + L"----X";
  }
  ICacheRendererPtr points;
};

class OtherPointFigureTest : public OtherPointsTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(OtherPointFigureTest, AppendsItsPiecesWithinItsExtent) {
  const FigureCase& figure = GetParam();
  // A point away from the origin shows that the whole figure moves with it.
  const double x = 100, y = -20;
  const Built built = Figure(Id(figure.code), x, y);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_EQ(static_cast<LONG>(figure.pieces.size()), built.set.GeometryCount());
  // Every geometry is paired with the symbol at the same index, which the loop below relies on.
  ASSERT_EQ(built.set.GeometryCount(), built.set.SymbolCount());
  for (LONG i = 0; i < built.set.GeometryCount(); ++i) {
    SCOPED_TRACE(i);
    const Piece piece = figure.pieces[i];
    EXPECT_EQ(piece.parts, PartsOf(built.set.Geometry(i)).size());
    vexoGeometryType type = vexoGeometryNull;
    built.set.Geometry(i)->get_GeometryType(&type);
    const bool line = piece.ink == Ink::Line || piece.ink == Ink::Dotted;
    EXPECT_EQ(line ? vexoGeometryPolyline : vexoGeometryPolygon, type);
    if (piece.ink == Ink::Fill) {
      EXPECT_EQ(vexoSFSSolid, FillStyleOf(built.set.Symbol(i)));
    }
    if (piece.ink == Ink::Outline) {
      EXPECT_EQ(vexoSFSHollow, FillStyleOf(built.set.Symbol(i)));
      // The hollow polygon is visible only by its outline, so the outline's width is checked as
      // well.
      EXPECT_NEAR(2, WidthOf(OutlineOf(built.set.Symbol(i))), 1e-12);
    }
    if (piece.ink == Ink::Dotted) {
      // A symbol that is not a simple line yields the solid style here, so the check fails instead
      // of calling through a null pointer.
      EXPECT_EQ(vexoSLSDot, ISimpleLineSymbolPtr(built.set.Symbol(i)) ? [&] {
        vexoSimpleLineStyle style = vexoSLSSolid;
        ISimpleLineSymbolPtr(built.set.Symbol(i))->get_Style(&style);
        return style;
      }() : vexoSLSSolid);
      EXPECT_NEAR(0.75, WidthOf(built.set.Symbol(i)), 1e-12);
    }
  }
  const Box& e = figure.extent;
  // For ED---- at (100, -20) and size 10 the box runs from 82 to 118 in x and from -20 to 3 in y.
  ExpectBox({x + e.xMin * kS, y + e.yMin * kS, x + e.xMax * kS, y + e.yMax * kS}, BoxOf(built.set, 0), 1e-6);
}

TEST_P(OtherPointFigureTest, OnlyItsLinesAreDashedForStatusA) {
  const FigureCase& figure = GetParam();
  const Built anticipated = Figure(Id(figure.code, L'A'));
  // The same string in lower case, given as a feature instead of an element: its a must not be
  // taken for status A.
  const Built lower = Build(points, Feature(L"gfoa" + [&] {
                                             std::wstring code(figure.code, figure.code + 6);
                                             for (wchar_t& c : code) c = static_cast<wchar_t>(std::towlower(c));
                                             return code;
                                           }() + L"----x",
                                            IGeometryPtr(Point(0, 0))),
                            kS, kT);
  ASSERT_EQ(static_cast<LONG>(figure.pieces.size()), anticipated.set.GeometryCount());
  for (size_t i = 0; i < figure.pieces.size(); ++i) {
    SCOPED_TRACE(i);
    // Fills, outlines and the dotted ring must keep their style when the status is A, so equality
    // with Line is tested both ways.
    EXPECT_EQ(figure.pieces[i].ink == Ink::Line, Dashed(anticipated.set, static_cast<LONG>(i)));
    EXPECT_FALSE(Dashed(lower.set, static_cast<LONG>(i)));
  }
}

TEST_P(OtherPointFigureTest, LabelsStandBesideIt) {
  const FigureCase& figure = GetParam();
  const double x = 5, y = 7;
  const Built built = Figure(Id(figure.code), x, y, true);
  // Exactly four texts: the figures write no letters of their own beside the labels.
  ASSERT_EQ(4u, built.texts.size());
  struct Expected {
    const wchar_t* text;
    double x, y;
    quolTextJustifyEnum justify;
  };
  // With the default anchors at (5, 7) and size 10, D1 and I1 end at x = -15 and N1 and L1 begin
  // at x = 25; the upper pair is at y = 17, the lower at y = 5.
  for (const Expected& label : {Expected{L"D1", x - figure.left * kS, y + kS, quolTextJustifyRight},
                                Expected{L"I1", x - figure.left * kS, y - 0.2 * kS, quolTextJustifyRight},
                                Expected{L"N1", x + figure.right * kS, y + kS, quolTextJustifyLeft},
                                Expected{L"L1", x + figure.right * kS, y - 0.2 * kS, quolTextJustifyLeft}}) {
    const PlacedText placed = TextOf(built.texts, label.text);
    EXPECT_NEAR(label.x, placed.x, 1e-9) << static_cast<const void*>(label.text);
    EXPECT_NEAR(label.y, placed.y, 1e-9);
    EXPECT_NEAR(kT, placed.height, 1e-9);
    EXPECT_EQ(label.justify, placed.justify);
  }
  // Without a text height the labels are as high as the symbol.
  EXPECT_NEAR(kS, TextOf(Figure(Id(figure.code), x, y, true, 0).texts, L"N1").height, 1e-9);
}

TEST_P(OtherPointFigureTest, DrawsInTheAffiliationColour) {
  const FigureCase& figure = GetParam();
  ITacticalElementPtr element = Element(L"GHOP" + std::wstring(figure.code, figure.code + 6) + L"----X",
                                        IGeometryPtr(Point(0, 0)));
  // The same element is built twice, differing only in the last argument, which turns the
  // affiliation colour on. At size 8 the widest reach in the table, 3.2 sizes, is 25.6 and fits
  // the picture.
  const Built coloured = Build(points, element, 8, 3, false, true);
  Picture(coloured, -50, -50, 50, 50, std::string("other-point-") + figure.code);
  const Box& e = figure.extent;
  EXPECT_TRUE(AnyNear({e.xMin * 8, e.yMin * 8, e.xMax * 8, e.yMax * 8}, RGB(255, 128, 128)));
  const Built plain = Build(points, element, 8, 3, false, false);
  // This picture has to be drawn before the next two checks, which would otherwise look at the
  // coloured one.
  Picture(plain, -50, -50, 50, 50, std::string("other-point-black-") + figure.code);
  EXPECT_TRUE(AnyNear({e.xMin * 8, e.yMin * 8, e.xMax * 8, e.yMax * 8}, RGB(0, 0, 0)));
  // Finding black is not enough, since a figure drawn partly in the affiliation colour would pass
  // that check too.
  EXPECT_FALSE(AnyNear({e.xMin * 8, e.yMin * 8, e.xMax * 8, e.yMax * 8}, RGB(255, 128, 128)));
}

INSTANTIATE_TEST_SUITE_P(Figures, OtherPointFigureTest, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           std::string name(info.param.code);
                           // GoogleTest allows only letters, digits and underscores in these
                           // names. The codes stay distinct without their dashes: SBW--- becomes
                           // SBW and SBWD-- becomes SBWD.
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(OtherPointsTest, FiguresByTheirVertices) {
  const double s = kS;
  // The three-peaked mound on its base line.
  ExpectParts({{{-1.8 * s, 0}, {-1.3 * s, s}, {-0.9 * s, 0.3 * s}, {0, 2.4 * s}, {0.6 * s, 0.3 * s},
                {1.2 * s, 1.4 * s}, {1.8 * s, 0}, {-1.8 * s, 0}}},
              Figure(Id("SBN---")).set.Geometry(0));
  // The fish: head, body and tail, nose on the point.
  ExpectParts({{{0, 0}, {0.8 * s, 0.6 * s}, {0.8 * s, -0.6 * s}, {0, 0}},
               {{0.85 * s, 0.6 * s}, {2.4 * s, 0}, {0.85 * s, -0.6 * s}, {0.85 * s, 0.6 * s}},
               {{2.4 * s, 0}, {3.2 * s, 0.3 * s}, {3.2 * s, -0.3 * s}, {2.4 * s, 0}}},
              Figure(Id("SM----")).set.Geometry(0));
  // The sea mine's horns start on its body's outline.
  ExpectParts({{{-0.55 * s, 0.55 * s}, {-s, s}}, {{0, 0.8 * s}, {0, 1.4 * s}}, {{0.55 * s, 0.55 * s}, {s, s}}},
              Figure(Id("HM----")).set.Geometry(0));
  // The distressed vessel's mast; the hull's foot on the wave.
  const Built vessel = Figure(Id("EV----"));
  // The first geometry has two paths. Of the first only the seven vertices are counted; the
  // second, the mast, is compared point by point.
  EXPECT_EQ(7u, PartsOf(vessel.set.Geometry(0))[0].size());
  ExpectPart({{0.2 * s, 1.2 * s}, {1.2 * s, 2.2 * s}}, PartsOf(vessel.set.Geometry(0))[1]);
  ExpectParts({{{-0.2 * s, 0.4 * s}, {-0.8 * s, s}, {-0.8 * s, 2.2 * s}, {s, 0.4 * s}, {0.6 * s, 0}, {0, 0.6 * s},
                {-0.2 * s, 0.4 * s}}},
              vessel.set.Geometry(1));
  // The electro-magnetic fix's zig-zag.
  ExpectPart({{-1.9 * s, 0.25 * s}, {-1.3 * s, -0.25 * s}, {-1.1 * s, 0.25 * s}, {-0.5 * s, -0.25 * s},
              {-0.3 * s, 0.25 * s}, {0.3 * s, -0.25 * s}, {0.5 * s, 0.25 * s}, {1.1 * s, -0.25 * s},
              {1.3 * s, 0.25 * s}, {1.9 * s, -0.25 * s}},
             PartsOf(Figure(Id("FE----")).set.Geometry(0))[3]);
  // The wreck outline: 29 vertices, closed.
  const Part wreck = VerticesOf(Figure(Id("SBW---")).set.Geometry(0));
  // The count includes the closing vertex, which repeats the first, as the two checks below
  // confirm.
  ASSERT_EQ(29u, wreck.size());
  EXPECT_NEAR(wreck.front().x, wreck.back().x, 1e-12);
  EXPECT_NEAR(wreck.front().y, wreck.back().y, 1e-12);
}

TEST_F(OtherPointsTest, FixEllipseAndDangerousWreckRingAreTrueEllipses) {
  // The electro-optical fix's ellipse through (±1.4 s, 0) and (0, ±0.2 s); the danger ring through
  // (±1.5 s, 0) and (0, ±0.75 s).
  // The ellipse is the fix's fourth path, and the dangerous wreck's second piece.
  for (auto [code, piece, path, a, b] : {std::tuple{"FO----", 0, 3, 1.4, 0.2}, {"SBWD--", 1, 0, 1.5, 0.75}}) {
    SCOPED_TRACE(code);
    const Built built = Figure(Id(code), 10, 20);
    IGeometryPtr line;
    IGeometryCollectionPtr(built.set.Geometry(piece))->get_Geometry(path, &line);
    ExpectBox({10 - a * kS, 20 - b * kS, 10 + a * kS, 20 + b * kS}, EnvelopeOf(line), 1e-6);
    // Ramanujan's perimeter of the ellipse.
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    EXPECT_NEAR(3.141592653589793 * (a + b) * kS * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h))), LengthOf(line),
                1e-3 * a * kS);
  }
}

TEST_F(OtherPointsTest, AnOutOfTableCodeBuildsAnEmptyGraphic) {
  // A code without a figure is not a failure: the build succeeds and the graphic exists, but
  // nothing is appended to it.
  const Built built = Figure(L"GFOPXX-----E--X");
  ASSERT_EQ(S_OK, built.result);
  ASSERT_TRUE(built.graphic);
  EXPECT_EQ(0, built.set.GeometryCount());
}

}  // namespace
}  // namespace c2generaltest
