// The all-graphics 2525B renderer on the stub families: the union catalogue in list order, the dispatch to the
// child that accepts (test, then draw), curved arrows, the identifier search and sample delegation, settings
// handed to every child, and its persisted forms.
#include <cstring>

#include "tests/core/style/StyleTestSupport.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"
#include "typelib/TacticalRendererClassIds.h"

namespace frameworktest {
namespace {

// Each test gets a new all-graphics renderer, driven through its COM interfaces, and much of the
// checking compares two routes to a child. ChildFor asks which child knows an identifier, while
// DrawnBy tests an element, draws it and reads the renderer recorded in the graphic. The settings
// tests write to the renderer and read back from the children, once directly and once after a save
// and a load. An acceptance call leaves a status behind that Status reads, so the order of calls
// on one renderer matters.
class AllGraphicsRendererTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Create hands back a temporary owner; the assignment takes its own reference from the raw
    // pointer before the temporary lets go at the end of the statement.
    renderer = Create<ICacheRenderer>(CLSID_TacticalGraphic2525BRenderer).p;
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // the pointer without a check.
    ASSERT_TRUE(renderer);
    // A query for the second interface of the same object: what is set through all is seen through
    // renderer.
    all = renderer;
    // 200 by 200 pixels over the map square from 0 to 10, so one map unit is 20 pixels. The drawn
    // shapes stay inside that square.
    canvas = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 10, 10);
  }
  ITacticalElementPtr Element(const wchar_t* id, IGeometry* shape) {
    ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
    element->put_MessageString(CComBSTR(id));
    element->putref_Shape(shape);
    return element;
  }
  // The child that CanRenderSymbolID reports for the identifier.
  ITacticalGraphicRendererPtr ChildFor(const wchar_t* id, SHORT* type = nullptr) {
    SHORT geometry = 0;
    // Raw pointers, because the call returns references that this method must settle itself: the
    // row is released below and the child is passed to the returned pointer.
    ITacticalGraphicRenderer* child = nullptr;
    IGraphicDef* row = nullptr;
    VARIANT_BOOL found = VARIANT_FALSE;
    // An identifier that no child knows is no error: the call still gives S_OK and the child stays
    // null, which callers test for.
    EXPECT_EQ(S_OK, all->CanRenderSymbolID(CComBSTR(id), &geometry, &child, &row, &found));
    if (row) row->Release();
    if (type) *type = geometry;
    // The false means no further AddRef: the smart pointer takes over the reference that the call
    // returned. With true the child would be counted once too often and leak.
    return ITacticalGraphicRendererPtr(child, false);
  }
  quolRendererStatusEnum Status() {
    // Starts as an error value, so a getter that writes nothing cannot pass for
    // quolRendererStatusOK.
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    IRendererInfoPtr(renderer)->get_CanRenderStatus(&status);
    return status;
  }
  // Which child drew the element: the renderer the graphic records.
  ITacticalGraphicRendererPtr DrawnBy(ITacticalElement* element) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    // The acceptance test comes before the draw, the order in which a caller normally dispatches.
    // The verdict is not looked at; a refused element shows as a null result because no graphic is
    // made.
    ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(element, &accepted);
    ICachedGraphicPtr graphic;
    ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(canvas->Display(), element, &graphic);
    ITacticalGraphicRendererPtr drawer;
    // The drawer holds its own reference, so it outlives the graphic, which is released when this
    // method returns.
    if (graphic) ITacticalGraphicPtr(graphic)->get_Renderer(&drawer);
    return drawer;
  }
  // Three vertices are what the curved arrows need; with two they refuse, as the arrow test shows.
  IPolylinePtr ThreePointLine() {
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    // The first vertex spells out std::pair so that the list has an element type; the others can
    // then be plain braces.
    for (auto [x, y] : {std::pair{1.0, 1.0}, {5.0, 3.0}, {9.0, 1.0}}) line->AddPoint(Point(x, y));
    return IPolylinePtr(line);
  }

  ICacheRendererPtr renderer;
  ITacticalGraphic2525BRendererPtr all;
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

TEST_F(AllGraphicsRendererTest, CatalogueIsTheUnionPointsThenLinesThenPolygons) {
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  std::vector<std::wstring> codes;
  // Next reads from a cursor inside the set, so it is put back to the start before the walk.
  rows->Reset();
  IUnknownPtr member;
  while (rows->Next(&member) == S_OK) {
    // Declared inside the loop so that each row is read into an empty string; taking the address
    // of a filled CComBSTR would lose the text it owns.
    CComBSTR code;
    IGraphicDefPtr(member)->get_FunctionCode(&code);
    codes.emplace_back(code.m_str, code.Length());
  }
  // Points; then lines in list order (multipoint arrows only, among the stubs, after the general lines);
  // then polygons (the green obstacles first). The curved arrows are in no list.
  EXPECT_EQ((std::vector<std::wstring>{L"DPO---", L"PTS---", L"GLP---", L"OLAGM-", L"OGB---", L"GAA---"}), codes);
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(L"All Tactical Graphics (2525B)", name);
  EXPECT_STREQ(L"vexoMarvenn.TacticalGraphic2525BRenderer", progId);
}

TEST_F(AllGraphicsRendererTest, DispatchesToTheChildThatAccepts) {
  // Drawing and searching must end at the same object, not just the same class. A renderer that
  // made a new child for each call would fail here.
  EXPECT_TRUE(platform::IsSameObject(DrawnBy(Element(L"GFGPDPO-------X", Point(5, 5))), ChildFor(L"GFGPDPO-------X")));
  EXPECT_TRUE(platform::IsSameObject(DrawnBy(Element(L"GFGPGLP-------X", IGeometryPtr(Line(1, 1, 9, 1)))),
                                     ChildFor(L"GFGPGLP-------X")));
  ITacticalGraphicRendererPtr obstacles = DrawnBy(Element(L"GFMPOGB-------X", IGeometryPtr(Square(5, 5, 2))));
  CLSID clsid{};
  IClassIDPtr(obstacles)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_AreaObs2525BG, clsid);  // the obstacles are the green variant

  // A multipoint shape has no list: refused with no child asked.
  IPointCollectionPtr several = Create<IPointCollection>(CLSID_Multipoint).p;
  // One point with an identifier that was accepted above on a plain point, so the shape type alone
  // causes the refusal.
  several->AddPoint(Point(1, 1));
  // Starts as TRUE, so the FALSE expected below has to be written by the call.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(Element(L"GFGPDPO-------X", IGeometryPtr(several)),
                                                                  &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusNoneCanRender, Status());
  // A drawing call without a test runs its own; one that nobody accepts gives S_OK and no graphic.
  ICachedGraphicPtr graphic;
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(
                      canvas->Display(), Element(L"GFGPXYZ-------X", Point(1, 1)), &graphic));
  EXPECT_FALSE(graphic);
  // The refusal just before does not stick: the same renderer goes on to draw the next element.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(
                      canvas->Display(), Element(L"GFGPDPO-------X", Point(1, 1)), &graphic));
  EXPECT_TRUE(graphic);
}

TEST_F(AllGraphicsRendererTest, CurvedArrowsTakeOverMultipointArrowsTheyAccept) {
  ITacticalGraphicRendererPtr straight = DrawnBy(Element(L"GFGPOLAGM-----X", IGeometryPtr(ThreePointLine())));
  CLSID clsid{};
  IClassIDPtr(straight)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_MultipointArrows, clsid);
  // Switched on after the renderer has already drawn with the straight arrows, so the choice has
  // to be made anew at the next test and not kept from the first.
  all->put_UseSwoopyArrows(VARIANT_TRUE);
  ITacticalGraphicRendererPtr curved = DrawnBy(Element(L"GFGPOLAGM-----X", IGeometryPtr(ThreePointLine())));
  IClassIDPtr(curved)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_SwoopArrows, clsid);
  // Two points: the curved arrows refuse, and the multipoint arrows keep it (feature and element alike).
  VARIANT_BOOL accepted = VARIANT_FALSE;
  // The switch is still on here. The line has two vertices, which sends it back to the multipoint
  // arrows.
  renderer->CanRenderFeature(AddFeature(NewFeatureClass(vexoGeometryPolyline), Line(1, 1, 9, 1), L"GFGPOLAGM-----X"),
                             &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  // The status is that of the child that accepted in the end; the refusal by the curved arrows
  // must not show through.
  EXPECT_EQ(quolRendererStatusOK, Status());
  ITacticalGraphicRendererPtr kept = DrawnBy(Element(L"GFGPOLAGM-----X", IGeometryPtr(Line(1, 1, 9, 1))));
  IClassIDPtr(kept)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_MultipointArrows, clsid);
}

TEST_F(AllGraphicsRendererTest, IdentifierSearchAndSampleDelegation) {
  SHORT type = 0;
  // The second letter is H where the other tests use F: the search finds the row whichever of the
  // two affiliations is given.
  ITacticalGraphicRendererPtr points = ChildFor(L"GHGPDPO-------X", &type);
  ASSERT_TRUE(points);
  EXPECT_EQ(vexoGeometryPoint, type);
  // The same function code with S as first letter belongs to no child.
  EXPECT_FALSE(ChildFor(L"SHGPDPO-------X"));
  // A lower-case first letter is not found by this search, although a family's own element test
  // accepts an identifier written wholly in lower case.
  EXPECT_FALSE(ChildFor(L"gHGPDPO-------X"));
  // The child itself is ignored; the call is made for the geometry type, which replaces the point
  // type left from above.
  ChildFor(L"GFGPOGB-------X", &type);
  EXPECT_EQ(vexoGeometryPolygon, type);

  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr first;
  // The first row is DPO---, by the catalogue order tested above, so the point child has to build
  // the sample.
  rows->Next(&first);
  ITacticalElementPtr element;
  EXPECT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, IGraphicDefPtr(first), nullptr, Point(1, 2), VARIANT_FALSE,
                      &element));
  ASSERT_TRUE(element);
  CComBSTR id;
  element->get_MessageString(&id);
  // Friend gives the F in second place, and quolEchelonNull leaves a dash in the echelon place, so
  // the identifier keeps its full 15 characters.
  EXPECT_STREQ(L"GFGPDPO-------X", id);
  IGraphicDefPtr unknown = Create<IGraphicDef>(CLSID_GraphicDef).p;
  unknown->put_FunctionCode(CComBSTR(L"ZZZ---"));
  // Lets go of the first sample, so that the null check below speaks for the second call.
  element = nullptr;
  // A row that no child lists gives S_OK and no element, as an unknown identifier does in the
  // search.
  EXPECT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonNull, unknown, nullptr, Point(1, 2), VARIANT_FALSE, &element));
  EXPECT_FALSE(element);
}

TEST_F(AllGraphicsRendererTest, SettingsReachEveryChild) {
  // Text size and size get different values, so a child that received one in place of the other is
  // noticed.
  ITacticalGraphicRendererPtr(renderer)->put_TextSize(2.5);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(4);
  ITacticalGraphicStylePtr style = NewStyle();
  ITacticalGraphicRendererPtr(renderer)->putref_Style(style);
  renderer->put_IsEnabled(VARIANT_FALSE);
  // One identifier for each kind of child: points, lines, areas and the green obstacles.
  for (const wchar_t* id : {L"GFGPDPO-------X", L"GFGPGLP-------X", L"GFGPGAA-------X", L"GFMPOGB-------X"}) {
    ITacticalGraphicRendererPtr child = ChildFor(id);
    ASSERT_TRUE(child) << id;
    double textSize = 0, size = 0;
    child->get_TextSize(&textSize);
    ITacticalGraphicRenderer2Ptr(child)->get_Size(&size);
    EXPECT_EQ(2.5, textSize) << id;
    EXPECT_EQ(4.0, size) << id;
    ITacticalGraphicStylePtr held;
    child->get_Style(&held);
    // The children share the style object itself, not a copy, so a later change to the style is
    // seen by them too.
    EXPECT_TRUE(platform::IsSameObject(held, style)) << id;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    ICacheRendererPtr(child)->get_IsEnabled(&enabled);
    EXPECT_EQ(VARIANT_TRUE, enabled) << id;  // the enabled flag is the renderer's own
  }
  VARIANT_BOOL accepted = VARIANT_FALSE;
  ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(Element(L"GFGPDPO-------X", Point(1, 1)), &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);  // disabled still accepts
}

TEST_F(AllGraphicsRendererTest, NewRendererSettings) {
  double textSize = 0, size = 0;
  // The starting values here are the opposite of the expected ones, and the sizes start at 0, so
  // each expectation proves that its getter wrote a value.
  VARIANT_BOOL colours = VARIANT_TRUE, enabled = VARIANT_FALSE, swoopy = VARIANT_TRUE;
  ITacticalGraphicRendererPtr(renderer)->get_TextSize(&textSize);
  ITacticalGraphicRenderer2Ptr(renderer)->get_Size(&size);
  ITacticalGraphicRendererPtr(renderer)->get_UsesAffiliationColor(&colours);
  renderer->get_IsEnabled(&enabled);
  all->get_UseSwoopyArrows(&swoopy);
  EXPECT_EQ(1.0, textSize);
  EXPECT_EQ(1.0, size);
  EXPECT_EQ(VARIANT_FALSE, colours);
  EXPECT_EQ(VARIANT_TRUE, enabled);
  EXPECT_EQ(VARIANT_FALSE, swoopy);
}

TEST_F(AllGraphicsRendererTest, PersistedFormsRestoreAndHandOnTheSettings) {
  ITacticalGraphicRendererPtr(renderer)->put_UsesAffiliationColor(VARIANT_TRUE);
  ITacticalGraphicRendererPtr(renderer)->put_TextSize(1.5);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(6);
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->Save(bytes, TRUE));
  std::vector<uint8_t> written = datatest::StreamBytes(bytes);
  // Six bytes plus an eight-byte double make 14, so the reads below stay inside the buffer.
  ASSERT_GT(written.size(), 14u);
  EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}), std::vector<uint8_t>(written.begin(), written.begin() + 6));
  double textSize = 0, size = 0;
  // The text size starts at byte 6, which is no aligned address for a double, hence the copy
  // instead of a cast. The size is taken from the last eight bytes.
  std::memcpy(&textSize, written.data() + 6, 8);
  std::memcpy(&size, written.data() + written.size() - 8, 8);
  EXPECT_EQ(1.5, textSize);
  EXPECT_EQ(6.0, size);

  // The same round trip for both persisted forms: first the plain stream, then the variant stream.
  for (bool variantForm : {false, true}) {
    CComPtr<IStream> stream = datatest::NewMemoryStream();
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(renderer)->Save(styletest::VariantStreamOver(stream)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->Save(stream, TRUE));
    // Saving leaves the position at the end; without the rewind the load would find nothing to
    // read.
    datatest::Rewind(stream);
    ICacheRendererPtr loaded = Create<ICacheRenderer>(CLSID_TacticalGraphic2525BRenderer).p;
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(loaded)->Load(styletest::VariantStreamOver(stream)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.GetInterfacePtr())->Load(stream));
    ITacticalGraphic2525BRendererPtr loadedAll(loaded);
    SHORT type = 0;
    ITacticalGraphicRenderer* child = nullptr;
    IGraphicDef* row = nullptr;
    VARIANT_BOOL found = VARIANT_FALSE;
    // The settings are read from the line child and not from the loaded renderer, which proves
    // that loading hands them on.
    loadedAll->CanRenderSymbolID(CComBSTR(L"GFGPGLP-------X"), &type, &child, &row, &found);
    ITacticalGraphicRendererPtr lines(child, false);
    if (row) row->Release();
    ASSERT_TRUE(lines);
    lines->get_TextSize(&textSize);
    ITacticalGraphicRenderer2Ptr(lines)->get_Size(&size);
    // Starts as FALSE, which is also a new renderer's setting, so TRUE can come only from the
    // saved data.
    VARIANT_BOOL colours = VARIANT_FALSE;
    lines->get_UsesAffiliationColor(&colours);
    EXPECT_EQ(1.5, textSize);
    EXPECT_EQ(6.0, size);
    EXPECT_EQ(VARIANT_TRUE, colours);

    // Cut short: the load fails and the new renderer keeps its settings.
    std::vector<uint8_t> all = datatest::StreamBytes(stream);
    CComPtr<IStream> cut = datatest::NewMemoryStream();
    ULONG done = 0;
    // Here all is the local byte vector, which hides the fixture's renderer pointer of that name.
    // Half of the bytes are written, rounded down.
    cut->Write(all.data(), static_cast<ULONG>(all.size() / 2), &done);
    datatest::Rewind(cut);
    ICacheRendererPtr untouched = Create<ICacheRenderer>(CLSID_TacticalGraphic2525BRenderer).p;
    HRESULT hr = variantForm ? IPersistVariantPtr(untouched)->Load(styletest::VariantStreamOver(cut))
                             : CComQIPtr<IPersistStream>(untouched.GetInterfacePtr())->Load(cut);
    EXPECT_TRUE(FAILED(hr));
    // The saved data says TRUE and a new renderer says FALSE, so a load that applied a value
    // before failing could be seen here.
    ITacticalGraphicRendererPtr(untouched)->get_UsesAffiliationColor(&colours);
    EXPECT_EQ(VARIANT_FALSE, colours);
  }
  IUIDPtr id;
  // The variant form is identified by a UID whose value is the class identifier as text in braces.
  IPersistVariantPtr(renderer)->get_ID(&id);
  CComVariant value;
  id->get_Value(&value);
  EXPECT_STREQ(L"{7234DAD3-1182-4275-BBD1-968A08C7B244}", value.bstrVal);
}

// Features of a database drawn through the all-graphics renderer into a display list.
// The children look for the identifier through the renderer's field names when they are asked, not only
// when they draw: a class whose identifier field has another name is accepted.
TEST_F(AllGraphicsRendererTest, TheChildrenFindARenamedIdentifierFieldThroughTheRenderersFieldNames) {
  CComPtr<IFeatureClass> points = NewFeatureClass(vexoGeometryPoint, 15, L"SIDC");
  CComPtr<IFeature> point = AddFeature(points, IGeometryPtr(Point(5, 5)), L"GFGPDPO-------X", L"SIDC");
  CComPtr<IPropertySet> names = Create<IPropertySet>(CLSID_PropertySet).p;
  // The key is the name the renderer looks for, the value is the name of the field in this class.
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"SIDC"));
  ASSERT_EQ(S_OK, renderer->putref_FieldNameSet(names));
  VARIANT_BOOL accepted = VARIANT_FALSE;
  ASSERT_EQ(S_OK, renderer->CanRender(points, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted) << "the class";
  // Reset, so the verdict on the feature is not the one left by the class.
  accepted = VARIANT_FALSE;
  ASSERT_EQ(S_OK, renderer->CanRenderFeature(point, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted) << "the feature";
  // Null takes the names away again and is a valid argument.
  ASSERT_EQ(S_OK, renderer->putref_FieldNameSet(nullptr));
  renderer->CanRenderFeature(point, &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted) << "without the field names the identifier is not found";
}

TEST_F(AllGraphicsRendererTest, RendersFeaturesIntoADisplayList) {
  CComPtr<IFeatureClass> lines = NewFeatureClass(vexoGeometryPolyline);
  CComPtr<IFeature> phase = AddFeature(lines, Line(1, 5, 9, 5), L"GFGPGLP-------X");
  IDisplayListPtr list = Create<IDisplayList>(CLSID_TacticalGraphicDisplayList).p;
  IFeatureGraphicSetPtr(list)->put_FindEnabled(VARIANT_TRUE);
  VARIANT_BOOL accepted = VARIANT_FALSE;
  renderer->CanRenderFeature(phase, &accepted);
  ASSERT_EQ(VARIANT_TRUE, accepted);
  // Rendering puts the graphic into the list; the pixels come from the list's own Draw further
  // down.
  ASSERT_EQ(S_OK, renderer->RenderFeature(canvas->Display(), phase, list));
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(1, count);
  canvas->Start();
  list->Draw(canvas->Display(), nullptr, nullptr);
  canvas->Finish();
  canvas->Dump("all-graphics-list");
  // The line runs from (1, 5) to (9, 5), so its middle is at (5, 5). It is black because a new
  // renderer does not use affiliation colours.
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(5, 5), tactest::kBlack, 60));
}

}  // namespace
}  // namespace frameworktest
