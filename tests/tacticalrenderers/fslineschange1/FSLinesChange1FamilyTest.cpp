// The second-set fire-support line renderer as a family: identity and catalogue, acceptance of every catalogue
// code and refusal of others with their status (arcs first, geometry, identifier, a feature whose test fails),
// every catalogue row's sample element drawn, and the family reached through the all-graphics renderer.
#include <algorithm>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Pairs a six-character code with one vertex count, which the catalogue must report as both the
// minimum and the maximum, so 2 means exactly two vertices. The table of these rows drives the
// identity, acceptance, sample and dispatch tests, so a code added to it is checked in all four.
// The arc test and the failing-feature test stand apart and use the code LT---- or no code at all.
struct LineRow {
  const wchar_t* code;
  LONG points;  // the minimum and maximum vertex count (0: any)
};

// The order counts, because the codes are compared as a whole list with the catalogue: a row
// moved, missing or repeated fails the identity test. The codes keep six characters, padded with
// dashes, since the tests index into them and build ids of fixed positions from them.
const LineRow kFsLineRows[] = {{L"LT----", 0}, {L"LTS---", 0}, {L"LTF---", 2}, {L"LCF---", 0}, {L"LCC---", 0},
                               {L"LCN---", 0}, {L"LCR---", 0}, {L"ACSR--", 2}, {L"ACAR--", 2}, {L"ACFR--", 2},
                               {L"ACNR--", 2}, {L"ACRR--", 2}, {L"ACPR--", 2}, {L"AZIR--", 2}, {L"AZXR--", 2},
                               {L"AZSR--", 2}, {L"AZCR--", 2}, {L"AZDR--", 2}, {L"AZFR--", 2}, {L"AZZR--", 2},
                               {L"AZBR--", 2}, {L"AZVR--", 2}};

std::vector<std::wstring> FsLineCodes() {
  std::vector<std::wstring> codes;
  for (const LineRow& row : kFsLineRows) codes.emplace_back(row.code);
  return codes;
}

// A feature with an object id whose shape cannot be read.
class UnreadableFeature : public tactest::ShapeFeature {
 public:
  // Succeeds, so that of the two overrides only the shape's reports a failure.
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOid) override {
    *hasOid = VARIANT_TRUE;
    return S_OK;
  }
  // The out pointer is cleared before the failure is returned, so a caller's smart pointer holds
  // null and not a stray address to release.
  STDMETHOD(get_Shape)(IGeometry** shape) override {
    *shape = nullptr;
    return E_UNEXPECTED;
  }
};

class FSLinesChange1FamilyTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(CLSID_FSLinesChange1);
  }
  // Two vertices suit both kinds of row, those that take any count and those that take exactly
  // two.
  IGeometryPtr Shape() { return IGeometryPtr(Polyline({{0, 0}, {30, 10}})); }
  // Builds the 15-character id, with the affiliation at index 1 and the code at 4 to 9: LT----
  // gives GFFPLT--------X.
  static std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"FP" + code + L"----X";
  }
  ICacheRendererPtr renderer;
};

TEST_F(FSLinesChange1FamilyTest, IdentityAndCatalogue) {
  EXPECT_EQ(FsLineCodes(), CatalogueCodes(renderer));
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(L"Fire Support Linear Graphics 2", name);
  EXPECT_STREQ(L"vexoMarvenn.FSLinesChange1", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_FSLinesChange1, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IFSLinesChange1));
  // S_FALSE is itself a success code, so the exact value is compared; a test for success alone
  // could not tell the two answers apart.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IFSAreasChange1));
  for (const LineRow& row : kFsLineRows) {
    IGraphicDefPtr definition = DefinitionOf(renderer, row.code);
    SHORT type = 0;
    IGeometryLimitsPtr(definition)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolyline, type);
    // Both start at -1 because 0 is a valid expectation: a getter that left its argument alone
    // would otherwise pass on the rows of 0.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(definition)->get_MinPointCount(&least);
    IGeometryLimitsPtr(definition)->get_MaxPointCount(&most);
    EXPECT_EQ(row.points, least);
    EXPECT_EQ(row.points, most);
  }
}

TEST_F(FSLinesChange1FamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  for (const std::wstring& code : FsLineCodes()) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    const IGeometryPtr point(Point(1, 2)), area(Polygon({{0, 0}, {0, 9}, {9, 9}}));
    // The pairs give a zero-based position in the id and a character unlike the one there.
    // Position 9 is the code's last character, code[5], so the choice between X and a dash keeps
    // the replacement different: ACSR-- turns GFFPACSR------X into GFFPACSR-X----X.
    ExpectCodeAcceptance(renderer, IdFor(code), Shape(), point,
                         {{0, L'S'}, {2, L'G'}, {9, code[5] == L'-' ? L'X' : L'-'}}, {IdFor(code, L'H')});
    ExpectRefused(renderer, {IdFor(code)}, area, quolRendererStatusWrongGeometry);
    // A feature of another geometry is refused with the same status.
    for (IGeometryPtr wrong : {point, area}) {
      VARIANT_BOOL accepted = VARIANT_TRUE;
      EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(IdFor(code), wrong), &accepted));
      // The call itself succeeds on a refusal, and the reason is kept by the renderer, so it is
      // read straight after the call it belongs to.
      EXPECT_EQ(quolRendererStatusWrongGeometry, Status(renderer));
    }
  }
  // The area renderer's codes and the first set's lines.
  ExpectRefused(renderer, {IdFor(L"ACSI--"), IdFor(L"LC----"), IdFor(L"LL----")}, Shape());
}

TEST_F(FSLinesChange1FamilyTest, AFirstArcIsRefusedBeforeTheGeometryAndALaterOneIsNot) {
  IPolylinePtr arced = Create<IPolyline>(CLSID_Polyline).p;
  ICircularArcPtr arc = Create<ICircularArc>(CLSID_CircularArc).p;
  // A half circle of radius 10 about the origin, from (-10, 0) to (10, 0); the straight segments
  // of both lines below meet it at these ends.
  arc->PutCoords(Point(0, 0), Point(-10, 0), Point(10, 0), VARIANT_FALSE);
  ISegmentCollectionPtr(arced)->AddSegment(ISegmentPtr(arc));
  ISegmentCollectionPtr(arced)->AddSegment(Segment(10, 0, 20, 0));
  // Starts as OK, so the arc status can only come from the call.
  quolRendererStatusEnum status = quolRendererStatusOK;
  EXPECT_FALSE(Accepts(renderer, Element(IdFor(L"LT----"), IGeometryPtr(arced)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(IdFor(L"LT----"), IGeometryPtr(arced)), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusArc, Status(renderer));
  // The same arc now comes second, after a straight segment ending at (-10, 0). Only the order
  // differs from the refused line, which shows that the position of the arc decides.
  IPolylinePtr later = Create<IPolyline>(CLSID_Polyline).p;
  ISegmentCollectionPtr(later)->AddSegment(Segment(-20, 0, -10, 0));
  ISegmentCollectionPtr(later)->AddSegment(ISegmentPtr(arc));
  EXPECT_TRUE(Accepts(renderer, Element(IdFor(L"LT----"), IGeometryPtr(later))));
}

TEST_F(FSLinesChange1FamilyTest, AFeatureWhoseTestFailsIsRefusedWithTheUnknownErrorStatus) {
  CComObject<UnreadableFeature>* unreadable = nullptr;
  ASSERT_EQ(S_OK, CComObject<UnreadableFeature>::CreateInstance(&unreadable));
  // CreateInstance hands back an object with a reference count of zero. This pointer takes the
  // first reference and frees the object at the end, so it must be made before the feature is
  // passed on.
  IFeaturePtr shapeless(static_cast<IFeature*>(unreadable));
  VARIANT_BOOL accepted = VARIANT_TRUE;
  // The shape's E_UNEXPECTED does not come through as the result: the call succeeds, the flag
  // turns false and the status tells of the error.
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(shapeless, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusUnknownError, Status(renderer));
  // A null out parameter is the caller's mistake and, unlike a refusal, does fail the call.
  EXPECT_EQ(E_POINTER, renderer->CanRenderFeature(shapeless, nullptr));
}

TEST_F(FSLinesChange1FamilyTest, EverySampleElementDraws) {
  ExpectSamplesDraw(renderer, FsLineCodes(),
                    {quolAffiliationFriend, quolAffiliationHostile, quolAffiliationNeutral, quolAffiliationUnknown});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // The expected vertices below belong to these bounds, 100 by 50 about the origin: the sample
  // reaches 20 to either side, a fifth of the width.
  bounds->PutCoords(-50, -25, 50, 25);
  for (const std::wstring& code : FsLineCodes()) {
    ITacticalElementPtr sample;
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                        quolAffiliationFriend, quolEchelonNull, DefinitionOf(renderer, code), bounds, Point(0, 0),
                        VARIANT_FALSE, &sample));
    CComBSTR id;
    sample->get_MessageString(&id);
    // Ten characters cover the four leading ones and the code, as in GFFPLT----; what follows them
    // is not compared.
    EXPECT_EQ(L"GFFP" + code, std::wstring(id.m_str, 10));
    // The four-point sample polyline, the two-point graphics' too.
    IGeometryPtr shape;
    sample->get_Shape(&shape);
    ExpectParts({{{-20, 0}, {-10, 5}, {10, -5}, {20, 0}}}, shape);
  }
}

TEST_F(FSLinesChange1FamilyTest, TheAllGraphicsRendererDispatchesToIt) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : FsLineCodes()) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // The rectangles are drawn from a width.
    ITacticalElementPtr element = Element(IdFor(code), Shape());
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    // Set for each code alike, including the plain lines, which saves the loop from telling the
    // rectangles apart.
    properties->SetProperty(CComBSTR(L"Direction"), CComVariant(1500.0));
    ExpectDrawnThrough(all, element, CLSID_FSLinesChange1);
  }
}

}  // namespace
}  // namespace c2generaltest
