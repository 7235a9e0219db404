// The two meteorological line renderers as a family: identity and catalogue, acceptance of every catalogue
// code and refusal of others with their status, every catalogue row's sample element drawn, and the second
// renderer reached through the all-graphics renderer.
#include <algorithm>
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Runs one set of checks on two line renderers by making each row of kLineFamilies a test
// parameter. The fixture creates the renderer from the row's class identifier, and the tests feed
// it elements whose identifiers IdFor builds around a catalogue code. Catalogue, refusal statuses,
// samples and drawings are then compared with what the row states. The two code lists are the
// reference: they must equal the catalogues in content and in order, and the second one also
// decides what the all-graphics renderer is expected to hold.
const std::vector<std::wstring> kFirstCodes = {L"PFC---", L"PFCU--", L"PFW---", L"PFWU--", L"PFO---",
                                               L"PFS---", L"PXT---", L"PXR---", L"PXS---", L"WJ----"};
// Nine of the ten codes of the first list recur here; PXS--- does not. That gap supplies the
// foreign code of the second row and the single case in which the last test expects a refusal.
const std::vector<std::wstring> kSecondCodes = {
    L"PFC---", L"PFCU--", L"PFC-FG", L"PFC-FY", L"PFW---", L"PFWU--", L"PFW-FG", L"PFW-FY", L"PFO---", L"PFOU--",
    L"PFO-FY", L"PFS---", L"PFSU--", L"PFS-FG", L"PFS-FY", L"PXT---", L"PXR---", L"PXSQ--", L"PXIL--", L"PXSH--",
    L"PXITCZ", L"PXCV--", L"PXITD-", L"WJ----", L"WS----", L"IPIB--", L"IPCO--", L"IPIS--", L"IPIT--", L"IPID--",
    L"IPTH--", L"IPFF--", L"IDID--", L"ILOV--", L"ILUC--", L"ILOR--", L"ILIEO-", L"ILIEE-", L"ILIER-", L"IOC---",
    L"IOCS--", L"IOL---", L"IOLF--", L"HDDL--", L"HDDC--", L"HCC---", L"HCF---", L"HPBA--", L"HPBP--", L"HPMO--",
    L"HPMRA-", L"HPMRB-", L"HPSPA-", L"HPSPB-", L"HPSPS-", L"HALLA-", L"HHDB--", L"HHDR--", L"TCCCFE", L"TCCCFF",
    L"L-ML--", L"L-RA--", L"MCA---", L"MCD---", L"MPA---"};

// What differs between the two renderers, one row each. The row holds addresses of the identifiers
// and code lists, so these have to live as long as the tests do, which objects at namespace scope
// do.
struct LineFamily {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* progId;
  const std::vector<std::wstring>* codes;
  bool atmosphericOnly;    // category "A" only, and arcs refused
  const wchar_t* foreign;  // a code of the other renderer
};

const LineFamily kLineFamilies[] = {
    {"First", &CLSID_METOCLines2525B, &IID_IMETOCLines2525B, L"Meteorology Linear Graphics (2525B)",
     L"vexoMarvenn.METOCLines2525B", &kFirstCodes, true, L"PXSQ--"},
    {"Second", &CLSID_METOCLinesChange1, &IID_IMETOCLinesChange1, L"METOC Line Graphics 2",
     L"vexoMarvenn.METOCLinesChange1", &kSecondCodes, false, L"PXS---"},
};

class METOCLinesFamilyTest : public C2GeneralTest, public ::testing::WithParamInterface<LineFamily> {
 protected:
  // The base fixture is set up first, then the renderer is created anew for each test from the
  // class identifier of the current row.
  void SetUp() override {
    C2GeneralTest::SetUp();
    renderer = Renderer(*GetParam().clsid);
  }
  // Three points joined by two straight segments, so neither the geometry type nor an arc can
  // cause a refusal. The tests that vary the identifier rely on that.
  IGeometryPtr Shape() { return IGeometryPtr(Polyline({{0, 0}, {30, 10}, {40, -5}})); }
  // Builds 15 characters: scheme W, the category, two dashes, the six-character code at indices 4
  // to 9 and five dashes. PFC--- becomes WA--PFC--------. The tests change single indices, so a
  // code of another length would shift what they hit.
  static std::wstring IdFor(const std::wstring& code, wchar_t category = L'A') {
    return std::wstring(L"W") + category + L"--" + code + L"-----";
  }
  // A polyline whose first segment is the half circle from (0, 0) over (5, 5) to (10, 0), followed
  // by a straight one to (20, 0). It is still a polyline, so a refusal has to come from the arc
  // and not from the geometry type.
  IGeometryPtr ArcFirst() {
    IPolylinePtr arc = Create<IPolyline>(CLSID_Polyline).p;
    ICircularArcPtr bend = Create<ICircularArc>(CLSID_CircularArc).p;
    IConstructCircularArcPtr(bend)->ConstructThreePoints(Point(0, 0), Point(5, 5), Point(10, 0), VARIANT_FALSE);
    ISegmentCollectionPtr(arc)->AddSegment(ISegmentPtr(bend));
    ISegmentCollectionPtr(arc)->AddSegment(Segment(10, 0, 20, 0));
    return IGeometryPtr(arc);
  }
  ICacheRendererPtr renderer;
};

TEST_P(METOCLinesFamilyTest, IdentityAndCatalogue) {
  const LineFamily& family = GetParam();
  // Vectors compare element by element, so a reordered catalogue fails here as well as a missing
  // or added code.
  EXPECT_EQ(*family.codes, CatalogueCodes(renderer));
  CComBSTR name, progId;
  renderer->get_Name(&name);
  IProgIDPtr(renderer)->get_ProgID(&progId);
  EXPECT_STREQ(family.name, name);
  EXPECT_STREQ(family.progId, progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(*family.clsid, clsid);
  CComQIPtr<ISupportErrorInfo> errors(renderer.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(*family.identity));
  // S_FALSE and not an error code: error information is reported for the renderer's own interface
  // only, even though it is used through ICacheRenderer as well.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : *family.codes) {
    IGraphicDefPtr row = DefinitionOf(renderer, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolyline, type);
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    // Both limits are 0, yet the acceptance test passes lines of three points; a maximum of 0
    // therefore does not bar longer lines.
    EXPECT_EQ(0, least);
    EXPECT_EQ(0, most);
    CComBSTR notes, category, scheme;
    row->get_ConstructionNotes(&notes);
    IGraphicDef2Ptr(row)->get_Category(&category);
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    EXPECT_STREQ(L"Simple polyline.", notes);
    EXPECT_STREQ(L"W", scheme);
    EXPECT_STREQ(code == L"HHDR--" ? L"S" : L"-", category);
  }
}

TEST_P(METOCLinesFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  const LineFamily& family = GetParam();
  // Starts at a value that no check expects, so a status that is never written shows up at the
  // first comparison.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : *family.codes) {
    // Narrowing character by character loses nothing because the codes are plain ASCII.
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Characters 3, 4 and 11 on are not looked at; a lower-case feature identifier is upper-cased.
    std::wstring id = IdFor(code);
    id[2] = L'X';
    id[14] = L'Q';
    EXPECT_TRUE(Accepts(renderer, Element(id, Shape()), &status));
    EXPECT_EQ(quolRendererStatusOK, status);
    std::wstring lower = IdFor(code);
    // The whole identifier is lowered, so the scheme and category letters are covered along with
    // the code. This check goes through a feature instead of a tactical element.
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(lower, Shape()), &accepted));
    EXPECT_EQ(VARIANT_TRUE, accepted);
    // An oceanographic identifier: only the second renderer takes any category.
    EXPECT_EQ(!family.atmosphericOnly, Accepts(renderer, Element(IdFor(code, L'O'), Shape()), &status));
    EXPECT_EQ(family.atmosphericOnly ? quolRendererStatusSymbolID : quolRendererStatusOK, status);
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), IGeometryPtr(Point(1, 2))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code), IGeometryPtr(Polygon({{0, 0}, {9, 0}, {9, 9}}))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    // Fourteen characters, one short of what IdFor builds. The code is still complete, but the
    // length alone gives the field status and not the symbol status.
    EXPECT_FALSE(Accepts(renderer, Element(IdFor(code).substr(0, 14), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolIDField, status);
    // One wrong character at a time: another scheme at 0, a changed last code character at 9, a
    // changed first one at 4. At 9 the letter depends on the code, so it always differs: PFC---
    // becomes PFC--X and PFC-FG becomes PFC-F-.
    for (auto [position, letter] : {std::pair{0, L'G'}, {9, code[5] == L'-' ? L'X' : L'-'}, {4, L'Z'}}) {
      std::wstring other = IdFor(code);
      other[position] = letter;
      EXPECT_FALSE(Accepts(renderer, Element(other, Shape()), &status)) << position;
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
    // A first segment that is an arc: only the first renderer refuses it.
    EXPECT_EQ(!family.atmosphericOnly, Accepts(renderer, Element(IdFor(code), ArcFirst()), &status));
    EXPECT_EQ(family.atmosphericOnly ? quolRendererStatusArc : quolRendererStatusOK, status);
  }
  // A code of the other renderer, and a point code of the category.
  EXPECT_FALSE(Accepts(renderer, Element(IdFor(family.foreign), Shape()), &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
  // For the second renderer category O is no obstacle, so there the code itself has to cause the
  // refusal.
  EXPECT_FALSE(Accepts(renderer, Element(IdFor(L"HHRS--", L'O'), Shape()), &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
  // No identifier at all, and an element without a shape (an error, not a refusal).
  VARIANT_BOOL answer = VARIANT_TRUE;
  EXPECT_EQ(S_OK, renderer->CanRenderFeature(Feature(L"", Shape()), &answer));
  EXPECT_EQ(VARIANT_FALSE, answer);
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(renderer));
  ITacticalElementPtr shapeless = Create<ITacticalElement>(CLSID_TacticalElement).p;
  shapeless->put_MessageString(CComBSTR(IdFor(family.codes->front()).c_str()));
  // Preset to true, so the check below proves that the call writes false even when it returns an
  // error.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(shapeless, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
}

TEST_P(METOCLinesFamilyTest, EverySampleElementDraws) {
  if (GetParam().atmosphericOnly)
    ExpectSamplesDraw(renderer, *GetParam().codes, {quolAffiliationAtmospheric});
  else
    ExpectSamplesDraw(renderer, *GetParam().codes, {quolAffiliationAtmospheric, quolAffiliationOceanic});
  // The box is 100 wide and 50 high around the origin. The four expected points lie 20 and 10 from
  // the centre across and 5 up or down, which is a fifth and a tenth of the width and a tenth of
  // the height.
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  IConstructTacticalElementPtr(renderer)->ReturnSampleElement(quolAffiliationOceanic, quolEchelonNull,
                                                              DefinitionOf(renderer, L"WJ----"), bounds, Point(0, 0),
                                                              VARIANT_FALSE, &sample);
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"WO--WJ---------", id);
  // The first renderer builds an oceanic sample on request although it refuses category O when
  // asked to draw it.
  EXPECT_EQ(!GetParam().atmosphericOnly, Accepts(renderer, sample));
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-20, 0}, {-10, 5}, {10, -5}, {20, 0}}}, shape, 1e-9);
}

// The all-graphics renderer holds the second renderer only: the first one's squall line is not among its
// graphics, its other codes are drawn by the second.
TEST_P(METOCLinesFamilyTest, SecondRendererIsTheAllGraphicsRenderersMeteorologicalLines) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : *GetParam().codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // True for every code of the second row; in the first row only PXS--- gives false and takes
    // the refusal branch.
    const bool held = std::find(kSecondCodes.begin(), kSecondCodes.end(), code) != kSecondCodes.end();
    EXPECT_EQ(held, union_.end() != std::find(union_.begin(), union_.end(), code));
    if (held)
      ExpectDrawnThrough(all, Element(IdFor(code), Shape()), CLSID_METOCLinesChange1);
    else
      EXPECT_FALSE(Accepts(all, Element(IdFor(code), Shape())));
  }
}

INSTANTIATE_TEST_SUITE_P(METOCLines, METOCLinesFamilyTest, ::testing::ValuesIn(kLineFamilies),
                         [](const ::testing::TestParamInfo<LineFamily>& info) {
                           // The label becomes part of the test name, where the framework allows
                           // letters, digits and underscores only.
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace c2generaltest
