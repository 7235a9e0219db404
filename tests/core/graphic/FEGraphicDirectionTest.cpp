// The direction of movement of a force-element graphic: where the arrow reaches (it counts in the bounds),
// the direction and its visibility read from the bound element or feature at every build, and the distance
// from the centre to the frame's side.
#include <cmath>
#include <numbers>

#include "platform/Kernel.h"
#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

class FEGraphicDirectionTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    display = Create<IDisplay>(CLSID_SimpleDisplay).p;
  }
  IDisplayPtr display;
};

// Bounds of symbols of size 1 at the origin with their arrow. A ground unit's staff runs 1.5 down (0.75
// when leadered) and its arrow 0.75 on; other symbols' arrows 1.25 from the location; barbs 0.25 long at 30
// degrees. The direction counts clockwise from up, in whole degrees.
TEST_F(FEGraphicDirectionTest, ArrowReachesFromTheOriginInTheDirection) {
  const double barbDrop = 0.25 * std::sin(std::numbers::pi / 6);
  const double d44 = 44 * std::numbers::pi / 180;
  struct Case {
    const wchar_t* symbolId;
    double direction;
    bool leadered;
    Box bounds;
  };
  const Case cases[] = {
      // friend unit frame -0.75..0.75 by -0.5..0.5; air frame -0.6..0.6 by -0.45..0.75
      {L"SFGPUCI--------", 90, false, {-0.75, -1.5 - barbDrop, 0.75, 0.5}},
      {L"SFGPUCI--------", 90, true, {-0.75, -0.75 - barbDrop, 0.75, 0.5}},
      {L"SFGPUCI--------", 180, false, {-0.75, -2.25, 0.75, 0.5}},
      {L"SFGPUCI--------", 360, false, {-0.75, -1.5, 0.75, 0.5}},
      {L"SFAPMF---------", 0, false, {-0.6, -0.45, 0.6, 1.25}},
      {L"SFAPMF---------", 270, false, {-1.25, -0.45, 0.6, 0.75}},
      // 450 - 45.7 = 404.3, taken as 404 and 44 degrees counter-clockwise from x
      {L"SFAPMF---------", 45.7, false, {-0.6, -0.45, 1.25 * std::cos(d44), 1.25 * std::sin(d44)}},
      // a headquarters' arrow starts below its frame's centre (0.75, 1.5): staff to (0.75, 0), tip (1.5, 0);
      // its frame stands from (0, 1) to (1.5, 2) on a staff from (0, 0)
      {L"SFGPUCI---A----", 90, false, {0, -barbDrop, 1.5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << platform::NarrowUtf8(c.symbolId) << " " << c.direction
                                    << (c.leadered ? " leadered" : ""));
    IFEGraphicPtr graphic = Make(c.symbolId, 0, 0);
    IDirectionAwarePtr direction(graphic);
    direction->put_Direction(c.direction);
    direction->put_ShowDirection(VARIANT_TRUE);
    if (c.leadered) {
      ILeaderablePtr(graphic)->put_IsLeadered(VARIANT_TRUE);
      IGraphicCalloutPtr(graphic)->putref_AnchorPoint(Point(0, 0));
    }
    Refresh(graphic, display);
    const Box bounds = BoundsOn(graphic, display);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.bounds[i], bounds[i], 1e-9) << "coordinate " << i;
  }
}

TEST_F(FEGraphicDirectionTest, HiddenArrowsAddNothing) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  IDirectionAwarePtr(graphic)->put_Direction(180);
  Refresh(graphic, display);
  EXPECT_EQ(-0.5, BoundsOn(graphic, display)[1]);
}

// A bound element's "Direction" and its "DirectVis" text replace what was set, when both can be read; a
// feature's direction field does so alone or with a 16-bit visibility field.
TEST_F(FEGraphicDirectionTest, DirectionIsReadFromTheElementOrFeature) {
  struct Case {
    const char* name;
    bool feature;
    std::vector<coretest::FakeColumn> values;
    double direction;
    VARIANT_BOOL shown;
  };
  const CComVariant noDirection(-999.0);
  CComVariant null;
  null.vt = VT_NULL;
  // What was set before the build: direction 10, not shown.
  const Case cases[] = {
      {"element", false, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(L"1")}}, 30, VARIANT_TRUE},
      {"element hidden", false, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(L"0")}}, 30, VARIANT_FALSE},
      {"element '0 '", false, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(L"0 ")}}, 30, VARIANT_TRUE},
      {"element integer", false, {{L"Direction", L"", CComVariant(45)}, {L"DirectVis", L"", CComVariant(L"1")}}, 45, VARIANT_TRUE},
      {"element without visibility", false, {{L"Direction", L"", CComVariant(30.0)}}, 10, VARIANT_FALSE},
      {"element numeric visibility", false, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(1)}}, 10, VARIANT_FALSE},
      {"element no direction", false, {{L"Direction", L"", noDirection}, {L"DirectVis", L"", CComVariant(L"1")}}, 10, VARIANT_FALSE},
      {"element text direction", false, {{L"Direction", L"", CComVariant(L"north")}, {L"DirectVis", L"", CComVariant(L"1")}}, 10, VARIANT_FALSE},
      {"feature", true, {{L"Direction", L"", CComVariant(30.0)}}, 30, VARIANT_TRUE},
      {"feature hidden", true, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(short{0})}}, 30, VARIANT_FALSE},
      {"feature by alias", true, {{L"HDG", L"Direction", CComVariant(75.0)}}, 75, VARIANT_TRUE},
      {"feature 32-bit visibility", true, {{L"Direction", L"", CComVariant(30.0)}, {L"DirectVis", L"", CComVariant(1)}}, 10, VARIANT_FALSE},
      {"feature no direction", true, {{L"Direction", L"", noDirection}}, 10, VARIANT_FALSE},
      {"feature null", true, {{L"Direction", L"", null}}, 10, VARIANT_FALSE},
      {"feature integer -999", true, {{L"Direction", L"", CComVariant(-999)}}, -999, VARIANT_TRUE},
      {"feature without field", true, {{L"Heading", L"", CComVariant(30.0)}}, 10, VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
    if (c.feature) {
      IFeatureGraphicPtr(graphic)->putref_Feature(ShapedFeature::Make(Point(0, 0), 1, c.values));
    } else {
      std::vector<std::pair<std::wstring, CComVariant>> attributes;
      for (const coretest::FakeColumn& column : c.values) attributes.emplace_back(column.name, column.value);
      graphic->putref_ForceElement(Element(L"SFGPUCI--------", 0, 0, attributes));
    }
    IDirectionAwarePtr direction(graphic);
    direction->put_Direction(10);
    direction->put_ShowDirection(VARIANT_FALSE);
    Refresh(graphic, display);
    double degrees = 0;
    VARIANT_BOOL shown = 0;
    direction->get_Direction(&degrees);
    direction->get_ShowDirection(&shown);
    EXPECT_EQ(c.direction, degrees);
    EXPECT_EQ(c.shown, shown);
  }
}

// The field-name set names the element's properties too.
TEST_F(FEGraphicDirectionTest, FieldNameSetNamesTheElementsProperties) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  graphic->putref_ForceElement(Element(L"SFGPUCI--------", 0, 0,
                                       {{L"Heading", CComVariant(120.0)}, {L"Show", CComVariant(L"yes")},
                                        {L"Direction", CComVariant(5.0)}}));
  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  names->SetProperty(CComBSTR(L"Direction"), CComVariant(L"Heading"));
  names->SetProperty(CComBSTR(L"DirectVis"), CComVariant(L"Show"));
  IFeatureGraphicPtr(graphic)->putref_FieldNameSet(names);
  Refresh(graphic, display);
  double degrees = 0;
  IDirectionAwarePtr(graphic)->get_Direction(&degrees);
  EXPECT_EQ(120.0, degrees);
}

// Half the frame's width at the graphic's size; the size itself without a frame component.
TEST_F(FEGraphicDirectionTest, SideToCenterDistanceIsHalfTheFramesWidth) {
  double distance = 0;
  EXPECT_EQ(S_OK, ILeaderablePtr(Make(L"SFGPUCI--------", 0, 0, 2))->get_SideToCenterDistance(&distance));
  EXPECT_NEAR(1.5, distance, 1e-9);
  EXPECT_EQ(S_OK, ILeaderablePtr(Make(L"SHGPUCI--------", 0, 0))->get_SideToCenterDistance(&distance));
  EXPECT_NEAR(0.72, distance, 1e-9);  // stored on a grid of 1e-9
  IFEGraphicPtr frameless = Make(L"SFGPUCI--------", 0, 0, 3);
  frameless->putref_FrameGraphicComponent(nullptr);
  EXPECT_EQ(S_OK, ILeaderablePtr(frameless)->get_SideToCenterDistance(&distance));
  EXPECT_DOUBLE_EQ(3, distance);
  EXPECT_EQ(E_POINTER, ILeaderablePtr(frameless)->get_SideToCenterDistance(nullptr));
  EXPECT_EQ(E_POINTER, ILeaderablePtr(Create<IFEGraphic>(CLSID_FEGraphic))->get_SideToCenterDistance(&distance));
}

}  // namespace
}  // namespace graphictest
