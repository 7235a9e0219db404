// The family frame on the stub families: catalogue from the table, acceptance of elements, features and feature
// classes with their status codes, drawing around the pipeline (colours, status "A", green variant), sample
// elements, identity and the base persistence.
#include <limits>
#include <new>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tests/core/style/StyleTestSupport.h"
#include "tests/support/ThreadError.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"
#include "tests/tacticalrenderers/stubs/StubFamilies.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

namespace frameworktest {
namespace {

// Exercises single-family renderers on their own: points, lines, and areas with the green variant
// that wraps them. An element or feature goes through an acceptance call, whose verdict and status
// are compared, or through a drawing call, whose graphic is painted on a small canvas and judged
// by counting or sampling pixels. Two tables feed the parameterised tests, one for acceptance and
// one for shapes that make a draw fail. A wrapper around a real feature class supplies class
// extensions. The persistence test depends on process-wide state: no layer stream may have been
// loaded before it.
constexpr COLORREF kFriend = RGB(128, 224, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A feature class that answers like a real one but reports the class extension it is given.
class ExtendedFeatureClass : public CComObjectRootEx<CComSingleThreadModel>, public IFeatureClass {
 public:
  // The map below answers for three interfaces and does not pass other queries to the real class.
  // Anything that needs another interface, such as IGeoDataset, has to be asked of the real class.
  DECLARE_NOT_AGGREGATABLE(ExtendedFeatureClass)
  BEGIN_COM_MAP(ExtendedFeatureClass)
    COM_INTERFACE_ENTRY(IFeatureClass)
    COM_INTERFACE_ENTRY(IObjectClass)
    COM_INTERFACE_ENTRY(IClass)
  END_COM_MAP()
  static IFeatureClassPtr Make(IFeatureClass* real, IUID* extension) {
    // CreateInstance returns an object with a reference count of zero, so a raw pointer holds it
    // while the two members are filled.
    CComObject<ExtendedFeatureClass>* made = nullptr;
    CComObject<ExtendedFeatureClass>::CreateInstance(&made);
    made->m_real = real;
    made->m_extension = extension;
    // The returned pointer takes the first reference, and the object lives as long as its callers
    // hold it. The cast names the interface to hand out.
    return IFeatureClassPtr(static_cast<IFeatureClass*>(made));
  }
  // Apart from get_EXTCLSID, the methods pass their arguments and result straight to the real
  // class, so a test that uses the wrapper differs from one on the real class in the extension
  // alone.
  STDMETHOD(get_Fields)(IFields** fields) override { return m_real->get_Fields(fields); }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return m_real->FindField(name, index); }
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOid) override { return m_real->get_HasOID(hasOid); }
  STDMETHOD(get_OIDFieldName)(BSTR* name) override { return m_real->get_OIDFieldName(name); }
  // The one answer that is the wrapper's own. The extension may be null, which is returned as S_OK
  // with a null pointer.
  STDMETHOD(get_EXTCLSID)(IUID** extension) override {
    *extension = m_extension;
    // The caller receives a reference that it must release. The plain assignment from the member
    // does not count one, so without this AddRef the caller's release would take away the
    // wrapper's own.
    if (*extension) (*extension)->AddRef();
    return S_OK;
  }
  STDMETHOD(get_ObjectClassID)(LONG* id) override { return m_real->get_ObjectClassID(id); }
  STDMETHOD(get_AliasName)(BSTR* alias) override { return m_real->get_AliasName(alias); }
  STDMETHOD(get_ShapeType)(LONG* type) override { return m_real->get_ShapeType(type); }
  STDMETHOD(get_FeatureType)(vexoFeatureType* type) override { return m_real->get_FeatureType(type); }
  STDMETHOD(get_ShapeFieldName)(BSTR* name) override { return m_real->get_ShapeFieldName(name); }
  STDMETHOD(get_FeatureDataset)(IFeatureDataset** dataset) override { return m_real->get_FeatureDataset(dataset); }
  STDMETHOD(CreateFeature)(IFeature** feature) override { return m_real->CreateFeature(feature); }
  STDMETHOD(GetFeature)(LONG oid, IFeature** feature) override { return m_real->GetFeature(oid, feature); }
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override {
    return m_real->Search(filter, recycling, cursor);
  }
  STDMETHOD(Update)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override {
    return m_real->Update(filter, recycling, cursor);
  }
  STDMETHOD(FeatureCount)(IQueryFilter* filter, LONG* count) override { return m_real->FeatureCount(filter, count); }
  STDMETHOD(Select)(IQueryFilter* filter, vexoSelectionType type, vexoSelectionOption option, IWorkspace* container,
                    ISelectionSet** selection) override {
    return m_real->Select(filter, type, option, container, selection);
  }

 private:
  // Both references are held for the wrapper's lifetime, so the caller of Make may drop its own
  // pointers at once.
  CComPtr<IFeatureClass> m_real;
  CComPtr<IUID> m_extension;
};

class FamilyFrameTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    canvas = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 10, 10);
  }
  ITacticalElementPtr Element(const wchar_t* id, IGeometry* shape) {
    ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
    element->put_MessageString(CComBSTR(id));
    element->putref_Shape(shape);
    return element;
  }
  // Builds the graphic for an element and paints it on a fresh white canvas, so that pixel counts
  // taken afterwards belong to this drawing alone. It expects S_OK, so draws that are meant to
  // fail call GraphicByTacticalElement directly.
  ICachedGraphicPtr Draw(ICacheRenderer* renderer, ITacticalElement* element, const std::string& dump) {
    ICachedGraphicPtr graphic;
    EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(canvas->Display(), element, &graphic));
    canvas->Clear(tactest::kWhite);
    canvas->Start();
    // With no graphic the canvas stays white and is still dumped; the null is returned for the
    // caller to check.
    if (graphic) graphic->Draw(canvas->Display(), nullptr);
    canvas->Finish();
    canvas->Dump(dump);
    return graphic;
  }
  // Reads the outcome of the renderer's latest acceptance call, so it has to be asked before the
  // next one. The error value at the start keeps a silent getter from looking like success.
  static quolRendererStatusEnum Status(ICacheRenderer* renderer) {
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    IRendererInfoPtr(renderer)->get_CanRenderStatus(&status);
    return status;
  }
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

TEST_F(FamilyFrameTest, CatalogueRowsFollowTheTable) {
  ICacheRendererPtr points = Create<ICacheRenderer>(CLSID_Points2525B).p;
  ISetPtr rows;
  IGraphicDefSetPtr(points)->get_GraphicDefSet(&rows);
  LONG count = 0;
  rows->get_Count(&count);
  // A fatal check, since the walk below relies on there being a first row.
  ASSERT_EQ(2, count);
  rows->Reset();
  IUnknownPtr first;
  rows->Next(&first);
  IGraphicDefPtr row(first);
  CComBSTR name, code, description;
  row->get_Name(&name);
  row->get_FunctionCode(&code);
  row->get_Description(&description);
  EXPECT_STREQ(L"2.X.2.1.3.1", name);
  EXPECT_STREQ(L"DPO---", code);
  EXPECT_STREQ(L"Observation Post/Outpost.", description);
  // Starts as TRUE, so that the FALSE expected has to come from the row.
  VARIANT_BOOL favourite = VARIANT_TRUE;
  row->get_IsFavorite(&favourite);
  EXPECT_EQ(VARIANT_FALSE, favourite);
  CComBSTR scheme, category;
  // Scheme and category sit on a second interface of the row, reached by a query on the same
  // object.
  IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
  IGraphicDef2Ptr(row)->get_Category(&category);
  EXPECT_STREQ(L"G", scheme);
  EXPECT_STREQ(L"G", category);
  IUIDPtr extension;
  row->get_EXTCLSID(&extension);
  CComVariant value;
  extension->get_Value(&value);
  // The same text that the class extension test below accepts for the point family.
  EXPECT_STREQ(L"vexoMarvenn.TacticalPoints", value.bstrVal);

  CComBSTR rendererName, progId;
  points->get_Name(&rendererName);
  IProgIDPtr(points)->get_ProgID(&progId);
  EXPECT_STREQ(L"Point Graphics (stub)", rendererName);
  EXPECT_STREQ(L"vexoMarvenn.Points2525B", progId);
  CLSID clsid{};
  // The class identifier can be asked for in two ways, through persistence and through IClassID,
  // and both have to agree.
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(points.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_Points2525B, clsid);
  IClassIDPtr(points)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_Points2525B, clsid);
  EXPECT_EQ(S_OK, CComQIPtr<ISupportErrorInfo>(points.GetInterfacePtr())->InterfaceSupportsErrorInfo(IID_IPoints2525B));
  // Error information is declared for the family's own interface. ICacheRenderer is refused with
  // S_FALSE although the renderer implements it.
  EXPECT_EQ(S_FALSE, CComQIPtr<ISupportErrorInfo>(points.GetInterfacePtr())->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
}

// One row of the acceptance table: what goes in, the verdict and the status expected afterwards.
// The shape number also selects the family that is asked.
struct AcceptanceCase {
  const wchar_t* id;
  int shape;  // 0 point, 1 line, 2 line starting with an arc
  VARIANT_BOOL accepted;
  quolRendererStatusEnum status;
};

// The test framework finds this function through the namespace of its argument and uses it to name
// a failing case. A null identifier is printed as empty, because a std::wstring must not be built
// from a null pointer.
void PrintTo(const AcceptanceCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.id ? c.id : L"")) << " shape " << c.shape;
}

// Adds the table parameter to the ordinary fixture, so its helpers and canvas are available to the
// parameterised test.
class FamilyFrameAcceptanceTest : public FamilyFrameTest, public ::testing::WithParamInterface<AcceptanceCase> {};

TEST_P(FamilyFrameAcceptanceTest, ElementsAreTestedStepByStep) {
  const AcceptanceCase& sample = GetParam();
  IGeometryPtr shape;
  if (sample.shape == 0) shape = Point(1, 1);
  if (sample.shape == 1) shape = IGeometryPtr(Line(1, 1, 4, 4));
  if (sample.shape == 2) {
    // Built from segments, since adding points would give straight pieces. The arc through (0, 0),
    // (1, 1) and (2, 0) is a half circle around (1, 0).
    ISegmentCollectionPtr path = Create<ISegmentCollection>(CLSID_Polyline).p;
    IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
    arc->ConstructThreePoints(Point(0, 0), Point(1, 1), Point(2, 0), VARIANT_FALSE);
    path->AddSegment(ISegmentPtr(arc));
    shape = IGeometryPtr(path);
  }
  // Shape 0 goes to the points, shapes 1 and 2 to the lines. This is why GLP---, a line code, is
  // refused by its identifier when it comes with a point: the point family has no such row.
  const CLSID& family = sample.shape == 0 ? CLSID_Points2525B : CLSID_Lines2525B;
  ICacheRendererPtr renderer = Create<ICacheRenderer>(family).p;
  // Seven is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a call that leaves the verdict
  // unwritten fails in accepting and refusing cases alike.
  VARIANT_BOOL accepted = 7;
  // A refusal is a normal answer: the call returns S_OK and the reason is in the status.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(Element(sample.id, shape), &accepted));
  EXPECT_EQ(sample.accepted, accepted);
  EXPECT_EQ(sample.status, Status(renderer));
}

// The rows differ from an accepted one in a single respect where they can. GFGPDPO followed by
// seven dashes has 14 characters and fails as an identifier field, as does the empty text. With
// full length, a wrong first letter, a third letter that does not fit the row, or an unlisted code
// fails as a symbol identifier. M in third place is refused for DPO---, while F is accepted for
// PTS---. The last row has a valid line identifier and fails for its arc.
INSTANTIATE_TEST_SUITE_P(
    Steps, FamilyFrameAcceptanceTest,
    ::testing::Values(AcceptanceCase{L"GFGPDPO-------X", 0, VARIANT_TRUE, quolRendererStatusOK},
                      AcceptanceCase{L"gfgpdpo-------x", 0, VARIANT_TRUE, quolRendererStatusOK},
                      AcceptanceCase{L"GFGPDPO-------", 0, VARIANT_FALSE, quolRendererStatusSymbolIDField},
                      AcceptanceCase{L"", 0, VARIANT_FALSE, quolRendererStatusSymbolIDField},
                      AcceptanceCase{L"SFGPDPO-------X", 0, VARIANT_FALSE, quolRendererStatusSymbolID},
                      AcceptanceCase{L"GFMPDPO-------X", 0, VARIANT_FALSE, quolRendererStatusSymbolID},
                      AcceptanceCase{L"GFFPPTS-------X", 0, VARIANT_TRUE, quolRendererStatusOK},
                      AcceptanceCase{L"GFGPXYZ-------X", 0, VARIANT_FALSE, quolRendererStatusSymbolID},
                      AcceptanceCase{L"GFGPGLP-------X", 0, VARIANT_FALSE, quolRendererStatusSymbolID},
                      AcceptanceCase{L"GFGPGLP-------X", 1, VARIANT_TRUE, quolRendererStatusOK},
                      AcceptanceCase{L"GFGPGLP-------X", 2, VARIANT_FALSE, quolRendererStatusArc}));

// Shapes that no graphic can be built on (the host keeps no vertex that is NaN, but infinities), and a
// construction that runs out of memory: the draw fails with the
// reason as error information, and the next graphic draws as ever.
struct RefusalCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  const wchar_t* id;
  // The number of vertices selects the family: one vertex is drawn by the points, several by the
  // lines.
  std::vector<std::pair<double, double>> vertices;  // one: a point
  // If not empty, it is stored as the element's Name property, by which the stub line family is
  // told to fail in a given way.
  const wchar_t* label;
  HRESULT result;
  // The complete text expected as error information; vertices are numbered from 1 in it.
  const wchar_t* reason;
};

// Prints the short name; otherwise a failure would show the raw bytes of the structure.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// In the length case both vertices are finite, yet their distance in x is 1e308 + 1e308 = 2e308,
// beyond the largest double of about 1.8e308. So the check has to look at the measured length as
// well as at the coordinates. The last two cases use an ordinary line from (1, 5) to (9, 5), and
// their failure comes from the label.
const RefusalCase kRefusalCases[] = {
    {"InfiniteVertex", L"GFGPGLP-------X", {{0, 0}, {4, -kInfinity}, {5, 5}}, L"", E_INVALIDARG,
     L"A vertex is not a finite number: vertex 2 of 3 is (4, -inf)."},
    {"InfinitePoint", L"GFGPDPO-------X", {{kInfinity, 2}}, L"", E_INVALIDARG,
     L"A vertex is not a finite number: vertex 1 of 1 is (inf, 2)."},
    {"LengthBeyondTheLargestNumber", L"GFGPGLP-------X", {{-1e308, 48}, {1e308, 48.5}}, L"", E_INVALIDARG,
     L"The shape is too large to measure: its length passes the largest number at vertex 2 of 2, from (-1e+308, "
     L"48) to (1e+308, 48.5)."},
    {"AllocationFails", L"GFGPGLP-------X", {{1, 5}, {9, 5}}, StubLines::kNoMemoryName, E_OUTOFMEMORY,
     L"There is not enough memory to build the graphic."},
    {"ShapeRefusedWithoutAReason", L"GFGPGLP-------X", {{1, 5}, {9, 5}}, StubLines::kRefusedName, E_POINTER,
     L"The graphic cannot be built from this shape: it has too few vertices, or lacks a part that the graphic "
     L"needs."},
};

class FamilyFrameRefusalTest : public FamilyFrameTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FamilyFrameRefusalTest, FailsTheDrawWithTheReason) {
  const RefusalCase& sample = GetParam();
  // Decides both the renderer and the way the shape is built, so the two always fit each other.
  const bool point = sample.vertices.size() == 1;
  ICacheRendererPtr renderer = Create<ICacheRenderer>(point ? CLSID_Points2525B : CLSID_Lines2525B).p;
  IGeometryPtr shape;
  if (point) {
    IPointPtr at = Create<IPoint>(CLSID_Point).p;
    at->PutCoords(sample.vertices[0].first, sample.vertices[0].second);
    shape = at;
  } else {
    IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
    for (auto [x, y] : sample.vertices) {
      IPointPtr vertex = Create<IPoint>(CLSID_Point).p;
      vertex->PutCoords(x, y);
      line->AddPoint(vertex);
    }
    shape = line;
  }
  ITacticalElementPtr element = Element(sample.id, shape);
  // Tests the first character: an empty label leaves the element's properties alone.
  if (*sample.label) {
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    properties->SetProperty(CComBSTR(L"Name"), CComVariant(sample.label));
  }
  ICachedGraphicPtr graphic;
  // A reason an earlier call left behind, which is not this draw's.
  platform::ReportErrorText(L"earlier", IID_NULL, E_FAIL, L"The property set holds no property \"Quantity\".");
  // A failing draw reports through its result and leaves the graphic null, unlike a refused
  // acceptance test, which gives S_OK.
  EXPECT_EQ(sample.result,
            ITacticalGraphicRendererPtr(renderer)->GraphicByTacticalElement(canvas->Display(), element, &graphic));
  EXPECT_FALSE(graphic);
  // The text left behind above must have been replaced: the reason has to be this draw's own, word
  // for word.
  EXPECT_EQ(sample.reason, testsupport::TakeErrorText());
  // The next graphic of the renderer is built and drawn.
  const ICachedGraphicPtr next =
      point ? Draw(renderer, Element(L"GFGPDPO-------X", IGeometryPtr(Point(5, 5))), "stub-after-refusal")
            : Draw(renderer, Element(L"GFGPGLP-------X", IGeometryPtr(Line(1, 5, 9, 5))), "stub-after-refusal");
  // Drawn with the same renderer that has just failed, so anything the failure left half done
  // would show here.
  ASSERT_TRUE(next);
  // Draw has cleared the canvas first, so these pixels belong to the second graphic.
  EXPECT_GT(canvas->CountNot(tactest::kWhite), 50);
}

// Names each case after its table entry, as in
// Shapes/FamilyFrameRefusalTest.FailsTheDrawWithTheReason/InfinitePoint, instead of by its index.
INSTANTIATE_TEST_SUITE_P(Shapes, FamilyFrameRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyFrameTest, PointFamilyRefusesALineAsWrongGeometry) {
  ICacheRendererPtr points = Create<ICacheRenderer>(CLSID_Points2525B).p;
  VARIANT_BOOL accepted = VARIANT_TRUE;
  // The identifier is one the point family knows, so the geometry is the single reason left to
  // refuse. An unknown identifier would give the symbol identifier status instead.
  ITacticalGraphicRendererPtr(points)->CanRenderTacticalElement(Element(L"GFGPDPO-------X", IGeometryPtr(Line(0, 0, 1, 1))),
                                                               &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(points));
}

TEST_F(FamilyFrameTest, FeatureClassesAndFeatures) {
  ICacheRendererPtr points = Create<ICacheRenderer>(CLSID_Points2525B).p;
  VARIANT_BOOL accepted = 7;
  // No class at all is refused without being a failure: the result is S_OK and the status stays at
  // OK, so here the verdict alone tells the refusal.
  EXPECT_EQ(S_OK, points->CanRender(nullptr, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusOK, Status(points));
  CComPtr<IFeatureClass> pointClass = NewFeatureClass(vexoGeometryPoint);
  points->CanRender(pointClass, &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  points->CanRender(NewFeatureClass(vexoGeometryPolyline), &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(points));
  // The identifier has 15 characters; a field 14 wide cannot hold one, so the class is refused by
  // its field.
  points->CanRender(NewFeatureClass(vexoGeometryPoint, 14), &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(points));
  // A text field without a declared width holds any identifier.
  points->CanRender(NewFeatureClass(vexoGeometryPoint, 0), &accepted);
  // The verdict was FALSE after the narrow field, so TRUE has to come from this call.
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(quolRendererStatusOK, Status(points));

  // Class extensions: the renderer's own, the older "quolClassExtensions" one of the same kind, and another.
  for (auto [extension, expected] : {std::pair{L"vexoMarvenn.TacticalPoints", VARIANT_TRUE},
                                     {L"quolClassExtensions.TacticalPoints", VARIANT_TRUE},
                                     {L"vexoMarvenn.TacticalLines", VARIANT_FALSE}}) {
    IUIDPtr uid = Create<IUID>(CLSID_UID).p;
    uid->put_Value(CComVariant(extension));
    // Wraps the class that was accepted above, which leaves the extension as the only difference
    // between the three rounds.
    points->CanRender(ExtendedFeatureClass::Make(pointClass, uid), &accepted);
    EXPECT_EQ(expected, accepted) << extension;
    // The status is checked for the refused extension alone; the two accepted ones are covered by
    // their verdict.
    if (expected == VARIANT_FALSE) {
      EXPECT_EQ(quolRendererStatusClassExtension, Status(points));
    }
  }

  // A data set recorded as APP-6A is refused with the wrong-standard status.
  ISymbologyOptionsPtr options = Create<ISymbologyOptions>(CLSID_QuolCoreHelper).p;
  // Recorded on the data set of pointClass itself, which is refused from here on.
  ASSERT_EQ(S_OK, options->SetDatasetSymbologyStandard(IGeoDatasetPtr(pointClass.p), quolSymbologyStandardAPP6A));
  points->CanRender(pointClass, &accepted);
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongStandard, Status(points));

  // Needs a new class, since the earlier one now counts as APP-6A.
  CComPtr<IFeature> feature = AddFeature(NewFeatureClass(vexoGeometryPoint), Point(5, 5), L"GFGPDPO-------X");
  points->CanRenderFeature(feature, &accepted);
  EXPECT_EQ(VARIANT_TRUE, accepted);
  ICachedGraphicPtr graphic;
  ASSERT_EQ(S_OK, points->GraphicByFeature(canvas->Display(), feature, &graphic));
  ASSERT_TRUE(graphic);
  IFeaturePtr bound;
  // A graphic made from a feature stays bound to it, and to the same object that was passed in.
  IFeatureGraphicPtr(graphic)->get_Feature(&bound);
  EXPECT_TRUE(platform::IsSameObject(bound, feature));
}

TEST_F(FamilyFrameTest, DrawsInTheAffiliationColourDashedForStatusA) {
  ICacheRendererPtr lines = Create<ICacheRenderer>(CLSID_Lines2525B).p;
  // Without this the line would come out black, as the last part of the test shows.
  ITacticalGraphicRendererPtr(lines)->put_UsesAffiliationColor(VARIANT_TRUE);
  Draw(lines, Element(L"GFGPGLP-------X", IGeometryPtr(Line(1, 5, 9, 5))), "stub-line-present");
  // Counts pixels near the friend colour, with a tolerance for blended edges. This count is the
  // measure for the dashed line.
  const LONG solid = canvas->Count([](COLORREF c) { return testsupport::NearColour(c, kFriend, 40); });
  EXPECT_GT(solid, 200);
  // The fourth letter changes from P to A, with the line and the colour unchanged, so the drop in
  // pixels comes from the dashes.
  Draw(lines, Element(L"GFGAGLP-------X", IGeometryPtr(Line(1, 5, 9, 5))), "stub-line-anticipated");
  const LONG dashed = canvas->Count([](COLORREF c) { return testsupport::NearColour(c, kFriend, 40); });
  // Gaps must be visible but must not swallow the line. With 400 solid pixels, the dashed line
  // needs more than 100 and fewer than 300.
  EXPECT_GT(dashed, solid / 4);
  EXPECT_LT(dashed, solid * 3 / 4);
  // The same renderer is switched back, so the setting has to take effect at the next draw.
  ITacticalGraphicRendererPtr(lines)->put_UsesAffiliationColor(VARIANT_FALSE);
  Draw(lines, Element(L"GFGPGLP-------X", IGeometryPtr(Line(1, 5, 9, 5))), "stub-line-black");
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(5, 5), tactest::kBlack, 60));
}

// The green variant draws black as green, also when its graphic is rebuilt later; the switch is off afterwards.
TEST_F(FamilyFrameTest, GreenVariantDrawsGreenAndStampsItsGraphics) {
  ICacheRendererPtr green = Create<ICacheRenderer>(CLSID_AreaObs2525BG).p;
  ASSERT_TRUE(green);
  CComPtr<IFeature> feature = AddFeature(NewFeatureClass(vexoGeometryPolygon), Square(5, 5, 2), L"GFMPOGB-------X");
  VARIANT_BOOL accepted = VARIANT_FALSE;
  green->CanRenderFeature(feature, &accepted);
  ASSERT_EQ(VARIANT_TRUE, accepted);
  ICachedGraphicPtr graphic;
  ASSERT_EQ(S_OK, green->GraphicByFeature(canvas->Display(), feature, &graphic));
  ASSERT_TRUE(graphic);
  ITacticalGraphicRendererPtr recorded;
  ITacticalGraphicPtr(graphic)->get_Renderer(&recorded);
  // The graphic must name the green variant and not the renderer wrapped inside it. A graphic is
  // rebuilt through the renderer it records, and would turn black if the wrapped one were
  // recorded.
  EXPECT_TRUE(platform::IsSameObject(recorded, green));
  IFeatureGraphicPtr(graphic)->putref_Feature(feature);  // re-bound: rebuilt through its renderer at the drawing
  canvas->Clear(tactest::kWhite);
  canvas->Start();
  graphic->Draw(canvas->Display(), nullptr);
  canvas->Finish();
  canvas->Dump("stub-green-rebuilt");
  // The square around (5, 5) reaches 2 units to each side, so (3, 5) lies on its left edge.
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(3, 5), kGreen, 60));

  ICacheRendererPtr black = Create<ICacheRenderer>(CLSID_AreaObs2525B).p;
  ICachedGraphicPtr blackGraphic;
  // The same feature through the black renderer: a green switch left on by the drawing above would
  // colour this graphic too.
  black->GraphicByFeature(canvas->Display(), feature, &blackGraphic);  // the switch is off again
  canvas->Clear(tactest::kWhite);
  canvas->Start();
  blackGraphic->Draw(canvas->Display(), nullptr);
  canvas->Finish();
  // The same point as in the green check, so the two results differ by renderer alone.
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(3, 5), tactest::kBlack, 60));

  // Settings land in the wrapped renderer; the names and identity are the variant's.
  ITacticalGraphicRendererPtr(green)->put_TextSize(2.5);
  double size = 0;
  // Reads back through the variant what was set through it, which covers the way to the wrapped
  // renderer in both directions.
  ITacticalGraphicRendererPtr(green)->get_TextSize(&size);
  EXPECT_EQ(2.5, size);
  CLSID clsid{};
  IClassIDPtr(green)->GetCLSID(&clsid);
  // Identity is not passed on: the wrapped renderer's class identifier would make the variant
  // indistinguishable from the black one.
  EXPECT_EQ(CLSID_AreaObs2525BG, clsid);
  IUIDPtr extension;
  green->get_EXTCLSID(&extension);
  CComVariant value;
  extension->get_Value(&value);
  EXPECT_STREQ(L"vexoMarvenn.TacticalAreas", value.bstrVal);
}

TEST_F(FamilyFrameTest, SampleElementsCarryTheSampleIdentifier) {
  ICacheRendererPtr points = Create<ICacheRenderer>(CLSID_Points2525B).p;
  ISetPtr rows;
  IGraphicDefSetPtr(points)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr first;
  rows->Next(&first);
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(0, 0, 10, 10);
  ITacticalElementPtr element;
  // Hostile and battalion are chosen because both leave a letter in the identifier, unlike the
  // dashes of an identifier without an echelon.
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(
                      quolAffiliationHostile, quolEchelonBattalion, IGraphicDefPtr(first), bounds, Point(3, 4),
                      VARIANT_TRUE, &element));
  CComBSTR id;
  element->get_MessageString(&id);
  // H in second place is the affiliation and F in twelfth place the echelon; the row supplies DPO
  // in places 5 to 7. The total is 15 characters.
  EXPECT_STREQ(L"GHGPDPO----F--X", id);
  // Without an echelon the identifier has no twelfth letter: 14 characters.
  ITacticalElementPtr noEchelon;
  IConstructTacticalElementPtr(points)->ReturnSampleElement(quolAffiliationHostile, quolEchelonNone,
                                                            IGraphicDefPtr(first), bounds, Point(3, 4), VARIANT_FALSE,
                                                            &noEchelon);
  CComBSTR shortId;
  noEchelon->get_MessageString(&shortId);
  EXPECT_STREQ(L"GHGPDPO------X", shortId);
  IGeometryPtr shape;
  element->get_Shape(&shape);
  // The height starts at 1, so that the 0 expected below must have been written by get_Z.
  double x = 0, y = 0, z = 1;
  IPointPtr(shape)->QueryCoords(&x, &y);
  IPointPtr(shape)->get_Z(&z);
  EXPECT_EQ(3.0, x);
  // The sample point was given by x and y; its height is a real 0 and not an undefined number.
  EXPECT_EQ(0.0, z);
}

// Base persistence: no layer stream has been loaded in this process (version 0), so only the enabled flag is
// read back and the size takes the text size; a damaged stream changes nothing.
TEST_F(FamilyFrameTest, PersistenceAtVersionZeroAndFromDamagedStreams) {
  // Three settings are saved, each different from a new renderer's, to show which of them come
  // back.
  ICacheRendererPtr saved = Create<ICacheRenderer>(CLSID_Lines2525B).p;
  saved->put_IsEnabled(VARIANT_FALSE);
  ITacticalGraphicRendererPtr(saved)->put_TextSize(3.5);
  ITacticalGraphicRenderer2Ptr(saved)->put_Size(7);
  for (bool variantForm : {true, false}) {
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(saved)->Save(styletest::VariantStreamOver(bytes)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved.GetInterfacePtr())->Save(bytes, TRUE));
    datatest::Rewind(bytes);
    ICacheRendererPtr loaded = Create<ICacheRenderer>(CLSID_Lines2525B).p;
    // Set before the load, so that the expectations can tell a value that was kept (1.5) from one
    // that was read (3.5).
    ITacticalGraphicRendererPtr(loaded)->put_TextSize(1.5);
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(loaded)->Load(styletest::VariantStreamOver(bytes)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.GetInterfacePtr())->Load(bytes));
    VARIANT_BOOL enabled = VARIANT_TRUE;
    loaded->get_IsEnabled(&enabled);
    EXPECT_EQ(VARIANT_FALSE, enabled);
    double textSize = 0, size = 0;
    ITacticalGraphicRendererPtr(loaded)->get_TextSize(&textSize);
    ITacticalGraphicRenderer2Ptr(loaded)->get_Size(&size);
    EXPECT_EQ(1.5, textSize);
    // Neither the saved 7 nor a default: at this version the size follows the text size of the
    // loading renderer, which is 1.5.
    EXPECT_EQ(1.5, size);

    // An empty stream is the shortest damaged one: the first read already fails, in either form.
    CComPtr<IStream> empty = datatest::NewMemoryStream();
    ICacheRendererPtr untouched = Create<ICacheRenderer>(CLSID_Lines2525B).p;
    HRESULT hr = variantForm ? IPersistVariantPtr(untouched)->Load(styletest::VariantStreamOver(empty))
                             : CComQIPtr<IPersistStream>(untouched.GetInterfacePtr())->Load(empty);
    EXPECT_TRUE(FAILED(hr));
    // The variable still holds FALSE from the loaded renderer, so TRUE shows that the failed load
    // left the new renderer enabled.
    untouched->get_IsEnabled(&enabled);
    EXPECT_EQ(VARIANT_TRUE, enabled);
  }
}

}  // namespace
}  // namespace frameworktest
