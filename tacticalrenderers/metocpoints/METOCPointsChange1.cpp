/*
 * Draws atmospheric and oceanographic point symbols by looking a symbol's code up in one table and
 * running the drawing bound to it. Small factories wrap the RendererHelper constructions, whose
 * parameter lists differ, into a single callable type the table can hold; the wind plot, the
 * sounding and the onshore berth have functions of their own. AcceptsFurther and AcceptsSource
 * judge the identifier and the source, while Construct gathers the texts and sizes into a
 * MetocPointCall for the matching row. The table is the shared state here, built on first use and
 * constant afterwards.
 */
#include "tacticalrenderers/metocpoints/METOCPointsChange1.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComVariant.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

// A const at namespace scope has internal linkage unless it is declared extern, so the defining
// source needs the extern as well, or a declaration like this one in view, for the two to link.
extern const std::string_view kMETOCPointsChange1Catalogue;

namespace {

namespace strings = quoltacticalrenderers2_strings;

// The constructor hands this to the shared base. With anyCategory set, the narrowing to the
// categories "A" and "O" rests on AcceptsFurther below.
const FamilySpec kMETOCPointsChange1Spec{
    &CLSID_METOCPointsChange1,
    L"METOC Point Graphics 2",
    L"Additional Point graphics from the METOC category. Compliant with the latest version of 2525B.",
    L"vexoMarvenn.METOCPointsChange1",
    "vexoMarvenn.TacticalPoints",
    vexoGeometryPoint,
    kMETOCPointsChange1Catalogue,
    /*testsArc=*/false,
    /*anyCategory=*/true};

// Used for red, green and blue alike, which is what makes the colour a neutral grey; the sounding
// and the "#" row share it.
constexpr LONG kSoundingGrey = 192;

// The text, or "0" in place of an empty one.
CComBSTR OrZero(BSTR text) { return SysStringLen(text) == 0 ? CComBSTR(L"0") : CComBSTR(text); }

// What a dispatch row hands its construction: the point, the code, the parts, the texts (as read: the
// direction and speed may be empty) and the sizes.
struct MetocPointCall {
  // The pointers and BSTRs are borrowed for the length of one draw: they belong to the
  // Construction or to locals of Construct, so a drawing must not keep them or free them.
  IGeometry* shape;
  BSTR code;
  IGeometryCollection* parts;
  IArray* symbols;
  BSTR name;
  // Left as read so that each drawing settles an empty text for itself: Level puts "0" in its
  // place, the sounding parses it, and the wind plot passes it on.
  BSTR direction;
  BSTR speed;
  // A reference to a local of Construct, valid until the row's draw returns.
  const CComBSTR& symbolId;
  double size;
  double textSize;
};

using MetocPointDraw = std::function<void(const MetocPointCall&)>;
using CodedConstruction = void (*)(IGeometry*, BSTR, IGeometryCollection*, IArray*, BSTR, double, double);
using PlainConstruction = void (*)(IGeometry*, IGeometryCollection*, IArray*, BSTR, double, double);
using CountedConstruction = void (*)(IGeometry*, IGeometryCollection*, IArray*, int, BSTR, double, double);
using FlaggedConstruction = void (*)(IGeometry*, IGeometryCollection*, IArray*, bool, BSTR, double, double);

// Passes the symbol's code along, so one construction can serve many rows, as ConstructTStorm does
// for five. The pointer is captured by value because the callable lives on in the static table
// after this parameter is gone.
MetocPointDraw Coded(CodedConstruction construct) {
  return [construct](const MetocPointCall& c) {
    construct(c.shape, c.code, c.parts, c.symbols, c.name, c.size, c.textSize);
  };
}

MetocPointDraw Plain(PlainConstruction construct) {
  return [construct](const MetocPointCall& c) { construct(c.shape, c.parts, c.symbols, c.name, c.size, c.textSize); };
}

// The count is fixed when the table is built: "ICL---", "ICM---" and "ICS---" bind 1, 2 and 3 to
// the same clear icing construction.
MetocPointDraw Counted(CountedConstruction construct, int count) {
  return [construct, count](const MetocPointCall& c) {
    construct(c.shape, c.parts, c.symbols, count, c.name, c.size, c.textSize);
  };
}

MetocPointDraw Flagged(FlaggedConstruction construct, bool flag) {
  return [construct, flag](const MetocPointCall& c) {
    construct(c.shape, c.parts, c.symbols, flag, c.name, c.size, c.textSize);
  };
}

// The lambda keeps the pointer and not a copy of the characters, so the text must have static
// storage, as the string literals in the table do. The BSTR is made afresh for each draw and freed
// when the call ends.
MetocPointDraw ColouredLetters(const wchar_t* text, LONG r, LONG g, LONG b) {
  return [text, r, g, b](const MetocPointCall& c) {
    RendererHelper::ConstructColoredMETOCTextPoint(c.shape, c.parts, c.symbols, CComBSTR(text), r, g, b, c.name, c.size,
                                                   c.textSize);
  };
}

MetocPointDraw Letters(const wchar_t* text) {
  return [text](const MetocPointCall& c) {
    RendererHelper::ConstructMETOCTextPoint(c.shape, c.parts, c.symbols, CComBSTR(text), c.name, c.size, c.textSize);
  };
}

// The one kind of row that shows the direction text as a second value beside its letter. An empty
// direction is replaced by "0", so the construction receives a text in either case.
MetocPointDraw Level(const wchar_t* text) {
  return [text](const MetocPointCall& c) {
    RendererHelper::ConstructTropopausePoint(c.shape, c.parts, c.symbols, CComBSTR(text), c.name, OrZero(c.direction),
                                             c.size, c.textSize);
  };
}

// The flags build on one another in the table: "TL----" sets none, "TM----" the feet, "TS----"
// adds severe and "TE----" adds extreme. They are captured by copy, since the callable outlives
// this call.
MetocPointDraw Turbulence(bool hasFeet, bool isSevere, bool isExtreme) {
  return [=](const MetocPointCall& c) {
    RendererHelper::ConstructTurbulencePoint(c.shape, c.parts, c.symbols, c.name, c.size, c.textSize, hasFeet, isSevere,
                                             isExtreme);
  };
}

void DrawWindPlot(const MetocPointCall& c) {
  // The barb is given half the symbol size, while the label keeps its full text size. Direction
  // and speed go on unchanged: AcceptsSource asks a feature just for the two fields, so their
  // values may still be empty here.
  RendererHelper::ConstructWindBarb(c.shape, c.symbolId, c.parts, c.symbols, c.direction, c.speed, c.name, 0.5 * c.size,
                                    c.textSize);
}

// A whole number of the quotient toward zero, held within the 32-bit range (0 for a quotient that is no
// number).
double TruncatedWithin32Bits(double quotient) {
  // This test has to come first: fmax and fmin ignore an operand that is no number, so the clamp
  // below would turn it into the lowest 32-bit value and not into 0.
  if (std::isnan(quotient)) return 0;
  const double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
  // The clamp brings an infinite quotient to an end of the range before the fraction is dropped.
  // So 12.345 gives 12, 0.75 gives 0 and positive infinity gives 2147483647.
  return std::trunc(std::fmin(std::fmax(quotient, low), high));
}

// The cast is defined just for values that fit a long long. Both callers keep to that: the
// thousands are clamped to 32 bits and the hundreds are a single digit. Passing through an integer
// also avoids decimals and turns a negative zero into "0".
CComBSTR DecimalText(double whole) { return CComBSTR(std::to_wstring(static_cast<long long>(whole)).c_str()); }

// The sounding: the thousands of the depth (read from the direction text) in grey glyphs Size high to the left
// of the point with the name, and the hundreds digit 0.67 Size high below right of it. Depths beyond the
// 32-bit range keep the thousands at the range's ends and the hundreds a digit (0 for an infinite depth).
void DrawSounding(const MetocPointCall& c) {
  const FieldNumber read = FieldNumber::Of(c.direction);
  // Tested before any glyph is added to the parts. Other readings go on with their value, and that
  // value may be infinite, which the next lines allow for.
  if (read.reading == FieldNumber::Reading::kNotANumber) RefuseGraphic(E_INVALIDARG, read.Fault(L"The depth (Direction)"));
  const double depth = read.value;
  // A depth of 12345 gives 12 here and 3 below; a depth of 750 gives 0 and 7, so a shallow
  // sounding still shows its leading "0".
  const double thousands = TruncatedWithin32Bits(depth / 1000);
  // For 12345 the division gives 123.45, the truncation 123 and the remainder by 10 the digit 3.
  // The finite test is needed because the remainder of an infinite value is not a number, which
  // DecimalText could not cast.
  const double hundreds = std::isfinite(depth) ? std::fmod(std::trunc(depth / 100), 10) : 0;
  CComBSTR thousandsText = DecimalText(thousands), hundredsText = DecimalText(hundreds);
  IPointPtr point(c.shape);
  const shapes::XY at = shapes::CoordsOf(Required(point));
  // Counts characters, a minus sign included; held as a double for the product in the offset.
  const double letters = thousandsText.Length();
  // The shift to the left grows with the length of the text, keeping longer numbers clear of the
  // hundreds digit. With size 10 and the text "12" the glyph's point lies 0.3 * 10 * 2 = 6 to the
  // left and 2.5 above the symbol's point.
  RendererHelper::ConstructColoredMETOCTextPoint(shapes::NewPoint(at.x - 0.3 * c.size * letters, at.y + 0.25 * c.size),
                                                 c.parts, c.symbols, thousandsText, kSoundingGrey, kSoundingGrey,
                                                 kSoundingGrey, c.name, c.size, c.textSize);
  // The digit's offset is fixed, since its text has one figure: with size 10 it lies 1.5 right and
  // 1.5 below, drawn at 6.7. The empty name is deliberate in effect: the label already went with
  // the thousands and would otherwise be handed over twice.
  RendererHelper::ConstructColoredMETOCTextPoint(shapes::NewPoint(at.x + 0.15 * c.size, at.y - 0.15 * c.size), c.parts,
                                                 c.symbols, hundredsText, kSoundingGrey, kSoundingGrey, kSoundingGrey,
                                                 CComBSTR(L""), 0.67 * c.size, c.textSize);
}

// Has its own function because the construction takes a line symbol as an extra argument, which
// none of the factories' signatures carries.
void DrawOnshoreBerth(const MetocPointCall& c) {
  RendererHelper::ConstructNamedCirclePoint(c.shape, c.parts, c.symbols, c.name, c.size, c.textSize,
                                            shapes::AsSymbol(RendererHelper::FetchColorLineSymbol(254, 0, 254, 2)));
}

struct MetocPointRow {
  // Compared as a whole with the function code, dashes included. The asterisk of "HPFS-*" is an
  // ordinary character here and no wildcard.
  const wchar_t* code;
  MetocPointDraw draw;
};

// The dispatch in the catalogue's order: orders 1 to 118 atmospheric, 119 to 196 oceanographic.
const std::vector<MetocPointRow>& MetocPointRows() {
  using R = RendererHelper;
  // A local static is built once, on the first call, and that initialisation is thread-safe in
  // C++; every renderer instance then reads the same rows. A new symbol needs a row here, since
  // Construct draws nothing for a code it does not find, and if a code stood twice the earlier row
  // would win.
  static const std::vector<MetocPointRow> rows = {
      {L"PL----", ColouredLetters(L"L", 255, 0, 0)},
      {L"PC----", ColouredLetters(L"C", 255, 0, 0)},
      {L"PLT---", Level(L"L")},
      {L"PH----", ColouredLetters(L"H", 0, 0, 255)},
      {L"PA----", ColouredLetters(L"A", 0, 0, 255)},
      {L"PHT---", Level(L"H")},
      {L"TL----", Turbulence(false, false, false)},
      {L"TM----", Turbulence(true, false, false)},
      {L"TS----", Turbulence(true, true, false)},
      {L"TE----", Turbulence(true, true, true)},
      {L"T-MW--", Plain(&R::ConstructMountainWavesPoint)},
      {L"ICL---", Counted(&R::ConstructClearIcingPoint, 1)},
      {L"ICM---", Counted(&R::ConstructClearIcingPoint, 2)},
      {L"ICS---", Counted(&R::ConstructClearIcingPoint, 3)},
      {L"IRL---", Counted(&R::ConstructRimeIcingPoint, 1)},
      {L"IRM---", Counted(&R::ConstructRimeIcingPoint, 2)},
      {L"IRS---", Counted(&R::ConstructRimeIcingPoint, 3)},
      {L"IML---", Counted(&R::ConstructMixedIcingPoint, 1)},
      {L"IMM---", Counted(&R::ConstructMixedIcingPoint, 2)},
      {L"IMS---", Counted(&R::ConstructMixedIcingPoint, 3)},
      {L"WC----", Plain(&R::ConstructCalmWindsPoint)},
      {L"WP----", DrawWindPlot},
      {L"CCCSCS", Coded(&R::ConstructCloudCoverage)},
      {L"CCCSFC", Coded(&R::ConstructCloudCoverage)},
      {L"CCCSSC", Coded(&R::ConstructCloudCoverage)},
      {L"CCCSBC", Coded(&R::ConstructCloudCoverage)},
      {L"CCCSOC", Coded(&R::ConstructCloudCoverage)},
      {L"CCCSOB", Coded(&R::ConstructCloudCoverage)},
      {L"WSR-LI", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSR-LC", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSR-MI", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSR-MC", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSR-HI", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSR-HC", Coded(&R::ConstructLightIntermittentRain)},
      {L"WSRFL-", Counted(&R::ConstructFreezingRainPoint, 1)},
      {L"WSRFMH", Counted(&R::ConstructFreezingRainPoint, 2)},
      {L"WSRSL-", Coded(&R::ConstructRainShower)},
      {L"WSRSMH", Coded(&R::ConstructRainShower)},
      {L"WSRST-", Coded(&R::ConstructRainShower)},
      {L"WSD-LI", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSD-LC", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSD-MI", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSD-MC", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSD-HI", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSD-HC", Coded(&R::ConstructLightIntermittentDrizzle)},
      {L"WSDFL-", Counted(&R::ConstructFreezingDrizzlePoint, 1)},
      {L"WSDFMH", Counted(&R::ConstructFreezingDrizzlePoint, 2)},
      {L"WSM-L-", Coded(&R::ConstructRainSnowMix)},
      {L"WSM-MH", Coded(&R::ConstructRainSnowMix)},
      {L"WSMSL-", Coded(&R::ConstructRainSnowMix)},
      {L"WSMSMH", Coded(&R::ConstructRainSnowMix)},
      {L"WSS-LI", Coded(&R::ConstructSnowPoint)},
      {L"WSS-LC", Coded(&R::ConstructSnowPoint)},
      {L"WSS-MI", Coded(&R::ConstructSnowPoint)},
      {L"WSS-MC", Coded(&R::ConstructSnowPoint)},
      {L"WSS-HI", Coded(&R::ConstructSnowPoint)},
      {L"WSS-HC", Coded(&R::ConstructSnowPoint)},
      {L"WSSBLM", Coded(&R::ConstructBlowingSnowPoint)},
      {L"WSSBH-", Coded(&R::ConstructBlowingSnowPoint)},
      {L"WSSG--", Plain(&R::ConstructSnowGrains)},
      {L"WSSSL-", Coded(&R::ConstructRainSnowMix)},
      {L"WSSSMH", Coded(&R::ConstructRainSnowMix)},
      {L"WSGRL-", Flagged(&R::ConstructHail, false)},
      {L"WSGRMH", Flagged(&R::ConstructHail, true)},
      {L"WSIC--", Plain(&R::ConstructIceCrystals)},
      {L"WSPLL-", Coded(&R::ConstructIcePellets)},
      {L"WSPLM-", Coded(&R::ConstructIcePellets)},
      {L"WSPLH-", Coded(&R::ConstructIcePellets)},
      {L"WST-NP", Coded(&R::ConstructTStorm)},
      {L"WSTMR-", Coded(&R::ConstructTStorm)},
      {L"WSTHR-", Coded(&R::ConstructTStorm)},
      {L"WSTMH-", Coded(&R::ConstructTStorm)},
      {L"WSTHH-", Coded(&R::ConstructTStorm)},
      {L"WST-FC", Coded(&R::ConstructOtherStorm)},
      {L"WST-SQ", Coded(&R::ConstructOtherStorm)},
      {L"WST-LG", Coded(&R::ConstructOtherStorm)},
      {L"WSFGPS", Coded(&R::ConstructFog)},
      {L"WSFGCS", Coded(&R::ConstructFog)},
      {L"WSFGP-", Coded(&R::ConstructFog)},
      {L"WSFGSV", Coded(&R::ConstructFog)},
      {L"WSFGSO", Coded(&R::ConstructFog)},
      {L"WSFGFV", Coded(&R::ConstructFreezingFog)},
      {L"WSFGFO", Coded(&R::ConstructFreezingFog)},
      {L"WSBR--", Coded(&R::ConstructFog)},
      {L"WSFU--", Plain(&R::ConstructSmokePoint)},
      {L"WSHZ--", Plain(&R::ConstructHazePoint)},
      {L"WSDSLM", Coded(&R::ConstructDustOrSand)},
      {L"WSDSS-", Coded(&R::ConstructDustOrSand)},
      {L"WSDD--", Coded(&R::ConstructDustOrSand)},
      {L"WSDB--", Coded(&R::ConstructDustOrSand)},
      {L"WSTSD-", Coded(&R::ConstructCloudCoverage)},
      {L"WSTSS-", Flagged(&R::ConstructTropicalStorm, false)},
      {L"WSTSH-", Flagged(&R::ConstructTropicalStorm, true)},
      {L"WSVE--", Coded(&R::ConstructVolcanicEruption)},
      {L"WSVA--", Coded(&R::ConstructVolcanicEruption)},
      {L"WST-LV", Level(L"T")},
      {L"WSF-LV", Level(L"F")},
      {L"WSUKP-", Plain(&R::ConstructUnknownPrecipitation)},
      {L"GND-NC", Coded(&R::ConstructDottedNoSnowNoIce)},
      {L"GNM---", Coded(&R::ConstructDottedNoSnowNoIce)},
      {L"GNW-SW", Coded(&R::ConstructDottedNoSnowNoIce)},
      {L"GNFL--", Coded(&R::ConstructDottedNoSnowNoIce)},
      {L"GNFZ--", Coded(&R::ConstructLinedNoSnowNoIce)},
      {L"GNG-TI", Coded(&R::ConstructLinedNoSnowNoIce)},
      {L"GNLDN-", Coded(&R::ConstructLetteredNoSnowNoIce)},
      {L"GNLDTC", Coded(&R::ConstructLetteredNoSnowNoIce)},
      {L"GNLDMC", Coded(&R::ConstructLetteredNoSnowNoIce)},
      {L"GNDEWC", Coded(&R::ConstructLetteredNoSnowNoIce)},
      {L"GSI---", Coded(&R::ConstructLinedNoSnowNoIce)},
      {L"GSSCL-", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSCH-", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSCCE", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSCCU", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSLL-", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSLH-", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSLCE", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSLCU", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"GSSDC-", Coded(&R::ConstructStarredNoSnowNoIce)},
      {L"IB----", Coded(&R::ConstructIceberg)},
      {L"IBM---", Coded(&R::ConstructIceberg)},
      {L"IBBS--", Coded(&R::ConstructIceberg)},
      {L"IBG---", Coded(&R::ConstructIceberg)},
      {L"IBMG--", Coded(&R::ConstructIceberg)},
      {L"IBBB--", Coded(&R::ConstructGrowlerIceberg)},
      {L"IBBBM-", Coded(&R::ConstructGrowlerIceberg)},
      {L"IBGL--", Coded(&R::ConstructGrowlerIceberg)},
      {L"IBGLM-", Coded(&R::ConstructGrowlerIceberg)},
      {L"IBF---", Coded(&R::ConstructIceberg)},
      {L"IBII--", Coded(&R::ConstructGrowlerIceberg)},
      {L"ICWB--", Coded(&R::ConstructIceConcentration)},
      {L"ICWR--", Coded(&R::ConstructIceConcentration)},
      {L"ICIF--", Coded(&R::ConstructIceConcentration)},
      {L"IDC---", Coded(&R::ConstructDynamicProcess)},
      {L"IDD---", Coded(&R::ConstructDynamicProcess)},
      {L"IDS---", Coded(&R::ConstructDynamicProcess)},
      {L"II----", Coded(&R::ConstructSeaIce)},
      {L"IITM--", Coded(&R::ConstructSeaIce)},
      {L"IITE--", Coded(&R::ConstructSeaIce)},
      {L"IIP---", Coded(&R::ConstructSeaIce)},
      {L"ISC---", Coded(&R::ConstructSnowCover)},
      {L"ISS---", Coded(&R::ConstructSnowCover)},
      {L"ITRH--", Coded(&R::ConstructTopograph)},
      {L"ITR---", Coded(&R::ConstructTopograph)},
      {L"ITBB--", Coded(&R::ConstructTopograph)},
      {L"HDS---", DrawSounding},
      {L"HPB-O-", DrawOnshoreBerth},
      {L"HPB-A-", Coded(&R::ConstructAnchorage)},
      {L"HPBA--", Coded(&R::ConstructAnchorage)},
      {L"HPCP--", Coded(&R::ConstructAnchorage)},
      {L"HPFH--", Coded(&R::ConstructFishing)},
      {L"HPFS--", Coded(&R::ConstructFishing)},
      {L"HPFS-*", Coded(&R::ConstructMisnomeredLinePoint)},
      {L"HPML--", Coded(&R::ConstructPortFacilities)},
      {L"HPMO--", Coded(&R::ConstructPortFacilities)},
      {L"HPM-R-", Coded(&R::ConstructPortFacilities)},
      {L"HPM-FC", Coded(&R::ConstructMisnomeredLinePoint)},
      {L"HPM-CC", Coded(&R::ConstructMisnomeredLinePoint)},
      {L"HPD---", Coded(&R::ConstructPortFacilities)},
      {L"HABA--", Coded(&R::ConstructAidToNavigation)},
      {L"HABB--", Coded(&R::ConstructAidToNavigation)},
      {L"HABM--", Coded(&R::ConstructAidToNavigation)},
      {L"HABP--", Coded(&R::ConstructAidToNavigation)},
      {L"HAL---", Coded(&R::ConstructAidToNavigation)},
      {L"HALV--", Coded(&R::ConstructLightPoint)},
      {L"HALH--", Coded(&R::ConstructLightPoint)},
      {L"HHRS--", Coded(&R::ConstructDangerHazard)},
      {L"HHRA--", Coded(&R::ConstructDangerHazard)},
      {L"HHDF--", ColouredLetters(L"#", kSoundingGrey, kSoundingGrey, kSoundingGrey)},
      {L"HHDK--", Coded(&R::ConstructDangerHazard)},
      {L"HHDMDB", Coded(&R::ConstructDangerHazard)},
      {L"HHDMDF", Coded(&R::ConstructDangerHazard)},
      {L"HHDS--", Coded(&R::ConstructDangerHazard)},
      {L"HHDWA-", Coded(&R::ConstructDangerHazard)},
      {L"HHDWB-", Coded(&R::ConstructDangerHazard)},
      {L"HHDE--", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"BFC-S-", Letters(L"S")},
      {L"BFC-M-", Letters(L"M")},
      {L"BFC-CL", Letters(L"Cy")},
      {L"BFC-SI", Letters(L"Si")},
      {L"BFC-ST", Letters(L"St")},
      {L"BFC-G-", Letters(L"G")},
      {L"BFC-P-", Letters(L"P")},
      {L"BFC-CB", Letters(L"Cb")},
      {L"BFC-R-", Letters(L"R")},
      {L"BFC-CO", Letters(L"Co")},
      {L"BFC-SH", Letters(L"Sh")},
      {L"BFQ-F-", Letters(L"f")},
      {L"BFQ-M-", Letters(L"m")},
      {L"BFQ-C-", Letters(L"c")},
      {L"TCCW--", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"TCCTD-", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"TCCTG-", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"MF----", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"ML----", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"MOA---", Coded(&R::ConstructMiscellaneousHydrography)},
      {L"MPA---", Coded(&R::ConstructMiscellaneousHydrography)},
  };
  return rows;
}

// Whether the property set holds the property with a text that is not empty.
bool HasFilledProperty(IPropertySet* properties, UINT key) {
  CComVariant value;
  // The comparison is with S_OK itself, so another success code such as S_FALSE also counts as a
  // missing property.
  if (properties->GetProperty(RendererHelper::LoadResourceString(key), &value) != S_OK) return false;
  // Asked before the conversion, because an empty variant converts to a BSTR without error and
  // null does not convert at all; both mean that no value was given.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  // Numbers count by their text: a speed of 0 becomes "0" and is therefore filled. The conversion
  // works on the local variant, so the property set keeps its own type.
  if (value.vt != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) return false;
  // SysStringLen returns 0 for a null BSTR, so that case needs no test of its own.
  return SysStringLen(value.bstrVal) > 0;
}

}  // namespace

METOCPointsChange1::METOCPointsChange1() : FamilyRenderer(kMETOCPointsChange1Spec) {}

bool METOCPointsChange1::AcceptsFurther(const std::string& symbolId, IGeometry*, quolRendererStatusEnum* status) {
  // The second character is the category letter. It is read without a length test, so the
  // identifier must not be empty when it gets here.
  if (symbolId[1] == 'A' || symbolId[1] == 'O') return true;
  *status = quolRendererStatusSymbolID;
  // The status is written on refusal alone; an accepted symbol leaves it as the caller set it.
  return false;
}

bool METOCPointsChange1::AcceptsSource(const std::string& symbolId, IUnknown* source, bool feature,
                                       quolRendererStatusEnum* status) {
  // Characters 4 to 9 hold the function code: in "WA--WP---------" they read "WP----". Other codes
  // are accepted here without a look at the source. The identifier must have at least four
  // characters, or compare throws std::out_of_range.
  if (symbolId.compare(4, 6, "WP----") != 0) return true;
  bool filled = false;
  if (feature) {
    Required(m_ipCoreHelper);
    // Both start at -1, the value tested below as "no such field". The results of the two lookups
    // are not examined, so the indices alone carry the answer.
    LONG speedField = -1, directionField = -1;
    IFeaturePtr row(source);
    m_ipCoreHelper->GetFieldFromFeature(row, m_ipFieldSet, RendererHelper::LoadResourceString(strings::kPropertySpeed),
                                        &speedField);
    m_ipCoreHelper->GetFieldFromFeature(
        row, m_ipFieldSet, RendererHelper::LoadResourceString(strings::kPropertyDirection), &directionField);
    // This settles whether the feature has the fields, not whether its row has values in them; the
    // element branch is stricter and looks at the values.
    filled = speedField != -1 && directionField != -1;
  } else {
    IPropertySetPtr properties;
    ITacticalElementPtr(source)->get_PropertySet(&properties);
    Required(properties);
    // Both properties are required; a missing speed already decides the matter and the direction
    // is then not read.
    filled = HasFilledProperty(properties, strings::kPropertySpeed) &&
             HasFilledProperty(properties, strings::kPropertyDirection);
  }
  if (!filled) *status = quolRendererStatusOtherField;
  return filled;
}

CComBSTR METOCPointsChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum,
                                              IGraphicDef* definition) {
  // The echelon plays no part in these identifiers, so its parameter stays unnamed.
  return GetMETOCMessageString(affiliation, definition);
}

CComPtr<IGeometry> METOCPointsChange1::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  // A copy, so that later changes to the sample do not move the caller's point. The CComPtr takes
  // a reference of its own before the temporary smart pointer lets go of its one.
  return CComPtr<IGeometry>(RendererHelper::CopyOfPoint(location).GetInterfacePtr());
}

// Searches the rows in order, at most 196 comparisons, and stops at the first match. A code
// without a row adds no parts and raises no error.
void METOCPointsChange1::Construct(const std::wstring& function, const Construction& c) {
  for (const MetocPointRow& row : MetocPointRows()) {
    if (function != row.code) continue;
    // A null name becomes an empty string, so the constructions receive a real BSTR. The direction
    // and speed are passed as they are, without this step.
    CComBSTR code(function.c_str()), name(c.texts.name.m_str ? c.texts.name : CComBSTR(L""));
    const CComBSTR symbolId(c.symbolId);
    // The values are listed in the order of the struct's fields, several of which share a type, so
    // a swapped pair would still compile. The locals code, name and symbolId stay alive until the
    // draw has returned.
    row.draw(MetocPointCall{c.shape, code, c.parts, c.symbols, name, c.texts.direction, c.texts.speed, symbolId,
                            m_dProjectedSize, m_dProjectedTextSize});
    return;
  }
}
