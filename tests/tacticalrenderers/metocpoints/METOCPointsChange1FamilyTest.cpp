// The second meteorological and oceanographic point renderer as a family: identity and catalogue, acceptance
// of every catalogue code in both categories and refusal of others with their status, the wind plot's speed
// and direction, every catalogue row's sample element drawn, and the renderer reached through the
// all-graphics renderer.
#include <algorithm>
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

// Each entry is the six characters that stand at indexes 4 to 9 of a symbol identifier. The order
// counts as well as the content, because IdentityAndCatalogue compares the whole vector with the
// renderer's catalogue. A new row therefore has to go in at its catalogue position, and the
// expected count of 196 has to follow it.
const std::vector<std::wstring> kPointCodes = {
    L"PL----", L"PC----", L"PLT---", L"PH----", L"PA----", L"PHT---", L"TL----", L"TM----", L"TS----", L"TE----",
    L"T-MW--", L"ICL---", L"ICM---", L"ICS---", L"IRL---", L"IRM---", L"IRS---", L"IML---", L"IMM---", L"IMS---",
    L"WC----", L"WP----", L"CCCSCS", L"CCCSFC", L"CCCSSC", L"CCCSBC", L"CCCSOC", L"CCCSOB", L"WSR-LI", L"WSR-LC",
    L"WSR-MI", L"WSR-MC", L"WSR-HI", L"WSR-HC", L"WSRFL-", L"WSRFMH", L"WSRSL-", L"WSRSMH", L"WSRST-", L"WSD-LI",
    L"WSD-LC", L"WSD-MI", L"WSD-MC", L"WSD-HI", L"WSD-HC", L"WSDFL-", L"WSDFMH", L"WSM-L-", L"WSM-MH", L"WSMSL-",
    L"WSMSMH", L"WSS-LI", L"WSS-LC", L"WSS-MI", L"WSS-MC", L"WSS-HI", L"WSS-HC", L"WSSBLM", L"WSSBH-", L"WSSG--",
    L"WSSSL-", L"WSSSMH", L"WSGRL-", L"WSGRMH", L"WSIC--", L"WSPLL-", L"WSPLM-", L"WSPLH-", L"WST-NP", L"WSTMR-",
    L"WSTHR-", L"WSTMH-", L"WSTHH-", L"WST-FC", L"WST-SQ", L"WST-LG", L"WSFGPS", L"WSFGCS", L"WSFGP-", L"WSFGSV",
    L"WSFGSO", L"WSFGFV", L"WSFGFO", L"WSBR--", L"WSFU--", L"WSHZ--", L"WSDSLM", L"WSDSS-", L"WSDD--", L"WSDB--",
    L"WSTSD-", L"WSTSS-", L"WSTSH-", L"WSVE--", L"WSVA--", L"WST-LV", L"WSF-LV", L"WSUKP-", L"GND-NC", L"GNM---",
    L"GNW-SW", L"GNFL--", L"GNFZ--", L"GNG-TI", L"GNLDN-", L"GNLDTC", L"GNLDMC", L"GNDEWC", L"GSI---", L"GSSCL-",
    L"GSSCH-", L"GSSCCE", L"GSSCCU", L"GSSLL-", L"GSSLH-", L"GSSLCE", L"GSSLCU", L"GSSDC-", L"IB----", L"IBM---",
    L"IBBS--", L"IBG---", L"IBMG--", L"IBBB--", L"IBBBM-", L"IBGL--", L"IBGLM-", L"IBF---", L"IBII--", L"ICWB--",
    L"ICWR--", L"ICIF--", L"IDC---", L"IDD---", L"IDS---", L"II----", L"IITM--", L"IITE--", L"IIP---", L"ISC---",
    L"ISS---", L"ITRH--", L"ITR---", L"ITBB--", L"HDS---", L"HPB-O-", L"HPB-A-", L"HPBA--", L"HPCP--", L"HPFH--",
    L"HPFS--", L"HPFS-*", L"HPML--", L"HPMO--", L"HPM-R-", L"HPM-FC", L"HPM-CC", L"HPD---", L"HABA--", L"HABB--",
    L"HABM--", L"HABP--", L"HAL---", L"HALV--", L"HALH--", L"HHRS--", L"HHRA--", L"HHDF--", L"HHDK--", L"HHDMDB",
    L"HHDMDF", L"HHDS--", L"HHDWA-", L"HHDWB-", L"HHDE--", L"BFC-S-", L"BFC-M-", L"BFC-CL", L"BFC-SI", L"BFC-ST",
    L"BFC-G-", L"BFC-P-", L"BFC-CB", L"BFC-R-", L"BFC-CO", L"BFC-SH", L"BFQ-F-", L"BFQ-M-", L"BFQ-C-", L"TCCW--",
    L"TCCTD-", L"TCCTG-", L"MF----", L"ML----", L"MOA---", L"MPA---",
};

// GoogleTest makes a new fixture object for each test, and SetUp fetches the renderer again after
// the base class has been set up.
class METOCPointsChange1FamilyTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_METOCPointsChange1);
  }
  // The shape of the accepted cases is a point, because this renderer answers a polyline with
  // quolRendererStatusWrongGeometry.
  IGeometryPtr Shape() { return IGeometryPtr(Point(3, 4)); }
  // Puts the six-character code between a four-character head and five dashes, 15 characters in
  // all: IB---- with the default category becomes WO--IB---------. The acceptance test relies on
  // this layout when it changes single characters by index and when it cuts the result to 14.
  static std::wstring IdFor(const std::wstring& code, wchar_t category = L'O') {
    return std::wstring(L"W") + category + L"--" + code + L"-----";
  }
  // A wind plot element with the speed and direction properties that are given.
  ITacticalElementPtr WindPlot(const wchar_t* speed, const wchar_t* direction) {
    ITacticalElementPtr element = Element(IdFor(L"WP----", L'A'), Shape());
    IPropertySetPtr properties;
    element->get_PropertySet(&properties);
    // A null argument leaves the property out of the set, while an empty string stores it with an
    // empty value. The two cases are kept apart because the renderer has to refuse both.
    if (speed) properties->SetProperty(CComBSTR(L"Speed"), CComVariant(speed));
    if (direction) properties->SetProperty(CComBSTR(L"Direction"), CComVariant(direction));
    return element;
  }
  // A stored wind-plot point feature of a class with the identifier field and the named text fields.
  IFeaturePtr WindPlotFeature(std::initializer_list<const wchar_t*> textFields) {
    // The named text fields exist in the class but get no value here. The raw pointer behind .p is
    // valid while the temporary that owns it lives, and the IFeaturePtr takes its own reference
    // before that temporary goes at the end of the statement.
    return IFeaturePtr(AddFeature(NewFeatureClass(vexoGeometryPoint, 15, L"Symbol_ID", textFields), Shape(),
                                  IdFor(L"WP----", L'A').c_str())
                           .p);
  }
  ICacheRendererPtr points;
};

TEST_F(METOCPointsChange1FamilyTest, IdentityAndCatalogue) {
  // Counting the table apart from comparing it tells a slip in the table from a difference in the
  // catalogue.
  EXPECT_EQ(196u, kPointCodes.size());
  EXPECT_EQ(kPointCodes, CatalogueCodes(points));
  CComBSTR name, progId, description;
  points->get_Name(&name);
  // Constructing a smart pointer of another interface type queries the renderer for that
  // interface, so the line also shows that IProgID is supported.
  IProgIDPtr(points)->get_ProgID(&progId);
  points->get_Description(&description);
  EXPECT_STREQ(L"METOC Point Graphics 2", name);
  EXPECT_STREQ(L"vexoMarvenn.METOCPointsChange1", progId);
  EXPECT_STREQ(L"Additional Point graphics from the METOC category. Compliant with the latest version of 2525B.",
               description);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(points.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_METOCPointsChange1, clsid);
  CComQIPtr<ISupportErrorInfo> errors(points.GetInterfacePtr());
  // Of the two interfaces asked about, the renderer's own is the one that answers yes. S_FALSE is
  // a success code, so the results are compared exactly; a SUCCEEDED test could not tell the two
  // answers apart.
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMETOCPointsChange1));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  for (const std::wstring& code : kPointCodes) {
    IGraphicDefPtr row = DefinitionOf(points, code);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPoint, type);
    CComBSTR scheme;
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    EXPECT_STREQ(L"W", scheme);
  }
}

TEST_F(METOCPointsChange1FamilyTest, AcceptsEveryCatalogueCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const std::wstring& code : kPointCodes) {
    // The wind plot is refused without its speed and direction, so a bare element would fail here;
    // WindPlotNeedsSpeedAndDirection covers it.
    if (code == L"WP----") continue;
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // Both categories; characters 3, 4 and 11 on are not looked at; a lower-case feature identifier is
    // upper-cased.
    for (wchar_t category : {L'A', L'O'}) {
      std::wstring id = IdFor(code, category);
      // Index 2 lies between the category and the code, and index 14 is the last character. IB----
      // in category O becomes WOX-IB--------Q and still has to be accepted.
      id[2] = L'X';
      id[14] = L'Q';
      EXPECT_TRUE(Accepts(points, Element(id, Shape()), &status));
      EXPECT_EQ(quolRendererStatusOK, status);
    }
    std::wstring lower = IdFor(code);
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    // The lower-case form goes through the feature entry, whereas the loop above used elements, so
    // both entries meet each code of the loop.
    EXPECT_EQ(S_OK, points->CanRenderFeature(Feature(lower, Shape()), &accepted));
    EXPECT_EQ(VARIANT_TRUE, accepted);
    // This refusal and the next two each change one thing about a valid element, so that the
    // status names the cause. An S as category gives SymbolID, a polyline gives WrongGeometry, and
    // 14 characters instead of 15 give SymbolIDField.
    EXPECT_FALSE(Accepts(points, Element(IdFor(code, L'S'), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
    EXPECT_FALSE(Accepts(points, Element(IdFor(code), IGeometryPtr(Polyline({{0, 0}, {9, 0}}))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    EXPECT_FALSE(Accepts(points, Element(IdFor(code).substr(0, 14), Shape()), &status));
    EXPECT_EQ(quolRendererStatusSymbolIDField, status);
    // Index 0 is the coding scheme, 9 the last character of the code and 4 its first. The
    // replacement must not produce another catalogue code: no code in the table starts with Z or
    // ends with Q, and Z steps in for Q should a code ending in Q be added. PL---- thus becomes
    // PL---Q and ZL----.
    for (auto [position, letter] : {std::pair{0, L'G'}, {9, code[5] == L'Q' ? L'Z' : L'Q'}, {4, L'Z'}}) {
      std::wstring other = IdFor(code);
      other[position] = letter;
      EXPECT_FALSE(Accepts(points, Element(other, Shape()), &status)) << position;
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
  }
  // A code of the meteorological lines only, and a point code of the general command-and-control points.
  EXPECT_FALSE(Accepts(points, Element(IdFor(L"PFC---", L'A'), Shape()), &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
  EXPECT_FALSE(Accepts(points, Element(IdFor(L"GPGPP-"), Shape()), &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
  // No identifier at all, and an element without a shape (an error, not a refusal).
  VARIANT_BOOL answer = VARIANT_TRUE;
  EXPECT_EQ(S_OK, points->CanRenderFeature(Feature(L"", Shape()), &answer));
  EXPECT_EQ(VARIANT_FALSE, answer);
  // CanRenderFeature has no status argument, so the reason is read from the renderer straight
  // after the call.
  EXPECT_EQ(quolRendererStatusSymbolIDField, Status(points));
  ITacticalElementPtr shapeless = Create<ITacticalElement>(CLSID_TacticalElement).p;
  shapeless->put_MessageString(CComBSTR(IdFor(L"IB----").c_str()));
  // Starting from VARIANT_TRUE shows that the renderer writes its refusal even though the call
  // itself fails with E_POINTER.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(points)->CanRenderTacticalElement(shapeless, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
}

TEST_F(METOCPointsChange1FamilyTest, WindPlotNeedsSpeedAndDirection) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  EXPECT_FALSE(Accepts(points, WindPlot(nullptr, nullptr), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  // Each text is emptied in turn while the other is filled, so that neither check can hide behind
  // the other.
  EXPECT_FALSE(Accepts(points, WindPlot(L"", L"270"), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  EXPECT_FALSE(Accepts(points, WindPlot(L"25", L""), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  EXPECT_TRUE(Accepts(points, WindPlot(L"25", L"270"), &status));
  EXPECT_EQ(quolRendererStatusOK, status);
  // A feature needs both fields in its class, whatever they hold.
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(S_OK, points->CanRenderFeature(WindPlotFeature({}), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusOtherField, Status(points));
  EXPECT_EQ(S_OK, points->CanRenderFeature(WindPlotFeature({L"Speed"}), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusOtherField, Status(points));
  // The set of fields is the one thing that changed since the last two refusals, so the missing
  // field was their cause.
  EXPECT_EQ(S_OK, points->CanRenderFeature(WindPlotFeature({L"Speed", L"Direction"}), &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(quolRendererStatusOK, Status(points));
  // Empty fields refuse the build with the reason (the staff pointed north, without barbs).
  const Built drawn = Build(points, WindPlotFeature({L"Speed", L"Direction"}), 4, 1);
  // Acceptance and building part ways here, since a feature of this kind was accepted a few lines
  // above. Both texts are empty, yet the reason names the direction, so the direction is the one
  // reported first.
  EXPECT_EQ(E_INVALIDARG, drawn.result);
  EXPECT_EQ(L"The direction of the wind (Direction) is empty.", drawn.reason);
}

TEST_F(METOCPointsChange1FamilyTest, EverySampleElementDraws) {
  std::vector<std::wstring> codes = kPointCodes;
  // The codes were copied first, because the erase removes the wind plot by value and the shared
  // table has to stay whole for the other tests.
  std::erase(codes, std::wstring(L"WP----"));
  ExpectSamplesDraw(points, codes, {quolAffiliationAtmospheric, quolAffiliationOceanic});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  IPointPtr location = Point(7, 8);
  // Two affiliations go through the same steps. The oceanic sample is accepted, while the friendly
  // one shows that making a sample does not check the affiliation: the call succeeds, the
  // identifier carries F, and the refusal with SymbolID comes later from the acceptance test.
  for (auto [affiliation, id] :
       {std::pair{quolAffiliationOceanic, L"WO--IB---------"}, {quolAffiliationFriend, L"WF--IB---------"}}) {
    ITacticalElementPtr sample;
    ASSERT_EQ(S_OK, IConstructTacticalElementPtr(points)->ReturnSampleElement(affiliation, quolEchelonNull,
                                                                              DefinitionOf(points, L"IB----"), bounds,
                                                                              location, VARIANT_TRUE, &sample));
    CComBSTR made;
    sample->get_MessageString(&made);
    EXPECT_STREQ(id, made);
    quolRendererStatusEnum status = quolRendererStatusUnknownError;
    EXPECT_EQ(affiliation == quolAffiliationOceanic, Accepts(points, sample, &status));
    EXPECT_EQ(affiliation == quolAffiliationOceanic ? quolRendererStatusOK : quolRendererStatusSymbolID, status);
    IGeometryPtr shape;
    sample->get_Shape(&shape);
    // The smart pointers are compared by object identity, so the sample has to hold a point of its
    // own. The coordinates read below show that it still lies at the given location.
    EXPECT_NE(IGeometryPtr(location), shape);
    // z starts at -1 because 0 is expected, so a height that was never written cannot pass.
    double x = 0, y = 0, z = -1;
    IPointPtr(shape)->QueryCoords(&x, &y);
    IPointPtr(shape)->get_Z(&z);
    EXPECT_EQ(7, x);
    EXPECT_EQ(8, y);
    EXPECT_EQ(0, z);
    VARIANT_BOOL aware = VARIANT_FALSE;
    IZAwarePtr(shape)->get_ZAware(&aware);
    EXPECT_EQ(VARIANT_TRUE, aware);
  }
  // The wind plot's sample has no speed or direction: it is not accepted, and its build is refused with the
  // reason.
  ITacticalElementPtr wind;
  IConstructTacticalElementPtr(points)->ReturnSampleElement(quolAffiliationAtmospheric, quolEchelonNull,
                                                            DefinitionOf(points, L"WP----"), bounds, Point(0, 0),
                                                            VARIANT_FALSE, &wind);
  EXPECT_FALSE(Accepts(points, wind));
  const Built unbuilt = Build(points, wind, 2, 1.5);
  EXPECT_EQ(E_INVALIDARG, unbuilt.result);
  EXPECT_EQ(L"The direction of the wind (Direction) is empty.", unbuilt.reason);
}

TEST_F(METOCPointsChange1FamilyTest, TheAllGraphicsRendererDrawsItsPoints) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  // The trailing underscore keeps the name apart from the keyword union.
  const std::vector<std::wstring> union_ = CatalogueCodes(all);
  for (const std::wstring& code : kPointCodes) {
    if (code == L"WP----") continue;
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    EXPECT_NE(union_.end(), std::find(union_.begin(), union_.end(), code));
    // Being listed in the combined catalogue is not enough: the class identifier passed here names
    // the renderer that has to do the drawing behind the all-graphics one.
    ExpectDrawnThrough(all, Element(IdFor(code), Shape()), CLSID_METOCPointsChange1);
  }
  // The wind plot left out of the loop is drawn here with a speed and a direction, without which
  // its own renderer would refuse it.
  ExpectDrawnThrough(all, WindPlot(L"25", L"270"), CLSID_METOCPointsChange1);
}

}  // namespace
}  // namespace c2generaltest
