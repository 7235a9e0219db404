// The identifier and attribute helpers and the parts of the pipeline that need no library resources.
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererSettings.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

// Exercises the static functions of RendererHelper from the outside: strings go in as BSTRs,
// attributes come from a feature or from an element's property set, and shapes are measured
// against a test display's spatial reference. ProcessObject joins these steps, taking an object
// through to a filled graphic and its texts. It also sets the static s_pLabeledGraphic, which
// outlives the call, so the order of the successful and the failing call in its test matters. The
// two settings functions at the end take no part in that path.
class RendererHelperTest : public FrameworkTest {};

// The returned CComBSTR lives until the end of the full expression, so the text is valid for the
// call it is passed to and no longer.
CComBSTR Text(const wchar_t* text) { return CComBSTR(text); }

// The caller owns the nine texts a decode hands out.
void FreeParts(quolMessageStringType& parts) {
  // SysFreeString ignores null, so parts that a short identifier left unset can go through the
  // same loop.
  for (BSTR part : {parts.strCodingScheme1, parts.strAffiliation2, parts.strDimension3, parts.strStatus4,
                    parts.strFunction5, parts.strModifierA11, parts.strModifierB12, parts.strCountry13, parts.strOOB15})
    SysFreeString(part);
}

// The cut is by position: one character each for parts 1 to 4, six for the function, one for each
// modifier, two for the country and one for the last. In gpGPGLP-------X characters 5 to 10 give
// GLP--- and 13 to 14 give the two dashes.
TEST_F(RendererHelperTest, DecodeCutsTheNinePartsKeepingCase) {
  quolMessageStringType parts{};
  RendererHelper::DecodeMessageString(Text(L"gpGPGLP-------X"), &parts);
  EXPECT_STREQ(L"g", parts.strCodingScheme1);
  EXPECT_STREQ(L"GLP---", parts.strFunction5);
  EXPECT_STREQ(L"--", parts.strCountry13);
  EXPECT_STREQ(L"X", parts.strOOB15);
  FreeParts(parts);
  // Six characters end inside the function part, which keeps the two it has, GL; the parts after
  // it have length zero. A fresh zeroed structure is used because the first one still holds
  // pointers that were just freed.
  quolMessageStringType shortParts{};
  RendererHelper::DecodeMessageString(Text(L"GPGPGL"), &shortParts);
  EXPECT_STREQ(L"GL", shortParts.strFunction5);
  EXPECT_EQ(0u, SysStringLen(shortParts.strOOB15));
  FreeParts(shortParts);
  RendererHelper::DecodeMessageString(Text(L"GPGPGLP-------X"), nullptr);  // nothing happens
}

struct EchelonCase {
  char letter;
  std::wstring text;
};

// One letter selects the text: repeated dots for B and D, then strokes and crosses from E on. The
// dash and the unlisted Z both give an empty text, not an error.
TEST_F(RendererHelperTest, EchelonTexts) {
  const wchar_t dot = static_cast<wchar_t>(254);
  for (const EchelonCase& sample :
       {EchelonCase{'A', L"o"}, EchelonCase{'B', std::wstring(1, dot)}, EchelonCase{'D', std::wstring(3, dot)},
        EchelonCase{'E', L"I"}, EchelonCase{'G', L"III"}, EchelonCase{'H', L"X"}, EchelonCase{'M', L"XXXXXX"},
        EchelonCase{'-', L""}, EchelonCase{'Z', L""}}) {
    CComBSTR text = RendererHelper::GetEchelonString(sample.letter);
    // The string is built from pointer and length, so the comparison covers each character the
    // BSTR holds and does not stop at an embedded null.
    EXPECT_EQ(sample.text, std::wstring(text.m_str, text.Length())) << sample.letter;
  }
  // FetchEchelonText takes the letter from the twelfth character, here F. The next identifier has
  // only eleven characters, so there is no letter to look up and the text is empty.
  EXPECT_STREQ(L"II", RendererHelper::FetchEchelonText(Text(L"GHMPOGB----F--X")));
  EXPECT_EQ(0u, RendererHelper::FetchEchelonText(Text(L"GHMPOGB----")).Length());
}

TEST_F(RendererHelperTest, MineTypesAndHostility) {
  // Letter case is ignored, but AT has to match as a whole: a trailing space already makes it
  // unspecified. OMD is still recognised with its three padding dashes. The first entry names
  // std::pair so that the braced ones after it have a type to convert to.
  for (auto [input, expected] : {std::pair{L"at", L"ATMine"}, {L"AT ", L"UnspecifiedMine"}, {L"", L"UnspecifiedMine"},
                                 {L"OMD---", L"ATHDMine"}, {L"hat", L"ATHDMine"}, {L"D AT", L"ATDirMine"},
                                 {L"AP", L"APMine"}, {L"WAM", L"ATWideMine"}, {L"OMU", L"UnspecifiedMine"}})
    EXPECT_STREQ(expected, RendererHelper::GetMineType(Text(input))) << input;
  EXPECT_STREQ(L"UnspecifiedMine", RendererHelper::GetMineType(nullptr));
  // Hostility is an exact match on one capital letter, unlike the mine types above: a lower-case h
  // and a doubled HH both count as not hostile.
  for (const wchar_t* hostile : {L"H", L"K", L"J", L"S"}) EXPECT_TRUE(RendererHelper::IsHostile(Text(hostile)));
  for (const wchar_t* other : {L"h", L"F", L"HH", L""}) EXPECT_FALSE(RendererHelper::IsHostile(Text(other)));
  EXPECT_FALSE(RendererHelper::IsHostile(nullptr));
}

// Fields found by alias before name, through the field-name set; values as text.
TEST_F(RendererHelperTest, AttributeValuesThroughTheFieldNameSet) {
  CComPtr<IFeatureClass> points = NewFeatureClass(vexoGeometryPoint);
  CComPtr<IFeature> feature = AddFeature(points, Point(1, 1), L"GFGPDPO-------X");
  // Without a field-name set the key itself is taken as the field's name.
  EXPECT_STREQ(L"GFGPDPO-------X", RendererHelper::ReturnAttributeValue(nullptr, feature, Text(L"Symbol_ID")));
  EXPECT_EQ(0u, RendererHelper::ReturnAttributeValue(nullptr, feature, Text(L"Missing")).Length());
  IPropertySetPtr names = Create<IPropertySet>(CLSID_PropertySet).p;
  // The set maps a caller's key to the real field, so asking for Key now reads Symbol_ID.
  names->SetProperty(Text(L"Key"), CComVariant(L"Symbol_ID"));
  EXPECT_STREQ(L"GFGPDPO-------X", RendererHelper::ReturnAttributeValue(names, feature, Text(L"Key")));
  // An unmapped key is used as it stands by the text reads, and finds nothing for direction and visibility.
  EXPECT_STREQ(L"GFGPDPO-------X", RendererHelper::ReturnAttributeValue(names, feature, Text(L"Symbol_ID")));
  // The set holds nothing but Key, so neither lookup finds a field, and the results fall back to 0
  // and false.
  EXPECT_EQ(0.0, RendererHelper::ReturnDirection(names, feature, nullptr));
  EXPECT_FALSE(RendererHelper::ReturnDirectVis(names, feature, nullptr));
}

TEST_F(RendererHelperTest, DirectionAndVisibilityOfElements) {
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  IPropertySetPtr properties = Create<IPropertySet>(CLSID_PropertySet).p;
  // The element is given the set while it is still empty; values written to the set later are seen
  // through the element, which lets the loop below reuse both.
  element->putref_PropertySet(properties);
  struct Case {
    CComVariant direction, visible;
    double expectedDirection;
    bool expectedVisible;
  };
  // The type of the variant matters as well as its value. A direction may be a double or text,
  // both giving 45, and -999 reads as 0. Visibility is true for a 16-bit 1, while a 32-bit 1 gives
  // false.
  for (const Case& sample : {Case{CComVariant(45.0), CComVariant(static_cast<SHORT>(1)), 45, true},
                             Case{CComVariant(L"45"), CComVariant(1), 45, false},
                             Case{CComVariant(-999.0), CComVariant(static_cast<SHORT>(0)), 0, false}}) {
    properties->SetProperty(Text(L"Direction"), sample.direction);
    properties->SetProperty(Text(L"DirectVis"), sample.visible);
    EXPECT_EQ(sample.expectedDirection, RendererHelper::ReturnDirection(nullptr, nullptr, element));
    EXPECT_EQ(sample.expectedVisible, RendererHelper::ReturnDirectVis(nullptr, nullptr, element));
  }
}

// SpatRefIt has to reach the parts inside the bag, not only the bag. The pointers are compared, so
// each part must hold the display's own reference object and not an equal copy.
TEST_F(RendererHelperTest, SpatRefItStampsBagAndParts) {
  testsupport::TestDisplay canvas(100, 100, 0, 0, 10, 10);
  ISpatialReferencePtr reference = RendererHelper::WGS84().p;
  ASSERT_TRUE(reference);
  IDisplayTransformationPtr(canvas.Transformation())->putref_SpatialReference(reference);
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag).p;
  bag->AddGeometry(IGeometryPtr(Point(1, 1)));
  bag->AddGeometry(IGeometryPtr(Line(0, 0, 1, 1)));
  RendererHelper::SpatRefIt(bag, canvas.Display());
  for (LONG i = 0; i < 2; ++i) {
    IGeometryPtr part;
    bag->get_Geometry(i, &part);
    ISpatialReferencePtr stamped;
    part->get_SpatialReference(&stamped);
    EXPECT_EQ(reference.GetInterfacePtr(), stamped.GetInterfacePtr());
  }
  // A missing bag or a missing display has to be tolerated: either call would end the test if it
  // threw or crashed.
  RendererHelper::SpatRefIt(nullptr, canvas.Display());
  RendererHelper::SpatRefIt(bag, nullptr);
}

// ProcessObject fills the graphic from an element, projects a copy of its shape, and labels only the graphic
// it filled: an early failure leaves no labelled graphic behind.
TEST_F(RendererHelperTest, ProcessObjectProjectsACopyAndLabelsOnlyItsGraphic) {
  testsupport::TestDisplay canvas(100, 100, 0, 0, 10, 10);
  IDisplayTransformationPtr(canvas.Transformation())->putref_SpatialReference(RendererHelper::WGS84());
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
  IProjectedCoordinateSystemPtr mercator;
  ASSERT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(3857, &mercator));
  // This x is one degree of longitude on the equator in the Mercator system, so after projection
  // to the display's WGS 1984 it must read 1.0.
  IPointPtr shape = Point(111319.49079327357, 0);
  shape->putref_SpatialReference(ISpatialReferencePtr(mercator));
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  element->put_MessageString(Text(L"GFGPDPO-------X"));
  element->putref_Shape(IGeometryPtr(shape));
  ITacticalGraphicStylePtr style = NewStyle();  // draws with fonts
  ICachedGraphicPtr graphic = Create<ICachedGraphic>(CLSID_TacticalGraphic).p;
  GraphicTexts texts;
  ASSERT_EQ(S_OK, RendererHelper::ProcessObject(canvas.Display(), element, nullptr, style, nullptr, graphic, texts));
  EXPECT_STREQ(L"GFGPDPO-------X", texts.symbolId);
  EXPECT_STREQ(L"DPO---", texts.function);
  // Two interfaces of one COM object can have different addresses, so identity is tested through
  // IsSameObject and not by comparing pointers.
  EXPECT_TRUE(platform::IsSameObject(RendererHelper::s_pLabeledGraphic, graphic));
  IGeometryPtr projected;
  graphic->get_Geometry(&projected);
  double x = 0, y = 0;
  IPointPtr(projected)->QueryCoords(&x, &y);
  EXPECT_NEAR(1.0, x, 1e-6);
  shape->QueryCoords(&x, &y);
  EXPECT_NEAR(111319.49, x, 0.01);  // the element's own shape is untouched
  // The flag starts as true so that a getter that writes nothing cannot pass for a clean graphic.
  VARIANT_BOOL dirty = VARIANT_TRUE;
  graphic->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);

  ITacticalElementPtr empty = Create<ITacticalElement>(CLSID_TacticalElement).p;
  empty->put_MessageString(Text(L"GFGPDPO-------X"));
  // A point created without coordinates is an empty geometry, which ends the processing in E_FAIL
  // although the element has a valid identifier.
  empty->putref_Shape(IGeometryPtr(Create<IPoint>(CLSID_Point).p));
  ICachedGraphicPtr unfilled = Create<ICachedGraphic>(CLSID_TacticalGraphic).p;
  GraphicTexts untouched;
  EXPECT_EQ(E_FAIL, RendererHelper::ProcessObject(canvas.Display(), empty, nullptr, style, nullptr, unfilled, untouched));
  // The successful call above left the static pointing at its graphic, so finding null here shows
  // that a failing call clears it and does not merely leave it alone.
  EXPECT_FALSE(RendererHelper::s_pLabeledGraphic);
  EXPECT_FALSE(untouched.symbolId.m_str);
  // A bare point is not an element, and no style is given either; the result is the same E_FAIL.
  EXPECT_EQ(E_FAIL, RendererHelper::ProcessObject(canvas.Display(), IUnknownPtr(Point(1, 1)), nullptr, nullptr,
                                                  nullptr, unfilled, untouched));
}

// A shape that cannot be brought into the display's reference gives no graphic: it would be drawn at its
// unprojected coordinates.
TEST_F(RendererHelperTest, ProcessObjectStopsAtAShapeThatCannotBeProjected) {
  testsupport::TestDisplay canvas(100, 100, 0, 0, 10, 10);
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
  IProjectedCoordinateSystemPtr mercator;
  ASSERT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(3857, &mercator));
  // The display has a real reference, so the processing has to attempt a projection and cannot
  // take the shape as it is.
  IDisplayTransformationPtr(canvas.Transformation())->putref_SpatialReference(ISpatialReferencePtr(mercator));
  // A reference without a definition: nothing can be projected out of it.
  IPointPtr pole = Point(5, 5);
  pole->putref_SpatialReference(Create<ISpatialReference>(CLSID_GeographicCoordinateSystem).p);
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  element->put_MessageString(Text(L"GFGPDPO-------X"));
  element->putref_Shape(IGeometryPtr(pole));
  ICachedGraphicPtr graphic = Create<ICachedGraphic>(CLSID_TacticalGraphic).p;
  GraphicTexts texts;
  const HRESULT processed =
      RendererHelper::ProcessObject(canvas.Display(), element, nullptr, NewStyle(), nullptr, graphic, texts);
  // The code comes from the failed projection, so any failing HRESULT is accepted; it is streamed
  // in hex for the message.
  EXPECT_TRUE(FAILED(processed)) << std::hex << processed;
  IGeometryPtr geometry;
  graphic->get_Geometry(&geometry);
  // The graphic may hold no geometry or an empty point. What it must not hold is a point with
  // coordinates, which would be the unprojected 5, 5.
  EXPECT_FALSE(IPointPtr(geometry) && !RendererHelper::IsGeometryEmpty(geometry)) << "no geometry was given";
  EXPECT_FALSE(texts.symbolId.m_str);
}

// The settings store keeps nothing: a read gives the default in the wanted type, a write is lost.
TEST_F(RendererHelperTest, SettingsGiveTheirDefaults) {
  // The default goes in as a 16-bit integer and must come back converted to the requested VT_BOOL.
  CComVariant noFavourite(static_cast<SHORT>(0));
  CComVariant read = GetSetting("QUOL 2.0", "FavoriteSymbols", "2.X.1", noFavourite, VT_BOOL);
  EXPECT_EQ(VT_BOOL, read.vt);
  EXPECT_EQ(VARIANT_FALSE, read.boolVal);
  // The text -1 is the numeric value of VARIANT_TRUE, so a store that kept it would turn the next
  // read true.
  SaveSetting("QUOL 2.0", "FavoriteSymbols", "2.X.1", "-1");
  read = GetSetting("QUOL 2.0", "FavoriteSymbols", "2.X.1", noFavourite, VT_BOOL);
  EXPECT_EQ(VARIANT_FALSE, read.boolVal);
  CComVariant text(L"not a number");
  // A default that cannot be converted to the wanted type comes back as a VT_ERROR variant, so a
  // caller can tell it from a number by its vt.
  EXPECT_EQ(VT_ERROR, GetSetting("a", "b", "c", text, VT_I4).vt);
}

}  // namespace
}  // namespace frameworktest
