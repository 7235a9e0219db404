// The default renderer through the built library: acceptance by identifier length, the magenta raw shapes
// by pixels (also restyled by a style), and features of a file geodatabase rendered into a tactical-graphic
// display list, drawn, and rendered again by re-binding.
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/TacticalRendererClassIds.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Holds the renderer and a canvas of 200 by 200 pixels over the map box 0 to 10, so one map unit
// is 20 pixels; the pixel checks below rely on that scale.
class DefaultRendererTest : public FrameworkTest {
 protected:
  // The base set-up has to run first: it registers the libraries from which the renderer is then
  // created by class identifier.
  void SetUp() override {
    FrameworkTest::SetUp();
    renderer = Create<ICacheRenderer>(CLSID_DefaultRenderer).p;
    ASSERT_TRUE(renderer);
    canvas = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 10, 10);
  }
  // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
  // failed build therefore comes back as a null pointer for the caller to check.
  ICachedGraphicPtr Build(IFeature* feature) {
    ICachedGraphicPtr graphic;
    EXPECT_EQ(S_OK, renderer->GraphicByFeature(canvas->Display(), feature, &graphic));
    return graphic;
  }
  // Takes a display list or a single graphic, telling them apart by interface query. The canvas is
  // wiped white first so that pixels of an earlier drawing cannot satisfy a later check.
  void DrawOnCanvas(IUnknown* drawable, const std::string& dump) {
    canvas->Clear(tactest::kWhite);
    canvas->Start();
    if (IDisplayListPtr list{drawable})
      EXPECT_EQ(S_OK, list->Draw(canvas->Display(), nullptr, nullptr));
    else
      EXPECT_EQ(S_OK, ICachedGraphicPtr(drawable)->Draw(canvas->Display(), nullptr));
    canvas->Finish();
    canvas->Dump(dump);
  }
  // Takes map coordinates, not pixels, and allows a tolerance of 60 around pure magenta.
  bool Magenta(double x, double y) const { return testsupport::NearColour(canvas->PixelAtMap(x, y), kMagenta, 60); }

  ICacheRendererPtr renderer;
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

TEST_F(DefaultRendererTest, AcceptsIdentifiersOfFifteenCharactersOrMore) {
  // The identifier field is widened to 20 characters because the longest sample would not fit the
  // default 15.
  CComPtr<IFeatureClass> points = NewFeatureClass(vexoGeometryPoint, 20);
  struct Case {
    const wchar_t* id;
    VARIANT_BOOL accepted;
  };
  // The first sample has 14 characters and the second 15, so they bracket the limit. The run of
  // letters shows that the length alone counts, not the content.
  for (const Case& sample : {Case{L"GFGPDPO-------", VARIANT_FALSE}, Case{L"GFGPDPO-------X", VARIANT_TRUE},
                             Case{L"ABCDEFGHIJKLMNOPQRST", VARIANT_TRUE}, Case{L"", VARIANT_FALSE}}) {
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a call that leaves the output
    // untouched fails the comparison. Rejection is reported through this output; the call itself
    // still returns S_OK.
    VARIANT_BOOL accepted = 7;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(AddFeature(points, Point(1, 1), sample.id), &accepted));
    EXPECT_EQ(sample.accepted, accepted) << sample.id;
  }
  VARIANT_BOOL any = 0;
  EXPECT_EQ(S_OK, renderer->CanRender(nullptr, &any));
  EXPECT_EQ(VARIANT_TRUE, any);
  // Switching the renderer off has no effect: the getter goes on reporting true.
  renderer->put_IsEnabled(VARIANT_FALSE);
  renderer->get_IsEnabled(&any);
  EXPECT_EQ(VARIANT_TRUE, any);
  EXPECT_EQ(E_POINTER, renderer->CanRenderFeature(nullptr, nullptr));
  CComBSTR name;
  renderer->get_Name(&name);
  EXPECT_STREQ(L"Default Renderer", name);
  // Error information is declared for the renderer's own interface only; the general renderer
  // interface answers S_FALSE.
  EXPECT_EQ(S_OK, CComQIPtr<ISupportErrorInfo>(renderer.GetInterfacePtr())->InterfaceSupportsErrorInfo(IID_IDefaultRenderer));
  EXPECT_EQ(S_FALSE, CComQIPtr<ISupportErrorInfo>(renderer.GetInterfacePtr())->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
}

TEST_F(DefaultRendererTest, DrawsRawShapesInMagenta) {
  CComPtr<IFeature> point = AddFeature(NewFeatureClass(vexoGeometryPoint), Point(5, 5), L"GFGPDPO-------X");
  ICachedGraphicPtr marker = Build(point);
  ASSERT_TRUE(marker);
  DrawOnCanvas(marker, "default-point");
  RECT box{};
  // Counts the matching pixels and also fills in their bounding box, from which the centre and the
  // size of the mark are checked.
  EXPECT_GT(canvas->Count([](COLORREF c) { return testsupport::NearColour(c, kMagenta, 60); }, &box), 10);
  // An X of size 12 points: about 16 pixels across at 96 dpi, centred on pixel (100, 100).
  EXPECT_NEAR(100, (box.left + box.right) / 2.0, 2);
  EXPECT_NEAR(16, box.right - box.left, 4);
  EXPECT_TRUE(Magenta(5, 5));
  // A quarter map unit is 5 pixels to the right of the centre, in the gap between two arms.
  EXPECT_FALSE(Magenta(5 + 0.25, 5));  // the arms are diagonal

  ICachedGraphicPtr line = Build(AddFeature(NewFeatureClass(vexoGeometryPolyline), Line(1, 2, 9, 2), L"GFGPGLP-------X"));
  DrawOnCanvas(line, "default-line");
  EXPECT_TRUE(Magenta(5, 2));
  LONG thickness = 0;
  // Walks down one pixel column across the horizontal line, so the number of magenta pixels is the
  // line's thickness.
  for (LONG y = 0; y < 200; ++y) thickness += testsupport::NearColour(canvas->Pixel(100, y), kMagenta, 60) ? 1 : 0;
  EXPECT_GE(thickness, 2);
  EXPECT_LE(thickness, 4);

  ICachedGraphicPtr area = Build(AddFeature(NewFeatureClass(vexoGeometryPolygon), Square(5, 5, 2), L"GFGPGAA-------X"));
  DrawOnCanvas(area, "default-area");
  // The square reaches 2 units from its centre, so x = 3 is its left edge.
  EXPECT_TRUE(Magenta(3, 5));
  EXPECT_FALSE(Magenta(5, 5));  // hollow

  ICachedGraphicPtr another = Build(AddFeature(NewFeatureClass(vexoGeometryPolyline), Line(1, 3, 9, 3), L"GFGPGLP-------X"));
  IArrayPtr first, second;
  ITacticalGraphicPtr(line)->get_Symbols(&first);
  ITacticalGraphicPtr(another)->get_Symbols(&second);
  IUnknownPtr firstSymbol, secondSymbol;
  first->get_Element(0, &firstSymbol);
  second->get_Element(0, &secondSymbol);
  // Object identity is compared, not equal settings. Changing this symbol through one graphic
  // would therefore change the other as well.
  EXPECT_TRUE(platform::IsSameObject(firstSymbol, secondSymbol));  // one shared line symbol
}

TEST_F(DefaultRendererTest, StyleOptionsRestyleTheRawShape) {
  // The second letter H makes this a hostile line, which selects red under the alternates option
  // and the hostile line symbol under the symbols option.
  CComPtr<IFeature> line = AddFeature(NewFeatureClass(vexoGeometryPolyline), Line(1, 5, 9, 5), L"GHGPGLP-------X");
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_StyleOption(quolTGStyleAlternates);
  // The style is given to the renderer before the graphic is built, so the new graphic takes its
  // colour from it.
  ITacticalGraphicRendererPtr(renderer)->putref_Style(style);
  ICachedGraphicPtr graphic = Build(line);
  DrawOnCanvas(graphic, "default-alternates");
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(5, 5), RGB(255, 0, 0), 60));
  style->put_StyleOption(quolTGStyleSymbols);
  style->putref_HostileLine(LineSymbol(RGB(0, 0, 255), 6));
  // This time the style goes to the existing graphic directly; it has to change its look without
  // being built again by the renderer.
  ITacticalGraphicPtr(graphic)->putref_Style(style);
  DrawOnCanvas(graphic, "default-symbols");
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(5, 5), RGB(0, 0, 255), 60));
  // 0.1 map unit is 2 pixels off the axis. Six points are 8 pixels at 96 dpi, 4 to either side, so
  // the point still lies on the line.
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(5, 5.1), RGB(0, 0, 255), 60));  // six points wide
}

// Features of a database into a display list: built once, then re-bound (not rebuilt) when rendered again.
TEST_F(DefaultRendererTest, RendersFeaturesIntoADisplayListAndRebindsThem) {
  CComPtr<IFeatureClass> lines = NewFeatureClass(vexoGeometryPolyline);
  AddFeature(lines, Line(1, 2, 9, 2), L"GFGPGLP-------X");
  AddFeature(lines, Line(1, 8, 9, 8), L"GFGPGLP-------X");
  // Five characters are too few, so the renderer declines this feature; hence the count of 2 and
  // the bare spot at y = 5.
  AddFeature(lines, Line(1, 5, 9, 5), L"SHORT");
  IDisplayListPtr list = Create<IDisplayList>(CLSID_TacticalGraphicDisplayList).p;
  IFeatureGraphicSetPtr(list)->put_FindEnabled(VARIANT_TRUE);
  auto renderAll = [&] {
    IFeatureCursorPtr cursor;
    // VARIANT_FALSE asks for a non-recycling cursor: a step yields its own feature object instead
    // of refilling a shared one.
    ASSERT_EQ(S_OK, lines->Search(nullptr, VARIANT_FALSE, &cursor));
    IFeaturePtr feature;
    while (cursor->NextFeature(&feature) == S_OK && feature) {
      VARIANT_BOOL accepted = VARIANT_FALSE;
      renderer->CanRenderFeature(feature, &accepted);
      if (accepted == VARIANT_TRUE) renderer->RenderFeature(canvas->Display(), feature, list);
      // Cleared so that a step which delivers nothing ends the loop instead of rendering the
      // previous feature again.
      feature = nullptr;
    }
  };
  renderAll();
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(2, count);
  DrawOnCanvas(list, "default-list");
  EXPECT_TRUE(Magenta(5, 2));
  EXPECT_TRUE(Magenta(5, 8));
  EXPECT_FALSE(Magenta(5, 5));

  ISetPtr before;
  ITacticalGraphicDisplayListPtr(list)->get_Graphics(&before);
  // The second pass meets the same stored features. A count of 3 or 4 would mean that graphics
  // were added instead of re-used.
  renderAll();
  list->get_Count(&count);
  EXPECT_EQ(2, count);
  ISetPtr after;
  ITacticalGraphicDisplayListPtr(list)->get_Graphics(&after);
  IUnknownPtr a, b;
  // Takes the first member of the sets read before and after the second pass; the same object must
  // appear in both.
  before->Next(&a);
  after->Next(&b);
  EXPECT_TRUE(platform::IsSameObject(a, b));
  VARIANT_BOOL dirty = VARIANT_FALSE;
  ICachedGraphicPtr(a)->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);  // re-bound: rebuilt at its next drawing
  DrawOnCanvas(list, "default-list-again");
  EXPECT_TRUE(Magenta(5, 2));
  EXPECT_TRUE(Magenta(5, 8));
}

TEST_F(DefaultRendererTest, EmptyShapesAndElementsGiveNoGraphic) {
  CComPtr<IFeatureClass> points = NewFeatureClass(vexoGeometryPoint);
  IPointPtr empty = Create<IPoint>(CLSID_Point).p;
  CComPtr<IFeature> feature = AddFeature(points, empty, L"GFGPDPO-------X");
  ICachedGraphicPtr graphic;
  // A shape without coordinates is no error: the call succeeds and leaves the output null, so
  // callers must test the pointer as well as the result code.
  EXPECT_EQ(S_OK, renderer->GraphicByFeature(canvas->Display(), feature, &graphic));
  EXPECT_FALSE(graphic);
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  element->put_MessageString(CComBSTR(L"GFGPDPO-------X"));
  VARIANT_BOOL accepted = VARIANT_FALSE;
  ITacticalGraphicRendererPtr tactical(renderer);
  // Acceptance looks at the identifier, not the geometry, so an element that was given no shape is
  // accepted and yet yields no graphic below.
  tactical->CanRenderTacticalElement(element, &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(S_OK, tactical->GraphicByTacticalElement(canvas->Display(), element, &graphic));
  EXPECT_FALSE(graphic);
}

}  // namespace
}  // namespace frameworktest
