// The meteorological area renderer as a family: identity and catalogue, acceptance of every catalogue code
// and refusal of others with their status, every catalogue row's sample element drawn, and the renderer
// reached through the all-graphics renderer.
#include <algorithm>
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// The order is part of the expectation: IdentityAndCatalogue compares this whole vector with the
// catalogue, so a code added to the renderer must be put at the same place here. Every entry is
// exactly six characters, padded with dashes, because IdFor and the position-based edits below
// count on that width.
const std::vector<std::wstring> kCodes = {
    L"WSTSWA", L"BAIF--", L"BAMV--", L"BATB--", L"BAI---", L"BALPNC", L"BALPC-", L"BAFP--", L"BAT---", L"BAFG--",
    L"BAD---", L"BAFF--", L"HDDA--", L"HCI---", L"HCB---", L"HCW---", L"HCF---", L"HPBA--", L"HPFF--", L"HPMD--",
    L"HPMO--", L"HABP--", L"HHD---", L"HHDF--", L"HHDK--", L"HHDD--", L"OBVA--", L"OBVB--", L"OBVC--", L"OBVD--",
    L"OBVE--", L"OBVF--", L"OBVG--", L"OBVH--", L"OBVI--", L"BSF---", L"BSG---", L"BSM---", L"BST---", L"GMSR--",
    L"GMSC--", L"GMSSVS", L"GMSSC-", L"GMSSM-", L"GMSSF-", L"GMSSVF", L"GMSIVF", L"GMSIF-", L"GMSIM-", L"GMSIC-",
    L"GMSB--", L"GMS-CO", L"GMS-PH", L"GMS-SH", L"GML---", L"GMN---", L"GMRS--", L"GMRM--", L"GMRR--", L"GMCL--",
    L"GMCM--", L"GMCH--", L"GMIBA-", L"GMIBB-", L"GMIBC-", L"GMIBD-", L"GMIBE-", L"GMBCA-", L"GMBCB-", L"GMBCC-",
    L"GMBTA-", L"GMBTB-", L"GMBTC-", L"GMBTD-", L"GMBTE-", L"GMBTF-", L"GMBTG-", L"GMBTH-", L"GMBTI-", L"L-MA--",
    L"L-SA--", L"L-TA--", L"L-O---", L"MCC---", L"MOA---"};

class METOCAreasFamilyTest : public C2GeneralTest {
 protected:
  // The base SetUp runs first, so that whatever the shared fixture prepares is in place before the
  // renderer is asked for. Each test gets a renderer of its own.
  void SetUp() override {
    C2GeneralTest::SetUp();
    areas = Renderer(CLSID_METOCAreasChange1);
  }
  // A 30 by 20 rectangle with four distinct corners, made by a new call for each element rather
  // than kept in the fixture.
  IGeometryPtr Shape() { return IGeometryPtr(Polygon({{0, 0}, {30, 0}, {30, 20}, {0, 20}})); }
  // Builds the 15-character identifier: W, the category, two dashes, the six-character code and
  // five dashes. IdFor(L"BSM---") gives "WO--BSM--------". The category therefore sits at index 1
  // and the code at indexes 4 to 9, which the refusal test relies on.
  static std::wstring IdFor(const std::wstring& code, wchar_t category = L'O') {
    return std::wstring(L"W") + category + L"--" + code + L"-----";
  }
  ICacheRendererPtr areas;
};

TEST_F(METOCAreasFamilyTest, IdentityAndCatalogue) {
  EXPECT_EQ(kCodes, CatalogueCodes(areas));
  CComBSTR name, progId;
  areas->get_Name(&name);
  IProgIDPtr(areas)->get_ProgID(&progId);
  EXPECT_STREQ(L"METOC Area Graphics 2", name);
  EXPECT_STREQ(L"vexoMarvenn.METOCAreasChange1", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(areas.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_METOCAreasChange1, clsid);
  CComQIPtr<ISupportErrorInfo> errors(areas.GetInterfacePtr());
  // Error information is claimed for the renderer's own interface, while ICacheRenderer, which it
  // also implements, must give S_FALSE.
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMETOCAreasChange1));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    IGraphicDefPtr row = DefinitionOf(areas, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPolygon, type);
    // Started at -1 because 0 is the right answer for nearly every row, so a getter that wrote
    // nothing could not pass.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    // WSTSWA is the one row with point limits. Its 5 and 6 agree with the "4 or 5 point" note once
    // the repeated closing vertex is counted: the sample expected further down has five distinct
    // points and six vertices.
    const bool storm = code == L"WSTSWA";
    EXPECT_EQ(storm ? 5 : 0, least);
    EXPECT_EQ(storm ? 6 : 0, most);
    CComBSTR notes, category, hierarchy;
    row->get_ConstructionNotes(&notes);
    row->get_Hierarchy(&hierarchy);
    IGraphicDef2Ptr(row)->get_Category(&category);
    EXPECT_STREQ(storm ? L"4 or 5 point polygon. 5th point determines location of DTG label." : L"Basic polygon.",
                 notes);
    // HPFF-- is the one row whose category is "S"; the others carry a dash.
    EXPECT_STREQ(code == L"HPFF--" ? L"S" : L"-", category);
    if (code == L"HPFF--") {
      EXPECT_STREQ(L"METOC/Oceanic/Hydrography/Ports And Harbors/Fishing/Fish Stakes-Traps-Weirs", hierarchy);
    }
    if (code == L"BAD---") {
      EXPECT_STREQ(L"METOC/Atmospheric/Bounded Areas Of Weather/Dust or Sand", hierarchy);
    }
  }
}

TEST_F(METOCAreasFamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  // Starts as an error value, so the first OK below has to be written by the call.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Any category, and any number of vertices.
    for (wchar_t category : {L'A', L'O', L'S', L'-'}) {
      // The category letter does not affect acceptance, so the same code passes with each of the
      // four, the dash included.
      EXPECT_TRUE(Accepts(areas, Element(IdFor(code, category), Shape()), &status));
      EXPECT_EQ(quolRendererStatusOK, status);
    }
    // A triangle is accepted for WSTSWA too, although its catalogue row gives a minimum of 5: the
    // limits describe the row and are not enforced by the check.
    EXPECT_TRUE(Accepts(areas, Element(IdFor(code), IGeometryPtr(Polygon({{0, 0}, {9, 0}, {9, 9}})))));
    std::wstring lower = IdFor(code);
    // Lowers the whole identifier, the leading W and the category included, so matching must
    // ignore case throughout.
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, areas->CanRenderFeature(Feature(lower, Shape()), &accepted));
    EXPECT_EQ(VARIANT_TRUE, accepted);
    EXPECT_FALSE(Accepts(areas, Element(IdFor(code), IGeometryPtr(Polyline({{0, 0}, {9, 0}}))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    EXPECT_FALSE(Accepts(areas, Element(IdFor(code), IGeometryPtr(Point(1, 1))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    // One character short of 15. This is reported as a bad identifier field, distinct from the
    // SymbolID status given to a full-length identifier with no matching row.
    EXPECT_FALSE(Accepts(areas, Element(IdFor(code).substr(0, 14), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolIDField, status);
    // Spoils one character at a time: the leading W, the last character of the code and its first.
    // The last one is switched between dash and letter, so BSM--- becomes BSM--X and GMSSVS
    // becomes GMSSV-, neither of them in the catalogue. The first entry spells out std::pair
    // because the element type is deduced from it.
    for (auto [position, letter] : {std::pair{0, L'G'}, {9, code[5] == L'-' ? L'X' : L'-'}, {4, L'Z'}}) {
      std::wstring other = IdFor(code);
      other[position] = letter;
      EXPECT_FALSE(Accepts(areas, Element(other, Shape()), &status)) << position;
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
  }
  // A line code and a point code of the category.
  for (const wchar_t* foreign : {L"HDDL--", L"HHRS--"}) {
    EXPECT_FALSE(Accepts(areas, Element(IdFor(foreign), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
  // Starts as true, so the refusal has to be written by the call.
  VARIANT_BOOL answer = VARIANT_TRUE;
  EXPECT_EQ(S_OK, areas->CanRenderFeature(Feature(L"", Shape()), &answer));
  EXPECT_EQ(VARIANT_FALSE, answer);
  // CanRenderFeature hands back no status, so it is read from the renderer afterwards.
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(areas));
  // An element without a shape is an error, not a refusal.
  ITacticalElementPtr shapeless = Create<ITacticalElement>(CLSID_TacticalElement).p;
  shapeless->put_MessageString(CComBSTR(IdFor(L"BSM---").c_str()));
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(areas)->CanRenderTacticalElement(shapeless, &answer));
  EXPECT_EQ(VARIANT_FALSE, answer);
}

TEST_F(METOCAreasFamilyTest, EverySampleElementDraws) {
  // Samples are drawn for both the atmospheric and the oceanic affiliation, since the codes accept
  // either category.
  ExpectSamplesDraw(areas, kCodes, {quolAffiliationAtmospheric, quolAffiliationOceanic});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // A 100 by 50 envelope around the origin. The rectangle expected for HDDA-- is 20 by 10, one
  // fifth of it each way.
  bounds->PutCoords(-50, -25, 50, 25);
  for (const wchar_t* code : {L"HDDA--", L"WSTSWA"}) {
    ITacticalElementPtr sample;
    IConstructTacticalElementPtr(areas)->ReturnSampleElement(quolAffiliationOceanic, quolEchelonNull,
                                                             DefinitionOf(areas, code), bounds, Point(0, 0),
                                                             VARIANT_FALSE, &sample);
    CComBSTR id;
    sample->get_MessageString(&id);
    // The oceanic affiliation shows up as the O in the sample's identifier.
    EXPECT_STREQ((std::wstring(L"WO--") + code + L"-----").c_str(), id);
    IGeometryPtr shape;
    sample->get_Shape(&shape);
    // The storm sample shares the first three corners, then has its fourth far out at (-45, -35)
    // and a fifth at (0, 0), the point that its construction notes tie to the DTG label.
    if (std::wstring(code) == L"WSTSWA")
      ExpectParts({{{-10, 5}, {10, 5}, {10, -5}, {-45, -35}, {0, 0}, {-10, 5}}}, shape, 1e-9);
    else
      ExpectParts({{{-10, 5}, {10, 5}, {10, -5}, {-10, -5}, {-10, 5}}}, shape, 1e-9);
  }
}

TEST_F(METOCAreasFamilyTest, TheAllGraphicsRendererDrawsItsAreasLast) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Checks presence only; the position of the codes in the larger catalogue is left open.
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    ExpectDrawnThrough(all, Element(IdFor(code), Shape()), CLSID_METOCAreasChange1);
  }
}

}  // namespace
}  // namespace c2generaltest
