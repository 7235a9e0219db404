// The dispatch of the second meteorological and oceanographic point renderer: every code draws what its
// shared construction draws for the graphic's point, code, name and sizes (the texts of the tropopause and
// level rows and of the wind plot as they arrive, an empty one as "0"; the wind barb at half the size); the
// sounding's two grey numbers from the depth, the onshore berth's magenta circle, the foul ground's grey "#"
// and the letters of the bottom characteristics; pictures.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/metoclines/MetocTestSupport.h"

namespace c2generaltest {
namespace {

// Checks a point renderer by drawing each code twice, once through the renderer and once by
// calling the shared construction directly, and comparing the two shape sets part by part. Groups
// pairs codes with adapters that give constructions of differing signatures one common call, and
// the fixture's Draw builds the element and runs the renderer. Codes whose result depends on
// element properties or a special symbol have separate tests, with the sounding run over a table
// of depths. Both sides must use the same point, name and sizes, which is why these are shared
// constants.
constexpr double kS = 4;
constexpr double kT = 2;
// The coordinates differ and neither is zero, so a swapped or dropped coordinate moves the drawing
// and fails the comparison.
constexpr double kX = 3, kY = -2;

// A shared construction drawing the point of a code with a name at the renderer's sizes.
using PointDirect = std::function<void(IGeometry* point, BSTR code, BSTR name, const ShapeSet& set)>;

using Coded = void (*)(IGeometry*, BSTR, IGeometryCollection*, IArray*, BSTR, double, double);
using Plain = void (*)(IGeometry*, IGeometryCollection*, IArray*, BSTR, double, double);
using Counted = void (*)(IGeometry*, IGeometryCollection*, IArray*, int, BSTR, double, double);
using Flagged = void (*)(IGeometry*, IGeometryCollection*, IArray*, bool, BSTR, double, double);

// For constructions that serve several codes and tell them apart by the code argument. They get
// the bare six characters, such as WSR-LI, whereas the wind barb further down is given the whole
// identifier.
PointDirect ByCode(Coded construct) {
  return [construct](IGeometry* point, BSTR code, BSTR name, const ShapeSet& set) {
    construct(point, code, set.geometries, set.symbols, name, kS, kT);
  };
}
// For constructions that draw one fixed symbol; the code is dropped, so such an adapter suits one
// code per row.
PointDirect Alone(Plain construct) {
  return [construct](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    construct(point, set.geometries, set.symbols, name, kS, kT);
  };
}
// The count is fixed when the table is built and stands for the code: ICL---, ICM--- and ICS---
// share one construction with counts 1, 2 and 3.
PointDirect WithCount(Counted construct, int count) {
  return [construct, count](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    construct(point, set.geometries, set.symbols, count, name, kS, kT);
  };
}
// Works as WithCount does, with a switch in place of the count: WSGRL- and WSGRMH differ only in
// the flag handed to ConstructHail.
PointDirect WithFlag(Flagged construct, bool flag) {
  return [construct, flag](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    construct(point, set.geometries, set.symbols, flag, name, kS, kT);
  };
}
// Splits the packed colour into the three separate components the construction takes. The lambda
// keeps only the pointer to the text, so the text must outlive the table; the rows pass string
// literals.
PointDirect Text(const wchar_t* text, COLORREF colour) {
  return [text, colour](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    RendererHelper::ConstructColoredMETOCTextPoint(point, set.geometries, set.symbols, CComBSTR(text),
                                                   GetRValue(colour), GetGValue(colour), GetBValue(colour), name, kS,
                                                   kT);
  };
}
// Calls the text construction that takes no colour. Upper and lower case are different texts here:
// BFC-M- writes M and BFQ-M- writes m.
PointDirect Black(const wchar_t* text) {
  return [text](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    RendererHelper::ConstructMETOCTextPoint(point, set.geometries, set.symbols, CComBSTR(text), name, kS, kT);
  };
}
// Needs its own adapter because the three flags follow the sizes instead of preceding the name.
// The rows switch them on one after another, from none for TL---- to all three for TE----.
PointDirect Turbulent(bool feet, bool severe, bool extreme) {
  return [=](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    RendererHelper::ConstructTurbulencePoint(point, set.geometries, set.symbols, name, kS, kT, feet, severe, extreme);
  };
}
// The tropopause and levels with the altitude text "0" (the element carries no direction).
PointDirect LevelOf(const wchar_t* letter) {
  return [letter](IGeometry* point, BSTR, BSTR name, const ShapeSet& set) {
    RendererHelper::ConstructTropopausePoint(point, set.geometries, set.symbols, CComBSTR(letter), name, CComBSTR(L"0"),
                                             kS, kT);
  };
}

// One construction and the codes expected to reach it. The codes are given without scheme,
// category or trailing dashes, since PointElement adds those.
struct DispatchGroup {
  std::vector<const wchar_t*> codes;
  PointDirect direct;
};

using R = RendererHelper;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(192, 192, 192);

// Each construction is passed by address, so its parameter list has to match the adapter's
// function type or the table does not compile. WP----, HDS--- and HPB-O- are absent on purpose, as
// they need properties or a symbol that these adapters do not supply.
std::vector<DispatchGroup> Groups() {
  return {
      {{L"PL----"}, Text(L"L", kRed)},
      {{L"PC----"}, Text(L"C", kRed)},
      {{L"PH----"}, Text(L"H", kBlue)},
      {{L"PA----"}, Text(L"A", kBlue)},
      {{L"PLT---"}, LevelOf(L"L")},
      {{L"PHT---"}, LevelOf(L"H")},
      {{L"WST-LV"}, LevelOf(L"T")},
      {{L"WSF-LV"}, LevelOf(L"F")},
      {{L"TL----"}, Turbulent(false, false, false)},
      {{L"TM----"}, Turbulent(true, false, false)},
      {{L"TS----"}, Turbulent(true, true, false)},
      {{L"TE----"}, Turbulent(true, true, true)},
      {{L"T-MW--"}, Alone(&R::ConstructMountainWavesPoint)},
      {{L"ICL---"}, WithCount(&R::ConstructClearIcingPoint, 1)},
      {{L"ICM---"}, WithCount(&R::ConstructClearIcingPoint, 2)},
      {{L"ICS---"}, WithCount(&R::ConstructClearIcingPoint, 3)},
      {{L"IRL---"}, WithCount(&R::ConstructRimeIcingPoint, 1)},
      {{L"IRM---"}, WithCount(&R::ConstructRimeIcingPoint, 2)},
      {{L"IRS---"}, WithCount(&R::ConstructRimeIcingPoint, 3)},
      {{L"IML---"}, WithCount(&R::ConstructMixedIcingPoint, 1)},
      {{L"IMM---"}, WithCount(&R::ConstructMixedIcingPoint, 2)},
      {{L"IMS---"}, WithCount(&R::ConstructMixedIcingPoint, 3)},
      {{L"WC----"}, Alone(&R::ConstructCalmWindsPoint)},
      {{L"CCCSCS", L"CCCSFC", L"CCCSSC", L"CCCSBC", L"CCCSOC", L"CCCSOB", L"WSTSD-"},
       ByCode(&R::ConstructCloudCoverage)},
      {{L"WSR-LI", L"WSR-LC", L"WSR-MI", L"WSR-MC", L"WSR-HI", L"WSR-HC"}, ByCode(&R::ConstructLightIntermittentRain)},
      {{L"WSRFL-"}, WithCount(&R::ConstructFreezingRainPoint, 1)},
      {{L"WSRFMH"}, WithCount(&R::ConstructFreezingRainPoint, 2)},
      {{L"WSRSL-", L"WSRSMH", L"WSRST-"}, ByCode(&R::ConstructRainShower)},
      {{L"WSD-LI", L"WSD-LC", L"WSD-MI", L"WSD-MC", L"WSD-HI", L"WSD-HC"},
       ByCode(&R::ConstructLightIntermittentDrizzle)},
      {{L"WSDFL-"}, WithCount(&R::ConstructFreezingDrizzlePoint, 1)},
      {{L"WSDFMH"}, WithCount(&R::ConstructFreezingDrizzlePoint, 2)},
      {{L"WSM-L-", L"WSM-MH", L"WSMSL-", L"WSMSMH", L"WSSSL-", L"WSSSMH"}, ByCode(&R::ConstructRainSnowMix)},
      {{L"WSS-LI", L"WSS-LC", L"WSS-MI", L"WSS-MC", L"WSS-HI", L"WSS-HC"}, ByCode(&R::ConstructSnowPoint)},
      {{L"WSSBLM", L"WSSBH-"}, ByCode(&R::ConstructBlowingSnowPoint)},
      {{L"WSSG--"}, Alone(&R::ConstructSnowGrains)},
      {{L"WSGRL-"}, WithFlag(&R::ConstructHail, false)},
      {{L"WSGRMH"}, WithFlag(&R::ConstructHail, true)},
      {{L"WSIC--"}, Alone(&R::ConstructIceCrystals)},
      {{L"WSPLL-", L"WSPLM-", L"WSPLH-"}, ByCode(&R::ConstructIcePellets)},
      {{L"WST-NP", L"WSTMR-", L"WSTHR-", L"WSTMH-", L"WSTHH-"}, ByCode(&R::ConstructTStorm)},
      {{L"WST-FC", L"WST-SQ", L"WST-LG"}, ByCode(&R::ConstructOtherStorm)},
      {{L"WSFGPS", L"WSFGCS", L"WSFGP-", L"WSFGSV", L"WSFGSO", L"WSBR--"}, ByCode(&R::ConstructFog)},
      {{L"WSFGFV", L"WSFGFO"}, ByCode(&R::ConstructFreezingFog)},
      {{L"WSFU--"}, Alone(&R::ConstructSmokePoint)},
      {{L"WSHZ--"}, Alone(&R::ConstructHazePoint)},
      {{L"WSDSLM", L"WSDSS-", L"WSDD--", L"WSDB--"}, ByCode(&R::ConstructDustOrSand)},
      {{L"WSTSS-"}, WithFlag(&R::ConstructTropicalStorm, false)},
      {{L"WSTSH-"}, WithFlag(&R::ConstructTropicalStorm, true)},
      {{L"WSVE--", L"WSVA--"}, ByCode(&R::ConstructVolcanicEruption)},
      {{L"WSUKP-"}, Alone(&R::ConstructUnknownPrecipitation)},
      {{L"GND-NC", L"GNM---", L"GNW-SW", L"GNFL--"}, ByCode(&R::ConstructDottedNoSnowNoIce)},
      {{L"GNFZ--", L"GNG-TI", L"GSI---"}, ByCode(&R::ConstructLinedNoSnowNoIce)},
      {{L"GNLDN-", L"GNLDTC", L"GNLDMC", L"GNDEWC"}, ByCode(&R::ConstructLetteredNoSnowNoIce)},
      {{L"GSSCL-", L"GSSCH-", L"GSSCCE", L"GSSCCU", L"GSSLL-", L"GSSLH-", L"GSSLCE", L"GSSLCU", L"GSSDC-"},
       ByCode(&R::ConstructStarredNoSnowNoIce)},
      {{L"IB----", L"IBM---", L"IBBS--", L"IBG---", L"IBMG--", L"IBF---"}, ByCode(&R::ConstructIceberg)},
      {{L"IBBB--", L"IBBBM-", L"IBGL--", L"IBGLM-", L"IBII--"}, ByCode(&R::ConstructGrowlerIceberg)},
      {{L"ICWB--", L"ICWR--", L"ICIF--"}, ByCode(&R::ConstructIceConcentration)},
      {{L"IDC---", L"IDD---", L"IDS---"}, ByCode(&R::ConstructDynamicProcess)},
      {{L"II----", L"IITM--", L"IITE--", L"IIP---"}, ByCode(&R::ConstructSeaIce)},
      {{L"ISC---", L"ISS---"}, ByCode(&R::ConstructSnowCover)},
      {{L"ITRH--", L"ITR---", L"ITBB--"}, ByCode(&R::ConstructTopograph)},
      {{L"HPB-A-", L"HPBA--", L"HPCP--"}, ByCode(&R::ConstructAnchorage)},
      {{L"HPFH--", L"HPFS--"}, ByCode(&R::ConstructFishing)},
      {{L"HPFS-*", L"HPM-FC", L"HPM-CC"}, ByCode(&R::ConstructMisnomeredLinePoint)},
      {{L"HPML--", L"HPMO--", L"HPM-R-", L"HPD---"}, ByCode(&R::ConstructPortFacilities)},
      {{L"HABA--", L"HABB--", L"HABM--", L"HABP--", L"HAL---"}, ByCode(&R::ConstructAidToNavigation)},
      {{L"HALV--", L"HALH--"}, ByCode(&R::ConstructLightPoint)},
      {{L"HHRS--", L"HHRA--", L"HHDK--", L"HHDMDB", L"HHDMDF", L"HHDS--", L"HHDWA-", L"HHDWB-"},
       ByCode(&R::ConstructDangerHazard)},
      {{L"HHDF--"}, Text(L"#", kGrey)},
      {{L"HHDE--", L"TCCW--", L"TCCTD-", L"TCCTG-", L"MF----", L"ML----", L"MOA---", L"MPA---"},
       ByCode(&R::ConstructMiscellaneousHydrography)},
      {{L"BFC-S-"}, Black(L"S")},
      {{L"BFC-M-"}, Black(L"M")},
      {{L"BFC-CL"}, Black(L"Cy")},
      {{L"BFC-SI"}, Black(L"Si")},
      {{L"BFC-ST"}, Black(L"St")},
      {{L"BFC-G-"}, Black(L"G")},
      {{L"BFC-P-"}, Black(L"P")},
      {{L"BFC-CB"}, Black(L"Cb")},
      {{L"BFC-R-"}, Black(L"R")},
      {{L"BFC-CO"}, Black(L"Co")},
      {{L"BFC-SH"}, Black(L"Sh")},
      {{L"BFQ-F-"}, Black(L"f")},
      {{L"BFQ-M-"}, Black(L"m")},
      {{L"BFQ-C-"}, Black(L"c")},
  };
}

class METOCPointsChange1DispatchTest : public MetocTest {
 protected:
  // The inherited set-up runs before the renderer is created, and every test starts with a
  // renderer of its own.
  void SetUp() override {
    MetocTest::SetUp();
    points = Renderer(CLSID_METOCPointsChange1);
  }
  ITacticalElementPtr PointElement(const std::wstring& code, const wchar_t* name,
                                   std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> properties = {}) {
    ITacticalElementPtr element = Element(L"WO--" + code + L"-----", IGeometryPtr(Point(kX, kY)), Texts(name));
    // The properties are written into the set the element hands out and are not put back, so the
    // Speed and Direction cases depend on that being the element's own set. With no properties
    // given the set stays as it came.
    IPropertySetPtr set;
    element->get_PropertySet(&set);
    for (auto [key, value] : properties) set->SetProperty(CComBSTR(key), CComVariant(value));
    return element;
  }
  // Uses the same kS and kT as the adapters; a size changed on one side only would fail every
  // comparison.
  Built Draw(const std::wstring& code, const wchar_t* name = L"N1",
             std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> properties = {}) {
    return Build(points, PointElement(code, name, properties), kS, kT, false, true);
  }
  ICacheRendererPtr points;
};

TEST_F(METOCPointsChange1DispatchTest, EveryCodeDrawsItsConstruction) {
  size_t checked = 0;
  for (const DispatchGroup& group : Groups()) {
    for (const wchar_t* code : group.codes) {
      // Reads exactly six characters, so a shorter code in the table would be read past its end.
      SCOPED_TRACE(std::string(code, code + 6));
      // The empty name covers the drawing without a label, where a construction may produce fewer
      // shapes than with N1.
      for (const wchar_t* name : {L"N1", L""}) {
        const Built drawn = Draw(code, name);
        ASSERT_EQ(S_OK, drawn.result);
        // Without this, a renderer and a construction that both drew nothing would count as equal.
        ASSERT_GT(drawn.set.GeometryCount(), 0);
        // A new set for each name, because ExpectSameDrawing compares total counts and shapes left
        // from the previous round would break it.
        ShapeSet expected = NewShapeSet();
        group.direct(IGeometryPtr(Point(kX, kY)), CComBSTR(code), CComBSTR(name), expected);
        ExpectSameDrawing(expected, drawn.set);
      }
      // Counted once per table entry, not per name. The total below therefore notices a row that
      // is lost or added, but a code entered twice would also raise it.
      ++checked;
    }
  }
  // All but the wind plot, the sounding and the onshore berth, which have tests of their own.
  EXPECT_EQ(193u, checked);
}

TEST_F(METOCPointsChange1DispatchTest, LevelsTakeTheDirectionTextAsItArrives) {
  // The counterpart of LevelOf: with a Direction of 350 the construction must receive the text
  // 350, where the table rows without a direction expect 0.
  const Built drawn = Draw(L"PLT---", L"N1", {{L"Direction", L"350"}});
  ShapeSet expected = NewShapeSet();
  RendererHelper::ConstructTropopausePoint(IGeometryPtr(Point(kX, kY)), expected.geometries, expected.symbols,
                                           CComBSTR(L"L"), CComBSTR(L"N1"), CComBSTR(L"350"), kS, kT);
  ExpectSameDrawing(expected, drawn.set);
}

TEST_F(METOCPointsChange1DispatchTest, WindPlotIsTheBarbAtHalfTheSize) {
  const Built drawn = Draw(L"WP----", L"N1", {{L"Speed", L"65"}, {L"Direction", L"225"}});
  ASSERT_EQ(S_OK, drawn.result);
  ShapeSet expected = NewShapeSet();
  // Only the first size is halved, 0.5 * 4 = 2; the second stays at 2. The barb takes the full
  // 15-character identifier, then the direction before the speed.
  RendererHelper::ConstructWindBarb(IGeometryPtr(Point(kX, kY)), CComBSTR(L"WO--WP---------"), expected.geometries,
                                    expected.symbols, CComBSTR(L"225"), CComBSTR(L"65"), CComBSTR(L"N1"), 0.5 * kS, kT);
  ExpectSameDrawing(expected, drawn.set);
  // A complete drawing is not marked as partial, in contrast to the one without a speed below.
  EXPECT_FALSE(drawn.inPart);
  // The speed and direction are read as texts, empty ones as they are (they became "0"): without a speed the
  // staff alone, told; without a direction nothing, with the reason.
  const Built calm = Draw(L"WP----", L"", {{L"Direction", L"225"}});
  ShapeSet still = NewShapeSet();
  // The expected drawing passes a speed of 0, so a missing speed has to look the same as a calm.
  // What sets it apart is the partial mark and the reason.
  RendererHelper::ConstructWindBarb(IGeometryPtr(Point(kX, kY)), CComBSTR(L"WO--WP---------"), still.geometries,
                                    still.symbols, CComBSTR(L"225"), CComBSTR(L"0"), CComBSTR(L""), 0.5 * kS, kT);
  ExpectSameDrawing(still, calm.set);
  EXPECT_TRUE(calm.inPart);
  EXPECT_EQ(L"The wind speed (Speed) is empty; its barbs are left out.", calm.reason);
  // The direction has no such fallback: with a speed but no direction the whole call fails.
  EXPECT_EQ(E_INVALIDARG, Draw(L"WP----", L"", {{L"Speed", L"65"}}).result);
}

TEST_F(METOCPointsChange1DispatchTest, OnshoreBerthIsAMagentaCircle) {
  for (const wchar_t* name : {L"N1", L""}) {
    const Built drawn = Draw(L"HPB-O-", name);
    ShapeSet expected = NewShapeSet();
    // The berth passes its own line symbol to the construction, which is why it does not fit the
    // adapters of the table.
    RendererHelper::ConstructNamedCirclePoint(IGeometryPtr(Point(kX, kY)), expected.geometries, expected.symbols,
                                              CComBSTR(name), kS, kT,
                                              ISymbolPtr(RendererHelper::FetchColorLineSymbol(254, 0, 254, 2).p));
    ExpectSameDrawing(expected, drawn.set);
    // The expected drawing takes its symbol from the same helper, so agreement alone would not pin
    // the look. Colour and width are therefore also checked against plain numbers.
    EXPECT_EQ(RGB(254, 0, 254), ColourAt(drawn.set, 0));
    EXPECT_EQ(2, WidthOf(drawn.set.Symbol(0)));
  }
}

// One depth and the two texts it must produce. A null depth and a null thousands text are
// different cases: the first draws 0 and 0, the second expects a failure.
struct SoundingCase {
  const char* label;
  const wchar_t* depth;  // null: no direction text
  const wchar_t* thousands;  // null: the sounding is refused
  const wchar_t* hundreds;
};

// Adds the parameter to the dispatch fixture to reuse Draw and the renderer. The plain tests of
// the base are not repeated for each depth, because they belong to the base fixture.
class Change1SoundingTest : public METOCPointsChange1DispatchTest, public ::testing::WithParamInterface<SoundingCase> {};

TEST_P(Change1SoundingTest, WritesTheThousandsAndTheHundredsDigit) {
  const SoundingCase& sounding = GetParam();
  // A null depth leaves the Direction property out altogether instead of passing an empty text.
  // Both branches use the name N1.
  const Built drawn = sounding.depth ? Draw(L"HDS---", L"N1", {{L"Direction", sounding.depth}}) : Draw(L"HDS---");
  if (!sounding.thousands) {
    // A depth is read as every number is: one with a unit or in hexadecimal is no number (it was read as
    // the number it began with, or as 0).
    EXPECT_EQ(E_INVALIDARG, drawn.result);
    // The reason names the property as well as the quantity, and no shapes are compared, since a
    // refused depth has no expected drawing.
    EXPECT_EQ(L"The depth (Direction) is not a number.", drawn.reason);
    return;
  }
  ASSERT_EQ(S_OK, drawn.result);
  ShapeSet expected = NewShapeSet();
  // Counts characters, so a minus sign takes up room like a digit: -1 is two wide.
  const double letters = std::wcslen(sounding.thousands);
  // The large number shifts left by 0.3 of the size per character and up by a quarter of it. For
  // 12 at size 4 that is x = 3 - 2.4 = 0.6 and y = -2 + 1 = -1, so longer numbers grow to the left
  // and keep clear of the small digit.
  RendererHelper::ConstructColoredMETOCTextPoint(IGeometryPtr(Point(kX - 0.3 * kS * letters, kY + 0.25 * kS)),
                                                 expected.geometries, expected.symbols, CComBSTR(sounding.thousands),
                                                 192, 192, 192, CComBSTR(L"N1"), kS, kT);
  // The small digit sits at a fixed offset, here (3.6, -2.6), at 0.67 of the size. It gets an
  // empty name because the first call already carries N1, which would otherwise be expected twice.
  RendererHelper::ConstructColoredMETOCTextPoint(IGeometryPtr(Point(kX + 0.15 * kS, kY - 0.15 * kS)),
                                                 expected.geometries, expected.symbols, CComBSTR(sounding.hundreds),
                                                 192, 192, 192, CComBSTR(L""), 0.67 * kS, kT);
  ExpectSameDrawing(expected, drawn.set);
}

// The expected digits are cut toward zero, not rounded: 999 gives 0 and 9. For 12500 the thousands
// are 12 and the remainder 500 gives 5; for -1250 they are -1 and -250 gives -2, so both texts
// carry the sign. Exponent notation counts as a number, while hexadecimal or a trailing unit does
// not.
INSTANTIATE_TEST_SUITE_P(
    Depths, Change1SoundingTest,
    ::testing::Values(SoundingCase{"TwelveThousandFiveHundred", L"12500", L"12", L"5"},
                      SoundingCase{"ThreeHundredFifty", L"350", L"0", L"3"},
                      SoundingCase{"NineHundredNinetyNine", L"999", L"0", L"9"},
                      SoundingCase{"OneThousand", L"1000", L"1", L"0"},
                      SoundingCase{"NegativeTwelveHundredFifty", L"-1250", L"-1", L"-2"},
                      SoundingCase{"NoDepth", nullptr, L"0", L"0"}, SoundingCase{"NotANumber", L"deep", nullptr, nullptr},
                      SoundingCase{"NumberFirst", L"42.9 m", nullptr, nullptr},
                      SoundingCase{"Hexadecimal", L"0x1F4", nullptr, nullptr},
                      // Depths beyond the 32-bit range keep the thousands at its ends, the hundreds a digit.
                      SoundingCase{"BeyondTheRange", L"3e12", L"2147483647", L"0"},
                      SoundingCase{"BelowTheRange", L"-5e12", L"-2147483648", L"0"}),
    [](const ::testing::TestParamInfo<SoundingCase>& info) { return std::string(info.param.label); });

// AnyNear is not handed a drawing, so each colour check has to follow the Picture call it belongs
// to, before the next picture is made.
TEST_F(METOCPointsChange1DispatchTest, PicturesOfThePoints) {
  const Built harbour = Draw(L"HPFH--");
  Picture(harbour, -10, -10, 10, 10, "metoc-fishing-harbour");
  EXPECT_TRUE(AnyNear({kX - 2, kY - 2, kX + 2, kY + 2}, RGB(254, 0, 254)));
  const Built sounding = Draw(L"HDS---", L"", {{L"Direction", L"12500"}});
  Picture(sounding, -10, -10, 10, 10, "metoc-sounding");
  // The box reaches further left and up than the other two because the thousands are shifted that
  // way from the point.
  EXPECT_TRUE(AnyNear({kX - 5, kY - 2, kX + 2, kY + 5}, RGB(192, 192, 192), 30));
  const Built low = Draw(L"PL----");
  Picture(low, -10, -10, 10, 10, "metoc-low-pressure");
  EXPECT_TRUE(AnyNear({kX - 2, kY - 2, kX + 2, kY + 2}, RGB(255, 0, 0)));
}

}  // namespace
}  // namespace c2generaltest
