// The small graphic utilities: the 24-bit off-screen bitmap, the billboard test of point tactical graphics and
// two elliptic arcs joined into a polygon.
#include <cmath>
#include <numbers>

#include "core/drawing/GraphicUtilities.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/TestEnvironment.h"

namespace drawingtest {
namespace {

TEST(GraphicUtilitiesTest, ABitmapHasPaddedTopDownRowsOfThreeBytes) {
  HBITMAP bitmap = GraphicUtilities::CreateDIB_24bpp(3, 2);
  ASSERT_NE(0u, bitmap);
  DIBSECTION section{};
  ASSERT_EQ(static_cast<int>(sizeof(section)), GetObjectW(bitmap, sizeof(section), &section));
  EXPECT_EQ(3, section.dsBm.bmWidth);
  EXPECT_EQ(2, section.dsBm.bmHeight);
  EXPECT_EQ(12, section.dsBm.bmWidthBytes) << "9 bytes of pixels, 3 of padding";
  EXPECT_EQ(24, section.dsBm.bmBitsPixel);
  EXPECT_EQ(40u, section.dsBmih.biSize);
  EXPECT_EQ(-2, section.dsBmih.biHeight);
  EXPECT_EQ(1, section.dsBmih.biPlanes);
  EXPECT_EQ(0u, section.dsBmih.biCompression);
  ASSERT_NE(nullptr, section.dsBm.bmBits);

  // Blue at the top left, red at the bottom right: the first row in memory is the top one, blue first.
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(0, 0, 255));
  SetPixel(dc, 2, 1, RGB(255, 0, 0));
  SelectObject(dc, previous);
  DeleteDC(dc);
  const auto* bytes = static_cast<const uint8_t*>(section.dsBm.bmBits);
  EXPECT_EQ(255, bytes[0]);
  EXPECT_EQ(0, bytes[2]);
  EXPECT_EQ(0, bytes[12 + 6]);
  EXPECT_EQ(255, bytes[12 + 8]);
  DeleteObject(bitmap);
}

TEST(GraphicUtilitiesTest, SizesThatAreNotPositiveGiveNoBitmap) {
  for (auto [x, y] : {std::pair{0, 4}, {4, 0}, {-3, 2}, {2, -3}}) {
    SCOPED_TRACE(testing::Message() << x << " by " << y);
    EXPECT_EQ(0u, GraphicUtilities::CreateDIB_24bpp(x, y));
  }
}

// The function code a tactical graphic's draw passes: positions 5 to 10 of its identifier.
CComBSTR FunctionCodeOf(const wchar_t* identifier) { return CComBSTR(std::wstring(identifier).substr(4, 6).c_str()); }

// Point graphics whose shape has a size on the ground (target areas, fire-support circles and zones, range
// fans) are drawn as geometry on a globe; other points stand as billboards. Only the function code counts,
// compared whole and exactly.
TEST(GraphicUtilitiesTest, PointGraphicsWithAGroundShapeAreDrawnAsGeometry) {
  struct Case {
    const char* name;
    const wchar_t* identifier;
    bool billboard;
  };
  const Case cases[] = {
      {"rectangular target", L"GFFPATR-------X", false},
      {"circular target", L"GHFPATC----AUSX", false},
      {"circular free-fire area", L"GFFPACFC------X", false},
      {"circular sensor zone", L"GUFPAZCC------X", false},
      {"range fan, sector", L"GFFPAXS-------X", false},
      {"general point", L"GFGPGPP-------X", true},
      {"point target", L"GFFPPTS-------X", true},
      {"contact point", L"GFGPGPPC------X", true},
      {"a circular code in lower case", L"gffpacfc------x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.billboard, GraphicUtilities::RenderPointTGAsBillboard(FunctionCodeOf(c.identifier)));
  }
  // A code is compared whole: longer, shorter or otherwise near codes stand as billboards.
  for (const wchar_t* near : {L"ACSC-X", L"ACSC---", L"ACSC-", L"WPX---", L"WP----X", L""}) {
    SCOPED_TRACE(testing::Message() << std::wstring(near).c_str());
    EXPECT_TRUE(GraphicUtilities::RenderPointTGAsBillboard(CComBSTR(near)));
  }
  EXPECT_FALSE(GraphicUtilities::RenderPointTGAsBillboard(CComBSTR(L"WP----"))) << "the last code of the list";
  EXPECT_TRUE(GraphicUtilities::RenderPointTGAsBillboard(nullptr));
}

// Answers every query with a failure that is not E_NOINTERFACE.
struct BrokenArc : IUnknown {
  STDMETHOD(QueryInterface)(REFIID, void** object) override {
    *object = nullptr;
    return E_FAIL;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
};

class EllipsesTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    Register({"hostgeometry.so"});
  }
  // Half of the ellipse of semi-axes 4 and 2 about (10, 10), from parameter `from` through pi.
  static CComPtr<IEllipticArc> HalfEllipse(double from) {
    CComPtr<IEllipticArc> arc;
    EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_EllipticArc, IID_IEllipticArc, reinterpret_cast<void**>(&arc)));
    IPointPtr centre(CLSID_Point);
    centre->PutCoords(10, 10);
    arc->PutParameters(centre, 4, 2, 0, from, std::numbers::pi);
    return arc;
  }
  static LONG Segments(IPolygon* polygon) {
    LONG count = -1;
    ISegmentCollectionPtr(polygon)->get_SegmentCount(&count);
    return count;
  }
  static double Area(IPolygon* polygon) {
    double area = 0;
    IAreaPtr(polygon)->get_Area(&area);
    return std::fabs(area);
  }
};

TEST_F(EllipsesTest, TwoArcsBecomeTheSegmentsOfOnePolygon) {
  CComPtr<IPolygon> whole = GraphicUtilities::ConvertEllipsesToPolygon(HalfEllipse(0), HalfEllipse(std::numbers::pi));
  ASSERT_TRUE(whole);
  EXPECT_EQ(2, Segments(whole));
  EXPECT_NEAR(8 * std::numbers::pi, Area(whole), 0.05);

  CComPtr<IPolygon> half = GraphicUtilities::ConvertEllipsesToPolygon(HalfEllipse(0), nullptr);
  EXPECT_EQ(1, Segments(half));
  EXPECT_NEAR(4 * std::numbers::pi, Area(half), 0.05) << "closed along the chord";

  CComPtr<IPolygon> second = GraphicUtilities::ConvertEllipsesToPolygon(nullptr, HalfEllipse(std::numbers::pi));
  EXPECT_EQ(1, Segments(second)) << "a missing first arc adds nothing";
}

TEST_F(EllipsesTest, AnArcThatFailsItsQueryRaisesTheFailure) {
  BrokenArc broken;
  try {
    GraphicUtilities::ConvertEllipsesToPolygon(reinterpret_cast<IEllipticArc*>(static_cast<IUnknown*>(&broken)),
                                               nullptr);
    ADD_FAILURE() << "nothing raised";
  } catch (const ComError& error) {
    EXPECT_EQ(E_FAIL, error.Error());
  }
}

}  // namespace
}  // namespace drawingtest
