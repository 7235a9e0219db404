// The second-set rectangular areas and zones on a WGS 1984 map about the equator, where 111132.875 m are one
// degree: the worked example of a hostile zone with an echelon marker (corners, label anchors, the seven
// outline pieces), the date-time placements, the echelon gap's length, the hatching, a width that is none
// refusing the zone with the reason, the first segment alone and turned segments; the rectangular airspace
// coordination area's column and the rectangular position area for artillery.
#include <cmath>
#include <string>
#include <utility>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

using c2generaltest::Part;

constexpr double kDegree = 111132.875;  // metres
constexpr double kZoneSize = 0.5;
constexpr double kZoneText = 0.25;

class FSLinesChange1ZonesTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSLinesChange1);
    IDisplayTransformationPtr(screen->Transformation())->putref_SpatialReference(RendererHelper::WGS84());
  }
  // The zone of the code on the line, `width` degrees wide; affiliation and echelon as given.
  Built Zone(const wchar_t* code, std::initializer_list<c2generaltest::XY> vertices, double width,
             Attributes attributes = {}, wchar_t affiliation = L'F', wchar_t echelon = L'-', wchar_t status = L'P') {
    const std::wstring id = std::wstring(L"G") + affiliation + L"F" + status + code + L"-" + echelon + L"--X";
    IPolylinePtr line = Polyline(vertices);
    line->putref_SpatialReference(RendererHelper::WGS84());
    ITacticalElementPtr element = Element(id, IGeometryPtr(line), attributes);
    if (width > 0) {
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      properties->SetProperty(CComBSTR(L"Direction"), CComVariant(width * kDegree));
    }
    Built built = Build(renderer, element, kZoneSize, kZoneText, true);
    EXPECT_EQ(S_OK, built.result);
    return built;
  }
  ICacheRendererPtr renderer;
};

const Attributes kZoneTexts{{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"DTG1", L"D2"}};

TEST_F(FSLinesChange1ZonesTest, TheWorkedExampleOfAHostileZoneWithAnEchelonMarker) {
  const Built built = Zone(L"ACFR--", {{0, 0}, {10, 0}}, 2, kZoneTexts, L'H', L'E');
  const double S = kZoneSize, T = kZoneText;
  ExpectLabel(built.texts, L"FFA", 5, 0, S, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"N1", 5, -0.25, T, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"D1-", 5, -0.5, T, quolTextJustifyRight);
  ExpectLabel(built.texts, L"D2", 5, -0.5, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"I", 5, -1.125, S, quolTextJustifyCenter);
  ASSERT_EQ(2u, CountOf(built.texts, L"ENY"));
  EXPECT_NEAR(-0.25, built.texts[5].y, 1e-9);
  EXPECT_NEAR(0, built.texts[5].x, 1e-9);
  EXPECT_NEAR(10, built.texts[6].x, 1e-9);
  const std::vector<Part> pieces{{{0, -1}, {0, -0.3}},  {{0, 0.2}, {0, 1}},   {{0, 1}, {10, 1}},
                                 {{10, 1}, {10, 0.2}},  {{10, -0.3}, {10, -1}}, {{10, -1}, {5.25, -1}},
                                 {{4.75, -1}, {0, -1}}};
  ASSERT_EQ(static_cast<LONG>(pieces.size()), built.set.GeometryCount());
  for (size_t i = 0; i < pieces.size(); ++i) ExpectParts({pieces[i]}, built.set.Geometry(static_cast<LONG>(i)), 1e-9);
}

TEST_F(FSLinesChange1ZonesTest, AFriendlyZoneIsOneClosedOutlineWithItsDateTimesAtTheStart) {
  const Built built = Zone(L"AZIR--", {{0, 0}, {10, 0}}, 2, kZoneTexts);
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts({{{0, -1}, {0, 1}, {10, 1}, {10, -1}, {0, -1}}}, built.set.Geometry(0), 1e-9);
  EXPECT_FALSE(Dashed(built.set, 0));
  ExpectLabel(built.texts, L"ATI ZONE", 5, 0, kZoneSize, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"D1", 0, 1 - kZoneText, kZoneText, quolTextJustifyRight);
  ExpectLabel(built.texts, L"D2", 0, 1 - 2 * kZoneText, kZoneText, quolTextJustifyRight);
  EXPECT_EQ(0u, CountOf(built.texts, L"ENY"));
  EXPECT_TRUE(Dashed(Zone(L"AZIR--", {{0, 0}, {10, 0}}, 2, {}, L'F', L'-', L'A').set, 0));
  // Other hostile-like affiliations get no "ENY".
  for (wchar_t affiliation : {L'J', L'K', L'S'}) EXPECT_EQ(0u, CountOf(Zone(L"AZIR--", {{0, 0}, {10, 0}}, 2, {}, affiliation).texts, L"ENY"));
}

// A zone on a display without a spatial reference, whose coordinates are taken as longitudes and latitudes on
// the ground (the globe's 3D pass), is as wide on the ground whichever way its line runs: at 60 N a zone along
// the parallel spans half as much latitude across as one along the meridian spans longitude, the outline and
// the zone's label about the line's middle; on a map in longitude and latitude both span alike, as that map is
// drawn. Before, the display without one made the zone along the parallel twice as wide on the ground.
TEST_F(FSLinesChange1ZonesTest, OnADisplayWithoutASpatialReferenceAZoneIsAsWideOnTheGroundEveryWay) {
  constexpr double kX = 10, kY = 60, kWidth = 0.02;  // degrees of longitude at 60 N
  const double metres = kWidth * kDegree * std::cos(kY * kHalfTurn / 180);
  for (const bool geographic : {true, false}) {
    SCOPED_TRACE(geographic ? "a map in longitude and latitude" : "a display without a spatial reference");
    const double share = geographic ? 1 : std::cos(kY * kHalfTurn / 180);
    IDisplayTransformationPtr(screen->Transformation())
        ->putref_SpatialReference(geographic ? RendererHelper::WGS84() : nullptr);
    auto zone = [&](std::initializer_list<c2generaltest::XY> vertices) {
      IPolylinePtr line = Polyline(vertices);
      if (geographic) line->putref_SpatialReference(RendererHelper::WGS84());
      ITacticalElementPtr element = Element(L"GFFPAZIR-----X", IGeometryPtr(line), {});
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      properties->SetProperty(CComBSTR(L"Direction"), CComVariant(metres));
      Built built = Build(renderer, element, kZoneSize, kZoneText, true);
      EXPECT_EQ(S_OK, built.result);
      return built;
    };
    const Built alongTheParallel = zone({{kX, kY}, {kX + 0.2, kY}});
    ASSERT_EQ(1, alongTheParallel.set.GeometryCount());
    const double half = 0.5 * share * kWidth;
    ExpectBox({kX, kY - half, kX + 0.2, kY + half}, EnvelopeOf(alongTheParallel.set.Geometry(0)), 1e-9);
    ExpectLabel(alongTheParallel.texts, L"ATI ZONE", kX + 0.1, kY, kZoneSize, quolTextJustifyCenter);
    const Built alongTheMeridian = zone({{kX, kY}, {kX, kY + 0.1}});
    ASSERT_EQ(1, alongTheMeridian.set.GeometryCount());
    // Its width taken at its middle, 60.05 N.
    const double across = 0.5 * metres / (kDegree * std::cos((kY + 0.05) * kHalfTurn / 180));
    ExpectBox({kX - across, kY, kX + across, kY + 0.1}, EnvelopeOf(alongTheMeridian.set.Geometry(0)), 1e-9);
    ExpectLabel(alongTheMeridian.texts, L"ATI ZONE", kX, kY + 0.05, kZoneSize, quolTextJustifyCenter,
                kHalfTurn / 2);
  }
}

struct EchelonGapCase {
  wchar_t echelon;
  double half;  // of the gap
};

class FSLinesChange1EchelonGapTest : public FSLinesChange1ZonesTest, public ::testing::WithParamInterface<EchelonGapCase> {};

TEST_P(FSLinesChange1EchelonGapTest, TheGapGrowsWithTheMarkerUpToFourSizes) {
  const Built built = Zone(L"ACSR--", {{0, 0}, {10, 0}}, 2, {}, L'F', GetParam().echelon);
  ASSERT_EQ(3, built.set.GeometryCount());
  ExpectParts({{{0, -1}, {0, 1}, {10, 1}, {10, -1}}}, built.set.Geometry(0), 1e-9);
  ExpectParts({{{10, -1}, {5 + GetParam().half, -1}}}, built.set.Geometry(1), 1e-9);
  ExpectParts({{{5 - GetParam().half, -1}, {0, -1}}}, built.set.Geometry(2), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Echelons, FSLinesChange1EchelonGapTest,
                         ::testing::Values(EchelonGapCase{L'E', 0.25}, EchelonGapCase{L'D', 0.75},
                                           EchelonGapCase{L'M', 1.0}),
                         [](const ::testing::TestParamInfo<EchelonGapCase>& info) {
                           return std::string(1, static_cast<char>(info.param.echelon));
                         });

TEST_F(FSLinesChange1ZonesTest, OnlyTheNoFireAreaIsHatched) {
  const Built nfa = Zone(L"ACNR--", {{0, 0}, {10, 0}}, 2);
  ASSERT_EQ(2, nfa.set.GeometryCount());
  EXPECT_EQ(vexoSFSBackwardDiagonal, FillStyleOf(nfa.set.Symbol(1)));
  ExpectBox({0, -1, 10, 1}, EnvelopeOf(nfa.set.Geometry(1)), 1e-9);
  EXPECT_EQ(1, Zone(L"ACRR--", {{0, 0}, {10, 0}}, 2).set.GeometryCount());
}

// A zone whose width is empty, no number as numbers are read (a unit or thousands separator with it,
// hexadecimal, NaN), not above 0 or too long to measure is refused with the reason; it was drawn as its bare
// centre line with its label.
TEST_F(FSLinesChange1ZonesTest, AZoneWithoutAWidthIsRefusedWithTheReason) {
  const std::wstring empty = L"The width in metres (Direction) is empty.";
  const std::wstring notANumber = L"The width in metres (Direction) is not a number.";
  const std::wstring notAbove = L"The width in metres (Direction) is not above 0.";
  const std::pair<CComVariant, std::wstring> widths[] = {
      {CComVariant(), empty},          {CComVariant(L""), empty},        {CComVariant(L"abc"), notANumber},
      {CComVariant(L"1500 m"), notANumber}, {CComVariant(L"1,500"), notANumber}, {CComVariant(L"0x5DC"), notANumber},
      {CComVariant(L"NaN"), notANumber},    {CComVariant(0.0), notAbove},         {CComVariant(L"-1500"), notAbove},
      {CComVariant(1e300), L"The length reaches more than half way round the earth."},
  };
  for (const wchar_t* code : {L"ACSR--", L"AZDR--", L"ACAR--"})
    for (const auto& [width, told] : widths) {
      SCOPED_TRACE(std::string(told.begin(), told.end()));
      IPolylinePtr line = Polyline({{0, 0}, {10, 0}});
      line->putref_SpatialReference(RendererHelper::WGS84());
      ITacticalElementPtr element = Element(std::wstring(L"GFFP") + code + L"----X", IGeometryPtr(line), {});
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      if (width.vt != VT_EMPTY) properties->SetProperty(CComBSTR(L"Direction"), width);
      const Built built = Build(renderer, element, kZoneSize, kZoneText, true);
      EXPECT_EQ(E_INVALIDARG, built.result);
      EXPECT_FALSE(built.graphic);
      EXPECT_EQ(told, built.reason);
    }
}

TEST_F(FSLinesChange1ZonesTest, OnlyTheFirstSegmentCountsAndTheRectangleTurnsWithIt) {
  ExpectParts({{{0, -1}, {0, 1}, {10, 1}, {10, -1}, {0, -1}}},
              Zone(L"AZDR--", {{0, 0}, {10, 0}, {10, 30}}, 2).set.Geometry(0), 1e-9);
  // A rising centre line turns the rectangle and its texts with it; its positive side is to the east.
  // Centred on the equator, so that the width in degrees of longitude is the width given.
  const Built rising = Zone(L"AZDR--", {{0, -5}, {0, 5}}, 2, {{L"Name", L"N1"}});
  ExpectParts({{{1, -5}, {-1, -5}, {-1, 5}, {1, 5}, {1, -5}}}, rising.set.Geometry(0), 1e-9);
  ExpectLabel(rising.texts, L"DA", 0, 0, kZoneSize, quolTextJustifyCenter, kHalfTurn / 2);
  ExpectLabel(rising.texts, L"N1", kZoneText, 0, kZoneText, quolTextJustifyCenter, kHalfTurn / 2);
}

TEST_F(FSLinesChange1ZonesTest, TheRectangularAirspaceCoordinationArea) {
  const Built built = Zone(L"ACAR--", {{0, 0}, {10, 0}}, 2,
                           {{L"Name", L"N1"}, {L"Info", L"100"}, {L"Info1", L"900"}, {L"Info2", L"G1"},
                            {L"DTG", L"D1"}, {L"DTG1", L"D2"}});
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts({{{0, -1}, {0, 1}, {10, 1}, {10, -1}, {0, -1}}}, built.set.Geometry(0), 1e-9);
  // D = 0.45 W - S = 0.4 from the centre line on the upper side, a text height lower each line.
  const double T = kZoneText, first = 0.5, second = 0.5 + 2.5 * T;
  ExpectLabel(built.texts, L"ACA", first, 0.4, kZoneSize, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"N1", first, 0.4 - T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"MIN ALT: 100", first, 0.4 - 2 * T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"MAX ALT: 900", first, 0.4 - 3 * T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"Grids: G1", first, 0.4 - 4 * T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"EFF: ", first, 0.4 - 5 * T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"D1 -", second, 0.4 - 5 * T, T, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"D2", second, 0.4 - 6 * T, T, quolTextJustifyLeft);
  EXPECT_EQ(8u, built.texts.size());
  EXPECT_EQ(1u, Zone(L"ACAR--", {{0, 0}, {10, 0}}, 2).texts.size());
}

TEST_F(FSLinesChange1ZonesTest, TheRectangularPositionAreaForArtillery) {
  const Built built = Zone(L"ACPR--", {{0, 0}, {10, 4}}, 0, {{L"Name", L"N1"}});
  EXPECT_EQ(4u, CountOf(built.texts, L"PAA"));
  ExpectBox({0, 0, 10, 4}, c2generaltest::C2GeneralTest::BoxOf(built.set, 0, 1), 1e-9);
}

}  // namespace
}  // namespace c2gmtest
