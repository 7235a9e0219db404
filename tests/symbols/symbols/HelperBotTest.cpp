// The symbol library's shared helpers: identifiers, default fill colours, comparisons, copies, angles and the
// shared objects with their release.
#include <cmath>

#include <gtest/gtest.h>

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Kernel.h"
#include "symbols/symbols/HelperBot.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Exercises the static helpers of HelperBot against real colour, point, polygon and symbol objects
// from the host libraries. The fixture prepares the registry before each test and calls
// HelperBot::Shutdown after it, so the shared objects are made afresh on first use and no test
// depends on those of another. Colours are checked through one reader that turns a colour object
// into its RGB number.
LONG RgbOf(IColorPtr colour) {
  // No colour expected here is negative, so a getter that writes nothing fails the comparison as
  // well.
  LONG rgb = -1;
  EXPECT_EQ(S_OK, colour->get_RGB(&rgb));
  return rgb;
}

class HelperBotTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so"}); }
  // The shared objects go while the host libraries that made them are loaded.
  void TearDown() override { HelperBot::Shutdown(); }
};

TEST_F(HelperBotTest, ComparesStringsExactlyKeepingNullApartFromEmpty) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
  } const cases[] = {
      {nullptr, nullptr, true}, {L"", L"", true},          {nullptr, L"", false}, {L"", nullptr, false},
      {L"abc", L"ABC", false},  {L"SUGP", L"SUGP", true}, {L"SUG", L"SUGP", false},
  };
  for (const Case& c : cases) {
    CComBSTR a, b;
    // A default CComBSTR holds a null pointer, while assigning L"" allocates an empty string.
    // Skipping the assignment for null is what keeps the two kinds of row apart.
    if (c.a) a = c.a;
    if (c.b) b = c.b;
    EXPECT_EQ(c.equal, HelperBot::CompareBSTR(a, b)) << (c.a ? "a" : "null") << " / " << (c.b ? "b" : "null");
  }
}

// An identifier must have exactly fifteen upper-case characters. The first letter alone does not
// decide: under APP6A GHOP is a unit and GHGP is not, so the third letter counts too.
TEST_F(HelperBotTest, TellsUnitIdentifiersByStandard) {
  struct Case {
    const wchar_t* id;
    bool unit2525B;
    bool unitApp6A;
  } const cases[] = {
      {L"SUGP-----------", true, true},   {L"sugp-----------", false, false}, {L"GHOP-----------", false, true},
      {L"GHGP-----------", false, false}, {L"IUGP-----------", true, false},  {L"OUGP-----------", true, false},
      {L"SUGP----------", false, false},  {L"SUGP------------", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.unit2525B, HelperBot::IsUnitSymbolID(CComBSTR(c.id), quolSS2525B)) << platform::NarrowUtf8(c.id);
    EXPECT_EQ(c.unitApp6A, HelperBot::IsUnitSymbolID(CComBSTR(c.id), quolSSAPP6A)) << platform::NarrowUtf8(c.id);
  }
  // Both standards accept this identifier in the first row above, so the false answer comes from
  // the style value alone.
  EXPECT_FALSE(HelperBot::IsUnitSymbolID(CComBSTR(L"SUGP-----------"), static_cast<quolSymbologyStyleEnum>(2)));
  EXPECT_FALSE(HelperBot::IsUnitSymbolID(CComBSTR(), quolSS2525B));
}

// The second letter picks the colour: H, N, U and F each have their own. The other rows show what
// falls back to RGB(254, 254, 254): another affiliation, an unfilled symbol, an identifier that is
// no 2525B unit, and one that is too short.
TEST_F(HelperBotTest, DefaultFillColourFollowsTheAffiliationOfFilledUnits) {
  struct Case {
    const wchar_t* id;
    bool filled;
    COLORREF colour;
  } const cases[] = {
      {L"SHGP-----------", true, RGB(255, 128, 128)}, {L"SNGP-----------", true, RGB(170, 255, 170)},
      {L"SUGP-----------", true, RGB(255, 255, 128)}, {L"SFGP-----------", true, RGB(128, 224, 255)},
      {L"SGGP-----------", true, RGB(254, 254, 254)}, {L"SHGP-----------", false, RGB(254, 254, 254)},
      {L"GHGP-----------", true, RGB(254, 254, 254)}, {L"SHGP", true, RGB(254, 254, 254)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<LONG>(c.colour), RgbOf(HelperBot::GetDefaultFillColor(CComBSTR(c.id), quolSS2525B, c.filled)))
        << platform::NarrowUtf8(c.id);
  }
  EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), RgbOf(HelperBot::GetMarkerBackColor()));
  // The fallback is the shared object itself and not an equal copy, so changing the returned
  // colour would change it for every holder.
  EXPECT_EQ(HelperBot::GetMarkerBackColor().GetInterfacePtr(),
            HelperBot::GetDefaultFillColor(CComBSTR(L"SGGP-----------"), quolSS2525B, true).GetInterfacePtr());
}

// The angle is 90 minus the azimuth, with one full turn added if that is negative: 100.5 gives
// -10.5 and then 349.5. Only one turn is added, so 500 gives -410 and then -50, and callers can't
// rely on a range of 0 to 360.
TEST_F(HelperBotTest, TurnsAzimuthsIntoMathematicalAngles) {
  struct Case {
    double azimuth;
    double angle;
  } const cases[] = {{0, 90}, {90, 0}, {100.5, 349.5}, {360, 90}, {450, 0}, {-90, 180}, {500, -50}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.angle, HelperBot::AzimuthToGeoDegrees(c.azimuth)) << c.azimuth;
  // For a huge input only a finite result is required; its value is left open.
  EXPECT_TRUE(std::isfinite(HelperBot::AzimuthToGeoDegrees(-1e12)));
  // The way back is 90 - 100 with no turn added, so this result can be negative.
  EXPECT_DOUBLE_EQ(-10.0, HelperBot::GeoToAzimuthDegrees(100.0));
}

TEST_F(HelperBotTest, ComparesColoursByValueAndClonesByTheirOwnAnswer) {
  EXPECT_TRUE(HelperBot::ColorsEqual(nullptr, nullptr));
  EXPECT_FALSE(HelperBot::ColorsEqual(nullptr, HelperBot::GetRGBColor(0, 0, 0)));
  // Only the low byte of a channel counts: 257 is 256 + 1 and ends up as 1.
  EXPECT_TRUE(HelperBot::ColorsEqual(HelperBot::GetRGBColor(1, 2, 3), HelperBot::GetRGBColor(257, 2, 3)));

  IClonePtr a(HelperBot::GetRGBColor(1, 2, 3));
  IClonePtr b(HelperBot::GetRGBColor(1, 2, 3));
  IClonePtr c(HelperBot::GetRGBColor(9, 2, 3));
  EXPECT_TRUE(HelperBot::CompareClone(nullptr, nullptr));
  EXPECT_FALSE(HelperBot::CompareClone(a, nullptr));
  EXPECT_FALSE(HelperBot::CompareClone(nullptr, a));
  EXPECT_TRUE(HelperBot::CompareClone(a, a));
  // Two separate objects with the same value: equality comes from the object's own IsEqual, not
  // from the pointers.
  EXPECT_TRUE(HelperBot::CompareClone(a, b));
  EXPECT_FALSE(HelperBot::CompareClone(a, c));
  IClonePtr copy = HelperBot::CloneIt(a);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.GetInterfacePtr(), a.GetInterfacePtr());
  EXPECT_TRUE(HelperBot::CompareClone(a, copy));
  EXPECT_FALSE(HelperBot::CloneIt(nullptr));
}

// An object that fails both questions without writing an answer is not taken for an equal one.
class RefusingClone : public IClone {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IClone) return E_NOINTERFACE;
    *object = static_cast<IClone*>(this);
    return S_OK;
  }
  // Constant counts let the object live on the stack while smart pointers add and release
  // references.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(Clone)(IClone**) override { return E_FAIL; }
  STDMETHOD(Assign)(IClone*) override { return E_FAIL; }
  STDMETHOD(IsEqual)(IClone*, VARIANT_BOOL*) override { return E_FAIL; }
  STDMETHOD(IsIdentical)(IClone*, VARIANT_BOOL*) override { return E_FAIL; }
};

// The answer variable alone proves nothing after a failed call, so CompareClone has to give false
// and CloneIt a null pointer.
TEST_F(HelperBotTest, AFailedComparisonIsNoEquality) {
  RefusingClone refusing;
  IClonePtr other(HelperBot::GetRGBColor(1, 2, 3));
  EXPECT_FALSE(HelperBot::CompareClone(&refusing, other));
  EXPECT_FALSE(HelperBot::CloneIt(&refusing));
}

TEST_F(HelperBotTest, CopiesPointsAndPolygonsByCoordinates) {
  IPointPtr p(CLSID_Point);
  p->PutCoords(3, 4);
  p->put_Z(7);
  IPointPtr copy = HelperBot::CopyPoint(p);
  EXPECT_NE(copy.GetInterfacePtr(), p.GetInterfacePtr());
  EXPECT_TRUE(HelperBot::ComparePoints(p, copy));
  // Coordinates are compared without a tolerance: a difference of 0.0000001 already makes the
  // points unequal.
  copy->put_X(3.0000001);
  EXPECT_FALSE(HelperBot::ComparePoints(p, copy));
  // Unlike CompareClone and ColorsEqual, which answer false for one null argument, this comparison
  // throws, so callers must check for null first.
  EXPECT_THROW(HelperBot::ComparePoints(p, nullptr), ComError);

  IPointCollectionPtr ring(CLSID_Polygon);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}) {
    IPointPtr v(CLSID_Point);
    v->PutCoords(x, y);
    ring->AddPoint(v);
  }
  IPointCollectionPtr polygon = HelperBot::CopyPointCollectionPolygon(ring);
  LONG count = 0;
  polygon->get_PointCount(&count);
  // The ring was given three points without repeating the first, and the copy must not add a
  // closing one.
  ASSERT_EQ(3, count);
  IPointPtr second;
  polygon->get_Point(1, &second);
  double x = -1, y = -1;
  second->QueryCoords(&x, &y);
  EXPECT_EQ(0.0, x);
  EXPECT_EQ(10.0, y);
  EXPECT_TRUE(IPolygonPtr(polygon));
}

// 32 hexadecimal digits and 4 hyphens make 36 characters. The letters have to be upper case, since
// CompareBSTR tells cases apart.
TEST_F(HelperBotTest, MakesGuidsOfThirtySixCharactersWithoutBraces) {
  CComBSTR first = HelperBot::GenerateGUID();
  CComBSTR second = HelperBot::GenerateGUID();
  ASSERT_EQ(36u, first.Length());
  for (int hyphen : {8, 13, 18, 23}) EXPECT_EQ(L'-', first[hyphen]);
  for (unsigned i = 0; i < first.Length(); ++i) EXPECT_FALSE(std::iswlower(first[i]));
  EXPECT_FALSE(HelperBot::CompareBSTR(first, second));
}

TEST_F(HelperBotTest, SharedObjectsAreMadeOnceAndAgainAfterShutdown) {
  IColorPtr back = HelperBot::GetMarkerBackColor();
  EXPECT_EQ(back.GetInterfacePtr(), HelperBot::GetMarkerBackColor().GetInterfacePtr());
  ILineSymbolPtr line(HelperBot::GetSweetMagentaLine());
  ASSERT_TRUE(line);
  IColorPtr lineColour;
  line->get_Color(&lineColour);
  EXPECT_EQ(static_cast<LONG>(RGB(255, 0, 255)), RgbOf(lineColour));
  double width = 0;
  line->get_Width(&width);
  EXPECT_EQ(2.0, width);
  IFillSymbolPtr fill(HelperBot::GetSweetMagentaFill());
  ILineSymbolPtr outline;
  fill->get_Outline(&outline);
  IColorPtr outlineColour;
  outline->get_Color(&outlineColour);
  EXPECT_EQ(static_cast<LONG>(RGB(255, 0, 255)), RgbOf(outlineColour));
  EXPECT_TRUE(HelperBot::GetSimpleDisplay());

  // Shutdown drops only the library's own references; the ones held by this test keep their
  // objects alive.
  HelperBot::Shutdown();
  EXPECT_FALSE(HelperBot::s_MarkerBackColor);
  EXPECT_FALSE(HelperBot::s_SimpleDisplay);
  IColorPtr again = HelperBot::GetMarkerBackColor();
  // The old colour is still held by back, so its address can't have been used again and a
  // different pointer proves a new object.
  EXPECT_NE(back.GetInterfacePtr(), again.GetInterfacePtr());
  EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), RgbOf(again));
}

TEST_F(HelperBotTest, SimpleFillKeepsItsColourObjectWithABlackOutline) {
  // No colour gives no symbol, so callers have to be ready for a null result.
  EXPECT_FALSE(HelperBot::GetSimpleFillSymbol(nullptr));
  IRgbColorPtr blue(HelperBot::GetRGBColor(0, 0, 255));
  IFillSymbolPtr fill = HelperBot::GetSimpleFillSymbol(blue);
  IColorPtr colour;
  fill->get_Color(&colour);
  EXPECT_EQ(static_cast<LONG>(RGB(0, 0, 255)), RgbOf(colour));
  ILineSymbolPtr outline;
  fill->get_Outline(&outline);
  IColorPtr outlineColour;
  outline->get_Color(&outlineColour);
  // Black is 0 as an RGB number, which differs from the -1 that RgbOf starts with.
  EXPECT_EQ(0, RgbOf(outlineColour));
  double width = 0;
  outline->get_Width(&width);
  EXPECT_EQ(2.0, width);
  EXPECT_EQ(static_cast<COLORREF>(RGB(0, 0, 255)), HelperBot::GetGDIColor(blue));
}

}  // namespace
