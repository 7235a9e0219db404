// The minefield rectangle: its ring, the mine pattern of the type from the shipped style file recoloured to
// the affiliation, the hollow fallback without the file, a pattern of the wrong make, and the labels.
#include <fstream>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Builds minefield rectangles against different style directories and inspects the fill, outline
// and labels that come back. The style directory is static state in SymbolHelper, so a test
// chooses it before building and the fixture clears it afterwards. Geometry 0 and symbol 0 are the
// rectangle and its fill; the label tests read the placed texts instead, and the last test draws
// the fill and measures where its colour lands.
constexpr COLORREF kFriendBlue = RGB(128, 224, 255);

class MinefieldRectangleTest : public ShapesTest {
 protected:
  // The directory outlives the fixture object, so leaving it set would let one test's styles leak
  // into the next.
  void TearDown() override {
    SymbolHelper::s_OrdavinStyleDir.Empty();
    ShapesTest::TearDown();
  }
  // Stores the directory with a trailing slash.
  void UseStyles(const std::wstring& directory) { SymbolHelper::s_OrdavinStyleDir = (directory + L"/").c_str(); }
  void UseShippedStyles() { UseStyles(std::wstring(QUOL_BINARY_DIR_W) + L"/Styles"); }
  // The defaults put a field of size 1 at (10, 20). The closing 0.5 is the text height, kept apart
  // from the size.
  ShapeSet Minefield(const wchar_t* symbolId, const wchar_t* type, double size = 1, double x = 10, double y = 20) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructMinefieldRectangle(RendererHelper::TextFactory(), IGeometryPtr(Point(x, y)),
                                                CComBSTR(symbolId), set.geometries, set.symbols, CComBSTR(L"NAME"),
                                                CComBSTR(L"DTG"), CComBSTR(L"DTG1"), CComBSTR(type), CComBSTR(L"INFO"),
                                                CComBSTR(L"LOC"), size, 0.5);
    return set;
  }
  // The marker layers of a recoloured pattern.
  static std::vector<IMarkerSymbolPtr> MarkersOf(IUnknown* fill) {
    // Unpacks two levels: the fill's layers, then the parts of each layer's marker, flattened in
    // order. It expects marker fill layers holding multi-layer markers, so it suits patterns taken
    // from the style file, not the hollow fallback.
    std::vector<IMarkerSymbolPtr> markers;
    IMultiLayerFillSymbolPtr layers(fill);
    LONG count = 0;
    layers->get_LayerCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IFillSymbolPtr layer;
      layers->get_Layer(i, &layer);
      IMarkerSymbolPtr marker;
      IMarkerFillSymbolPtr(layer)->get_MarkerSymbol(&marker);
      IMultiLayerMarkerSymbolPtr parts(marker);
      LONG partCount = 0;
      parts->get_LayerCount(&partCount);
      for (LONG j = 0; j < partCount; ++j) {
        IMarkerSymbolPtr part;
        parts->get_Layer(j, &part);
        markers.push_back(part);
      }
    }
    return markers;
  }
};

TEST_F(MinefieldRectangleTest, PatternOfTheTypeInTheAffiliationColour) {
  UseShippedStyles();
  ShapeSet set = Minefield(L"GFMPOFS-------X", L"antitank");
  ASSERT_EQ(set.GeometryCount(), set.SymbolCount());
  // Size 1 reaches 4 to either side and 2 up and down from (10, 20), listed clockwise from the
  // lower left corner.
  ExpectParts({{{6, 18}, {6, 22}, {14, 22}, {14, 18}, {6, 18}}}, set.Geometry(0));
  IUnknownPtr fill = set.Symbol(0);
  ASSERT_TRUE(IMultiLayerFillSymbolPtr(fill));
  const std::vector<IMarkerSymbolPtr> markers = MarkersOf(fill);
  ASSERT_EQ(1u, markers.size());  // the antitank mine: one circle
  EXPECT_TRUE(ISimpleMarkerSymbolPtr(markers[0]));
  EXPECT_EQ(static_cast<LONG>(kFriendBlue), ColorOf(markers[0]));
  ILineSymbolPtr outline = OutlineOf(fill);
  EXPECT_EQ(static_cast<LONG>(kFriendBlue), ColorOf(outline));
  // A cartographic line is how a dashed outline shows itself here, so its absence means solid. The
  // fourth character of the identifier decides: P is solid, A is dashed.
  EXPECT_FALSE(ICartographicLineSymbolPtr(outline));

  // An unknown type such as CLAYMORE falls back to the pattern of the unspecified mine instead of
  // failing.
  for (const wchar_t* unknown : {L"", L"CLAYMORE"}) {
    ShapeSet other = Minefield(L"GHMAOFS-------X", unknown);
    const std::vector<IMarkerSymbolPtr> unspecified = MarkersOf(other.Symbol(0));
    ASSERT_EQ(1u, unspecified.size());
    EXPECT_TRUE(ICharacterMarkerSymbolPtr(unspecified[0]));  // the unspecified mine's ring glyph
    EXPECT_EQ(RGB(255, 128, 128), ColorOf(unspecified[0]));
    EXPECT_TRUE(ICartographicLineSymbolPtr(OutlineOf(other.Symbol(0))));  // planned: dashed
  }
}

TEST_F(MinefieldRectangleTest, WithoutTheStyleFileTheRectangleIsHollow) {
  // The test's own folder holds no style file at this point, so the pattern lookup finds nothing,
  // yet the outline keeps the affiliation colour.
  UseStyles(folder->Path().wstring());
  ShapeSet set = Minefield(L"GFMPOFS-------X", L"AT");
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(set.Symbol(0)));
  EXPECT_EQ(static_cast<LONG>(kFriendBlue), ColorOf(OutlineOf(set.Symbol(0))));
  EXPECT_EQ(set.GeometryCount(), set.SymbolCount());
}

TEST_F(MinefieldRectangleTest, PatternOfAnotherMakeRaisesBeforeAnythingIsAppended) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read. The item has the name looked up for AT but is a simple fill, not a
  // multi-layer one.
  std::ofstream(folder->Path() / "QUOL.ServerStyle") << "item Fill Symbols|QUOL|ATMine\n  simplefill color=0,0,0\n";
  UseStyles(folder->Path().wstring());
  ShapeSet set = NewShapeSet();
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructMinefieldRectangle(RendererHelper::TextFactory(), IGeometryPtr(Point(0, 0)),
                                                          CComBSTR(L"GFMPOFS-------X"), set.geometries, set.symbols,
                                                          nullptr, nullptr, nullptr, CComBSTR(L"AT"), nullptr, nullptr,
                                                          1, 1);
            }));
  // The pattern is resolved before the first append, so unlike a missing item, one of the wrong
  // kind leaves both lists empty.
  EXPECT_EQ(0, set.GeometryCount());
  EXPECT_EQ(0, set.SymbolCount());
  // An unspecified mine, which the file lacks, draws hollow.
  EXPECT_EQ(vexoSFSHollow, FillStyleOf(Minefield(L"GFMPOFS-------X", L"OMU").Symbol(0)));
  // A line in place of the anchor point fails the same way. The same set is reused, so the zero
  // count below covers both failed calls.
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructMinefieldRectangle(
                  RendererHelper::TextFactory(), IGeometryPtr(Line(0, 0, 1, 1)), CComBSTR(L"GFMPOFS-------X"),
                  set.geometries, set.symbols, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1);
            }));
  EXPECT_EQ(0, set.GeometryCount());
}

TEST_F(MinefieldRectangleTest, LabelsKeepTheirTextSizeAsTheFieldGrows) {
  UseStyles(folder->Path().wstring());
  for (double size : {1.0, 2.0}) {
    // Called again for each size, so that the four texts counted below belong to this round alone.
    LabelTexts();
    Minefield(L"GFMPOFS-------X", L"", size);
    const std::vector<PlacedText> placed = PlacedTexts();
    ASSERT_EQ(4u, placed.size());  // the second date-time group is not drawn
    const PlacedText name = TextOf(placed, L"NAME"), location = TextOf(placed, L"LOC");
    // The offset grows with the field: 14.5 for size 1 and 19 for size 2, half a size beyond the
    // right edge.
    EXPECT_NEAR(10 + 4.5 * size, name.x, 1e-9);
    EXPECT_NEAR(20 - 3 * size, name.y, 1e-9);
    // The step between lines is 1.1 text heights, 0.55 here, and does not grow with the field.
    EXPECT_NEAR(20 - 3 * size - 0.55, location.y, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, name.justify);
    const PlacedText info = TextOf(placed, L"INFO"), dtg = TextOf(placed, L"DTG");
    EXPECT_NEAR(10, info.x, 1e-9);
    EXPECT_NEAR(20 + 2.2 * size, info.y, 1e-9);
    // Only the 2.2 scales; the extra 0.5 is one text height. That gives 17.3 for size 1 and 15.1
    // for size 2.
    EXPECT_NEAR(20 - 2.2 * size - 0.5, dtg.y, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, dtg.justify);
    for (const PlacedText& text : placed) EXPECT_NEAR(0.5, text.height, 1e-9);
  }
}

TEST_F(MinefieldRectangleTest, MinesAreDrawnInsideTheOutlineInTheAffiliationColour) {
  UseShippedStyles();
  SymbolHelper::s_bUseAffiliationColor = VARIANT_TRUE;
  ShapeSet set = Minefield(L"GHMPOFS-------X", L"AP", 1, 0, 0);
  // Copies just the rectangle and its fill, so that labels outside the outline cannot widen the
  // measured bounds.
  ShapeSet field = NewShapeSet();
  field.geometries->AddGeometry(set.Geometry(0));
  field.symbols->Add(set.Symbol(0));
  Draw(field, -5, -5, 5, 5, "shapes-minefield");
  RECT inside{};
  const LONG hostile = canvas->Count(
      [](COLORREF c) { return testsupport::NearColour(c, RGB(255, 128, 128), 40); }, &inside);
  EXPECT_GT(hostile, 100);
  // Everything coloured lies within the rectangle from (-4,-2) to (4,2): device columns 20..180, rows 60..140.
  EXPECT_GE(inside.left, 18);
  // Two pixels of slack on each side allow for the outline's width and rounding.
  EXPECT_LE(inside.right, 182);
  EXPECT_GE(inside.top, 58);
  EXPECT_LE(inside.bottom, 142);
}

}  // namespace
}  // namespace shapestest
