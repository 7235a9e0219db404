// The atmospheric point renderer as a family: identity and catalogue, acceptance of every catalogue code of
// the atmosphere and refusal of others with their status, the wind barb's speed and direction, the sample
// elements drawn, and the drawing of a code outside the table.
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "tests/tacticalrenderers/metocpoints/METOCPointsTestSupport.h"

namespace metocpointstest {
namespace {

// The tests treat this code apart because it needs two texts besides its identifier. It is one
// letter and five dashes, so longer codes such as WSFGP- begin with the same letter and must not
// be taken for it.
constexpr wchar_t kWindBarb[] = L"W-----";

// The renderer under test, metoc, and the drawing surface, screen, are inherited from MetocTest.
class METOCPointsFamilyTest : public MetocTest {
 protected:
  // The tests use a key left out of the map and a key with an empty value as two separate cases.
  ITacticalElementPtr Wind(const std::map<std::wstring, std::wstring>& texts) { return At(kWindBarb, 1, 2, texts); }
  enum Field { kName, kDescription, kHierarchy };
  // Folds three getters of the same form into a value that can stand inside an expectation. The
  // field picks the one getter that is called, and the returned CComBSTR owns the string and frees
  // it.
  static CComBSTR Text(IGraphicDef* row, Field field) {
    CComBSTR text;
    if (field == kName) row->get_Name(&text);
    if (field == kDescription) row->get_Description(&text);
    if (field == kHierarchy) row->get_Hierarchy(&text);
    return text;
  }
};

TEST_F(METOCPointsFamilyTest, IdentityAndCatalogue) {
  // The vectors are compared whole, so the order of the catalogue is part of the expectation.
  EXPECT_EQ(kMetocCodes, c2generaltest::CatalogueCodes(metoc));
  CComBSTR name, progId;
  metoc->get_Name(&name);
  IProgIDPtr(metoc)->get_ProgID(&progId);
  EXPECT_STREQ(L"METOC Point Graphics (2525B)", name);
  EXPECT_STREQ(L"vexoMarvenn.METOCPoints2525B", progId);
  CLSID clsid{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(metoc.GetInterfacePtr())->GetClassID(&clsid));
  EXPECT_EQ(CLSID_METOCPoints2525B, clsid);
  CComQIPtr<ISupportErrorInfo> errors(metoc.GetInterfacePtr());
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IMETOCPoints2525B));
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_ICacheRenderer));
  // The query leaves a null pointer when the interface is not supported, which is what makes this
  // expectation fail.
  EXPECT_TRUE(CComQIPtr<IMETOCPoints2525B>(metoc.GetInterfacePtr()));
  for (const std::wstring& code : kMetocCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    IGraphicDefPtr row = c2generaltest::DefinitionOf(metoc, code);
    // A missing row ends the test here, because the checks below call through the pointer.
    ASSERT_TRUE(row);
    SHORT type = 0;
    IGeometryLimitsPtr(row)->get_GeometryType(&type);
    EXPECT_EQ(vexoGeometryPoint, type);
    // Both counts start at -1 because 0 is expected; a getter that leaves its output alone is then
    // noticed.
    LONG least = -1, most = -1;
    IGeometryLimitsPtr(row)->get_MinPointCount(&least);
    IGeometryLimitsPtr(row)->get_MaxPointCount(&most);
    EXPECT_EQ(0, least);
    EXPECT_EQ(0, most);
    CComBSTR scheme, category, notes;
    IGraphicDef2Ptr(row)->get_CodingScheme(&scheme);
    IGraphicDef2Ptr(row)->get_Category(&category);
    row->get_ConstructionNotes(&notes);
    EXPECT_STREQ(L"W", scheme);
    EXPECT_STREQ(L"-", category);
    EXPECT_STREQ(L"Point feature.", notes);
  }
  // Rows by hand: the first, the wind barb and the last.
  IGraphicDefPtr first = c2generaltest::DefinitionOf(metoc, L"PL----");
  // The loop above compares values that are equal for all rows, so it cannot see texts that have
  // slipped to a neighbouring row or column. Full texts of rows from different places in the table
  // can.
  EXPECT_STREQ(L"3.X.1.1.1", Text(first, kName));
  EXPECT_STREQ(L"Low pressure center.", Text(first, kDescription));
  EXPECT_STREQ(L"METOC/Atmospheric/Pressure System/Low Pressure Center", Text(first, kHierarchy));
  IGraphicDefPtr wind = c2generaltest::DefinitionOf(metoc, kWindBarb);
  EXPECT_STREQ(L"3.X.1.4", Text(wind, kName));
  EXPECT_STREQ(L"METOC/Atmospheric/Wind Barb", Text(wind, kHierarchy));
  IGraphicDefPtr last = c2generaltest::DefinitionOf(metoc, L"OB----");
  EXPECT_STREQ(L"3.X.1.9.7", Text(last, kName));
  EXPECT_STREQ(L"Blowing dust or sand.", Text(last, kDescription));
  IGraphicDefPtr drizzle = c2generaltest::DefinitionOf(metoc, L"RRDF--");
  EXPECT_STREQ(L"3.X.1.7.1.3.1", Text(drizzle, kName));
  EXPECT_STREQ(L"METOC/Atmospheric/Precipitation/Rain/Drizzle/Freezing (FZDZ)", Text(drizzle, kHierarchy));
}

TEST_F(METOCPointsFamilyTest, AcceptsEveryAtmosphericCodeAndRefusesOthers) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  const std::map<std::wstring, std::wstring> wind{{L"Speed", L"15"}, {L"Direction", L"270"}};
  for (const std::wstring& code : kMetocCodes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    // The wind barb alone gets its two texts. The others are given none, which shows at the same
    // time that they do not need them.
    const auto texts = code == kWindBarb ? wind : std::map<std::wstring, std::wstring>{};
    EXPECT_TRUE(Accepts(metoc, At(code, 1, 2, texts), &status));
    EXPECT_EQ(quolRendererStatusOK, status);
    // Positions 3, 4 and 11 to 15 are not tested; lower case is upper-cased.
    std::wstring loose = IdOf(code);
    // The changed characters are at indexes 2, 3 and 12, outside the code at 4 to 9. PL---- gives
    // WAQ7PL------Z-- and, in lower case, waq7pl------z--, and both have to be accepted.
    loose[2] = L'Q';
    loose[3] = L'7';
    loose[12] = L'Z';
    std::wstring lower = loose;
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    for (const std::wstring& id : {loose, lower}) {
      ITacticalElementPtr element = Element(id, IGeometryPtr(Point(1, 2)));
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      // The element is made from the altered identifier, so the wind barb's texts have to be put
      // into its property set by hand. For the other codes the map is empty and the loop does
      // nothing.
      for (const auto& [key, value] : texts) properties->SetProperty(CComBSTR(key.c_str()), CComVariant(value.c_str()));
      EXPECT_TRUE(Accepts(metoc, element, &status));
    }
    // A polyline, before the identifier is read.
    EXPECT_FALSE(Accepts(metoc, Element(IdOf(code), IGeometryPtr(Polyline({{0, 0}, {10, 0}}))), &status));
    EXPECT_EQ(quolRendererStatusWrongGeometry, status);
    // One character short of 15 is reported as a fault of the identifier field, not as an unknown
    // symbol.
    EXPECT_FALSE(Accepts(metoc, Element(IdOf(code).substr(0, 14), IGeometryPtr(Point(1, 2))), &status));
    EXPECT_EQ(quolRendererStatusSymbolIDField, status);
    // Another scheme, the oceanographic affiliation, a code one letter off.
    std::wstring scheme = IdOf(code), ocean = IdOf(code, L'O'), off = IdOf(code);
    scheme[0] = L'G';
    // Index 9 is the last character of the code. A dash there becomes X and anything else becomes
    // a dash, so the code is sure to change: PL---- turns into PL---X.
    off[9] = off[9] == L'-' ? L'X' : L'-';
    for (const std::wstring& id : {scheme, ocean, off}) {
      EXPECT_FALSE(Accepts(metoc, Element(id, IGeometryPtr(Point(1, 2))), &status))
          << std::string(id.begin(), id.end());
      EXPECT_EQ(quolRendererStatusSymbolID, status);
    }
  }
  // A code that begins with a catalogue code's letters, and a code of the other atmospheric renderer.
  for (const wchar_t* code : {L"RRDX--", L"WSFGP-", L"PLX---"}) {
    // WSFGP- starts with the wind barb's W, but the status is SymbolID and not OtherField. The
    // code is therefore refused as unknown before any speed or direction is asked for.
    EXPECT_FALSE(Accepts(metoc, At(code, 1, 2), &status));
    EXPECT_EQ(quolRendererStatusSymbolID, status);
  }
}

TEST_F(METOCPointsFamilyTest, TheWindBarbNeedsItsSpeedAndDirection) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  EXPECT_FALSE(Accepts(metoc, Wind({}), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  EXPECT_FALSE(Accepts(metoc, Wind({{L"Speed", L""}, {L"Direction", L"10"}}), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  EXPECT_FALSE(Accepts(metoc, Wind({{L"Speed", L"10"}}), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  EXPECT_FALSE(Accepts(metoc, Wind({{L"Speed", L"10"}, {L"Direction", L""}}), &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  // Acceptance asks for text that is not empty and does not read it as a number, so abc and x
  // pass.
  EXPECT_TRUE(Accepts(metoc, Wind({{L"Speed", L"abc"}, {L"Direction", L"x"}}), &status));
  EXPECT_EQ(quolRendererStatusOK, status);
  // A number stored as a number reads as text.
  ITacticalElementPtr numbers = Wind({});
  IPropertySetPtr properties;
  numbers->get_PropertySet(&properties);
  // The speed is stored as a double and the direction as a long, two variant types other than a
  // string.
  properties->SetProperty(CComBSTR(L"Speed"), CComVariant(25.0));
  properties->SetProperty(CComBSTR(L"Direction"), CComVariant(90L));
  EXPECT_TRUE(Accepts(metoc, numbers, &status));
  // Other codes do not look at the two.
  EXPECT_TRUE(Accepts(metoc, At(L"PH----", 1, 2), &status));
}

TEST_F(METOCPointsFamilyTest, AWindBarbFeatureNeedsBothFieldsNotTheirValues) {
  VARIANT_BOOL accepted = VARIANT_TRUE;
  IFeaturePtr barb = Feature(IdOf(kWindBarb), IGeometryPtr(Point(1, 2)));
  // The class of this feature has neither a Speed nor a Direction field, and no field-name set has
  // been given yet.
  EXPECT_EQ(S_OK, metoc->CanRenderFeature(barb, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusOtherField, Status(metoc));
  // The field-name set maps the keys onto fields the class has: speed alone is not enough.
  IPropertySetPtr names = Create<IPropertySet>(CLSID_PropertySet).p;
  // OBJECTID and, further down, SHAPE are used because the class has them anyway. Neither holds a
  // wind value, so the later acceptance can rest on the fields being there and not on what they
  // contain.
  names->SetProperty(CComBSTR(L"Speed"), CComVariant(L"OBJECTID"));
  metoc->putref_FieldNameSet(names);
  EXPECT_EQ(S_OK, metoc->CanRenderFeature(barb, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusOtherField, Status(metoc));
  // The set is changed after it was handed over and is not handed over again. The next call sees
  // the added key, so the renderer works with this very object and not with a copy taken earlier.
  names->SetProperty(CComBSTR(L"Direction"), CComVariant(L"SHAPE"));
  EXPECT_EQ(S_OK, metoc->CanRenderFeature(barb, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(quolRendererStatusOK, Status(metoc));
  // Other codes need neither; a polyline feature is refused before.
  metoc->putref_FieldNameSet(nullptr);
  // The field-name set was taken away just before, so this acceptance does not lean on the
  // mapping.
  EXPECT_EQ(S_OK, metoc->CanRenderFeature(Feature(IdOf(L"OH----"), IGeometryPtr(Point(1, 2))), &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(S_OK,
            metoc->CanRenderFeature(Feature(IdOf(L"OH----"), IGeometryPtr(Polyline({{0, 0}, {1, 1}}))), &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusWrongGeometry, Status(metoc));
  // A null answer pointer is an error of the call, unlike the refusals above, which return S_OK
  // and VARIANT_FALSE.
  EXPECT_EQ(E_POINTER, metoc->CanRenderFeature(barb, nullptr));
}

TEST_F(METOCPointsFamilyTest, EverySampleElementDraws) {
  std::vector<std::wstring> drawn;
  // The wind barb is kept out of the list because its sample carries no speed or direction and
  // cannot be drawn; it is checked on its own below.
  for (const std::wstring& code : kMetocCodes)
    if (code != kWindBarb) drawn.push_back(code);
  ExpectSamplesDraw(metoc, drawn, {quolAffiliationAtmospheric});
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  IConstructTacticalElementPtr maker(metoc);
  ITacticalElementPtr sample;
  // The assertion stops the test if no sample was made, as the following lines call through it.
  ASSERT_EQ(S_OK, maker->ReturnSampleElement(quolAffiliationAtmospheric, quolEchelonNull,
                                             c2generaltest::DefinitionOf(metoc, L"PL----"), bounds, Point(3, 4),
                                             VARIANT_TRUE, &sample));
  CComBSTR id;
  sample->get_MessageString(&id);
  // The sample's identifier is the scheme W, the affiliation A, two dashes, the row's code PL----
  // and five dashes.
  EXPECT_STREQ(L"WA--PL---------", id);
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  EXPECT_NEAR(3, CoordsOf(IPointPtr(shape)).x, 1e-9);
  EXPECT_NEAR(4, CoordsOf(IPointPtr(shape)).y, 1e-9);
  VARIANT_BOOL zAware = VARIANT_FALSE;
  IZAwarePtr(shape)->get_ZAware(&zAware);
  EXPECT_EQ(VARIANT_TRUE, zAware);
  // The wind barb's sample has neither speed nor direction: refused, and so is its build, with the reason.
  ITacticalElementPtr barb;
  ASSERT_EQ(S_OK, maker->ReturnSampleElement(quolAffiliationAtmospheric, quolEchelonNull,
                                             c2generaltest::DefinitionOf(metoc, kWindBarb), bounds, Point(0, 0),
                                             VARIANT_FALSE, &barb));
  quolRendererStatusEnum status = quolRendererStatusOK;
  EXPECT_FALSE(Accepts(metoc, barb, &status));
  EXPECT_EQ(quolRendererStatusOtherField, status);
  const Built unbuilt = Build(metoc, barb, 2, 1.5);
  // Refusal and build failure are two separate answers: the acceptance gives a status, and the
  // build gives an error code with a readable reason.
  EXPECT_EQ(E_INVALIDARG, unbuilt.result);
  EXPECT_EQ(L"The direction of the wind (Direction) is empty.", unbuilt.reason);
  // Another affiliation's sample is refused; without location or bounds there is none.
  ITacticalElementPtr ocean;
  maker->ReturnSampleElement(quolAffiliationOceanic, quolEchelonNull, c2generaltest::DefinitionOf(metoc, L"OF----"),
                             bounds, Point(0, 0), VARIANT_FALSE, &ocean);
  // The oceanic sample is made without complaint, and the refusal comes from the acceptance test
  // because this renderer takes the atmospheric affiliation.
  EXPECT_FALSE(Accepts(metoc, ocean, &status));
  EXPECT_EQ(quolRendererStatusSymbolID, status);
  ITacticalElementPtr none;
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationAtmospheric, quolEchelonNull,
                                                  c2generaltest::DefinitionOf(metoc, L"OF----"), bounds, nullptr,
                                                  VARIANT_FALSE, &none));
  // The output pointer has to stay null after the failure; it is used again for the call without
  // bounds.
  EXPECT_FALSE(none);
  EXPECT_EQ(E_POINTER, maker->ReturnSampleElement(quolAffiliationAtmospheric, quolEchelonNull,
                                                  c2generaltest::DefinitionOf(metoc, L"OF----"), nullptr, Point(0, 0),
                                                  VARIANT_FALSE, &none));
  EXPECT_FALSE(none);
}

TEST_F(METOCPointsFamilyTest, ACodeOutsideTheTableDrawsNothing) {
  for (const wchar_t* code : {L"PLX---", L"W----X", L"OFF--X"}) {
    // Draw goes straight to building without asking for acceptance first. W----X differs from the
    // wind barb in its last character and has no speed or direction, yet the result is S_OK, so
    // the check for those two is not reached for it.
    const Built built = Draw(code, 0, 0, 1);
    EXPECT_EQ(S_OK, built.result);
    // An unknown code gives a graphic that exists and is empty, not a null one, so callers can
    // tell it from a failed build.
    ASSERT_TRUE(built.graphic);
    EXPECT_EQ(0, built.set.GeometryCount());
    EXPECT_EQ(0, built.set.SymbolCount());
  }
  // A lower-case identifier draws as its upper-case form.
  const Built lower = Build(metoc, Element(L"wa--pl---------", IGeometryPtr(Point(0, 0))), 1, 1);
  // PL---- has one geometry, whereas an unmatched code would have given none as above, so the
  // count proves that the code was found.
  EXPECT_EQ(1, lower.set.GeometryCount());
}

TEST_F(METOCPointsFamilyTest, AFeatureAndAnElementDrawAlike) {
  // An anchor away from the origin and a size other than 1 make a lost offset or scale show up in
  // the comparison.
  const Built byElement = Draw(L"TE----", 10, 20, 2);
  const Built byFeature = Build(metoc, Feature(IdOf(L"TE----"), IGeometryPtr(Point(10, 20))), 2, 1);
  ASSERT_EQ(S_OK, byFeature.result);
  // The counts are asserted before any indexing, here and for the parts below, so a difference
  // ends the test instead of reading past the end.
  ASSERT_EQ(1, byFeature.set.GeometryCount());
  const std::vector<Part> expected = PartsOf(byElement.set.Geometry(0));
  const std::vector<Part> actual = PartsOf(byFeature.set.Geometry(0));
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) ExpectPart(expected[i], actual[i]);
  // No out argument, and no element.
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(metoc)->GraphicByTacticalElement(screen->Display(),
                                                                                    At(L"PH----", 0, 0), nullptr));
  ICachedGraphicPtr none;
  // A null element is answered with S_OK and no graphic, while a null output pointer above is an
  // error.
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(metoc)->GraphicByTacticalElement(screen->Display(), nullptr, &none));
  EXPECT_FALSE(none);
}

TEST_F(METOCPointsFamilyTest, SizesAreRefreshedAtEveryDrawing) {
  // Both graphics come from the same renderer and are measured after the second drawing. The first
  // must therefore keep its own size, and the second must not reuse it. The letter's half width is
  // 0.8 of the size: 0.8 at size 1 and 0.8 times 2.5, which is 2.0, at size 2.5.
  const Built small = Draw(L"PH----", 0, 0, 1);
  const Built large = Draw(L"PH----", 0, 0, 2.5);
  EXPECT_NEAR(0.8, EnvelopeOf(small.set.Geometry(0)).xMax, 1e-9);
  EXPECT_NEAR(2.0, EnvelopeOf(large.set.Geometry(0)).xMax, 1e-9);
}

// The APP-6A all-graphics renderer holds the family among its point children: every code, its identifier the
// same in both standards, is found in the family's row, accepted and drawn by the family, and given back as it
// came; the wind barb with its speed and direction.
TEST_F(METOCPointsFamilyTest, TheAPP6ARendererDrawsItsPoints) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphicAPP6ARenderer);
  for (const std::wstring& code : kMetocCodes) {
    const std::wstring id = IdOf(code);
    SCOPED_TRACE(std::string(id.begin(), id.end()));
    SHORT type = 0;
    ITacticalGraphicRendererPtr found;
    IGraphicDefPtr row;
    VARIANT_BOOL known = VARIANT_FALSE;
    // One call looks the identifier up and returns the geometry type, the renderer that owns it,
    // its row and whether it is known. The two assertions guard the use of found below.
    ASSERT_EQ(S_OK, ITacticalGraphicAPP6ARendererPtr(all)->CanRenderSymbolID(CComBSTR(id.c_str()), &type, &found,
                                                                             &row, &known));
    ASSERT_EQ(VARIANT_TRUE, known);
    CLSID clsid{};
    IClassIDPtr(found)->GetCLSID(&clsid);
    // This proves which child the lookup chose; the drawing through the same child is checked
    // separately by ExpectDrawnThrough.
    EXPECT_EQ(CLSID_METOCPoints2525B, clsid);
    EXPECT_EQ(vexoGeometryPoint, type);
    ITacticalElementPtr element =
        code == kWindBarb ? Wind({{L"Speed", L"25"}, {L"Direction", L"270"}}) : At(code, 1, 2);
    ExpectDrawnThrough(all, element, CLSID_METOCPoints2525B);
    CComBSTR after;
    element->get_MessageString(&after);
    // The identifier is read after the drawing, so any rewriting of it on the way through the
    // APP-6A renderer would have to be undone by now.
    EXPECT_EQ(id, std::wstring(after.m_str, after.Length()));
  }
  // Without its speed and direction the wind barb is refused.
  EXPECT_FALSE(Accepts(all, Wind({})));
}

}  // namespace
}  // namespace metocpointstest
