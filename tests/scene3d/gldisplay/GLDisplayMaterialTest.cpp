// Materials and outlines of what the GL display draws: standing as walls, a simple material or a gradient
// towards a lighter or darker colour by the fill option, and outlines three quarters as bright as the fill or in
// the manual colour, at the outline transparency; lying on the ground, no wall, the fill's one colour at its
// own opacity and the outline in the line's own colour and opacity, as wide as a map draws it.
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tests/scene3d/gldisplay/GLDisplayTestSupport.h"

namespace scenetest {
namespace {

using globetest::Create;

struct Rgb {
  LONG r, g, b;
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* os) { *os << c.r << ", " << c.g << ", " << c.b; }

Rgb RgbOfColour(IColor* colour) {
  CComQIPtr<IRgbColor> rgb(colour);
  Rgb c{-1, -1, -1};
  if (!rgb) return c;
  rgb->get_Red(&c.r);
  rgb->get_Green(&c.g);
  rgb->get_Blue(&c.b);
  return c;
}

class GLDisplayMaterialTest : public GLDisplayTest {
 protected:
  // Fills a square in the colour, standing as a wall up to the elevation (metres; 0 lies on the ground), and
  // gives back the extrusion it became.
  CComPtr<IGeoExtrusion3D> FillSquare(COLORREF colour, double elevation = kWallElevation) {
    EXPECT_EQ(S_OK, glDisplay->put_ThresholdElevation(elevation));
    CComPtr<IFillSymbol> fill = Create<IFillSymbol>(CLSID_SimpleFillSymbol);
    fill->put_Color(CComQIPtr<IColor>(RgbOf(colour)));
    fill->put_Outline(nullptr);  // outlined in its own colour
    EXPECT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(fill)));
    CComPtr<IEnvelope> square = Create<IEnvelope>(CLSID_Envelope);
    square->PutCoords(-2, -2, 2, 2);
    EXPECT_EQ(S_OK, asDisplay->DrawRectangle(square));
    glScene->Refresh();
    auto built = BuiltAs<IGeoExtrusion3D>();
    return built.empty() ? nullptr : built.back();
  }
  static CComPtr<ISimpleLineSymbol> OutlineOf(IGeoExtrusion3D* extrusion) {
    CComPtr<ISimpleLineSymbol> outline;
    CComQIPtr<IExtrusion3D>(extrusion)->get_OutlineLineSymbol(&outline);
    return outline;
  }
};

struct FillCase {
  vexoGLDisplayFillOption option;
  COLORREF colour;
  bool gradient;
  Rgb end;
};

class GLDisplayFillTest : public GLDisplayMaterialTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(GLDisplayFillTest, TheFillOptionChoosesASimpleMaterialOrAGradientsEndColour) {
  const FillCase& c = GetParam();
  ASSERT_EQ(S_OK, glDisplay->put_FillOption(c.option));
  CComPtr<IGeoExtrusion3D> square = FillSquare(c.colour);
  ASSERT_NE(nullptr, square.p);
  CComPtr<IMaterial3D> material;
  CComQIPtr<IGraphic3D>(square)->get_Material(&material);
  const Rgb start{GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour)};
  if (!c.gradient) {
    CComQIPtr<ISimpleMaterial3D> simple(material);
    ASSERT_NE(nullptr, simple.p);
    CComPtr<IRgbColor> colour;
    simple->get_Color(&colour);
    EXPECT_EQ(start, RgbOfColour(CComQIPtr<IColor>(colour)));
    return;
  }
  CComQIPtr<IGradientMaterial3D> gradient(material);
  ASSERT_NE(nullptr, gradient.p);
  CComPtr<IRgbColor> first, last;
  gradient->get_StartColor(&first);
  gradient->get_EndColor(&last);
  EXPECT_EQ(start, RgbOfColour(CComQIPtr<IColor>(first)));
  EXPECT_EQ(c.end, RgbOfColour(CComQIPtr<IColor>(last)));
}

INSTANTIATE_TEST_SUITE_P(
    Options, GLDisplayFillTest,
    ::testing::Values(FillCase{vexoGLDisplayFillSimple, RGB(200, 100, 20), false, {}},
                      FillCase{vexoGLDisplayFillGradientLighter, RGB(200, 100, 20), true, {255, 196, 116}},
                      FillCase{vexoGLDisplayFillGradientDarker, RGB(200, 100, 20), true, {104, 4, 0}},
                      FillCase{vexoGLDisplayFillGradientLighter, RGB(255, 255, 255), true, {255, 255, 255}}));

TEST_F(GLDisplayMaterialTest, AnAutomaticOutlineIsThreeQuartersAsBrightAtTheOutlineTransparency) {
  glDisplay->put_OutlineTransparency(100);
  CComPtr<ISimpleLineSymbol> outline = OutlineOf(FillSquare(RGB(200, 100, 20)));
  ASSERT_NE(nullptr, outline.p);
  CComPtr<IColor> colour;
  outline->get_Color(&colour);
  EXPECT_EQ((Rgb{150, 75, 15}), RgbOfColour(colour));
  BYTE alpha = 0;
  colour->get_Transparency(&alpha);
  EXPECT_EQ(100, alpha);

  CComPtr<IColor> dim;
  OutlineOf(FillSquare(RGB(1, 2, 3)))->get_Color(&dim);
  EXPECT_EQ((Rgb{0, 1, 2}), RgbOfColour(dim));
}

TEST_F(GLDisplayMaterialTest, ManualOutlinesTakeTheManualColourWhichKeepsTheLatestAlpha) {
  CComPtr<IRgbColor> manual = RgbOf(RGB(10, 200, 30));
  glDisplay->put_OutlineColorOption(vexoGLDisplayOutlineColorManual);
  glDisplay->putref_ManualOutlineColor(manual);
  glDisplay->put_OutlineTransparency(80);
  CComPtr<ISimpleLineSymbol> first = OutlineOf(FillSquare(RGB(200, 100, 20)));
  glDisplay->put_OutlineTransparency(40);
  CComPtr<ISimpleLineSymbol> second = OutlineOf(FillSquare(RGB(20, 100, 200)));
  ASSERT_TRUE(first && second);
  CComPtr<IColor> a, b;
  first->get_Color(&a);
  second->get_Color(&b);
  EXPECT_EQ((Rgb{10, 200, 30}), RgbOfColour(a));
  EXPECT_EQ((Rgb{10, 200, 30}), RgbOfColour(b));
  BYTE alpha = 0;
  a->get_Transparency(&alpha);
  EXPECT_EQ(80, alpha);
  b->get_Transparency(&alpha);
  EXPECT_EQ(40, alpha);
  manual->get_Transparency(&alpha);
  EXPECT_EQ(40, alpha) << "the display's own colour object keeps the latest";
}

// On the ground there is no wall to stand out from: a square filled in red and outlined in blue, 1.5 points
// wide, is drawn as a map draws it, whatever the fill and outline options: no wall, its fill red at the colour's
// own opacity in a material of that one colour, its outline blue at the line's opacity, 2 pixels wide. Read back
// in its middle: red (a blend of 30 parts in 255 over the globe, its walls' opacity, before).
TEST_F(GLDisplayMaterialTest, WhatLiesOnTheGroundIsDrawnInItsOwnColoursAsWideAsOnAMap) {
  ASSERT_EQ(S_OK, glDisplay->put_FillOption(vexoGLDisplayFillGradientLighter));
  ASSERT_EQ(S_OK, glDisplay->put_OutlineColorOption(vexoGLDisplayOutlineColorManual));
  ASSERT_EQ(S_OK, glDisplay->putref_ManualOutlineColor(RgbOf(RGB(10, 200, 30))));
  ASSERT_EQ(S_OK, glDisplay->put_OutlineTransparency(80));
  ASSERT_EQ(S_OK, glDisplay->put_ThresholdElevation(0));
  CComPtr<ISimpleFillSymbol> fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(CComQIPtr<IColor>(RgbOf(RGB(230, 20, 20))));
  CComPtr<ISimpleLineSymbol> line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(CComQIPtr<IColor>(RgbOf(RGB(20, 20, 230))));
  line->put_Width(1.5);
  fill->put_Outline(CComQIPtr<ILineSymbol>(line));
  ASSERT_EQ(S_OK, asDisplay->SetSymbol(CComQIPtr<ISymbol>(fill)));
  CComPtr<IEnvelope> square = Create<IEnvelope>(CLSID_Envelope);
  square->PutCoords(-2, -2, 2, 2);
  ASSERT_EQ(S_OK, asDisplay->DrawRectangle(square));
  glScene->Refresh();
  auto built = BuiltAs<IGeoExtrusion3D>();
  ASSERT_EQ(1u, built.size());
  CComQIPtr<IExtrusion3D> extrusion(built[0]);
  VARIANT_BOOL walls = VARIANT_TRUE;
  extrusion->get_EnableExtrusion(&walls);
  EXPECT_EQ(VARIANT_FALSE, walls) << "no wall";
  CComPtr<IMaterial3D> material;
  CComQIPtr<IGraphic3D>(built[0])->get_Material(&material);
  CComQIPtr<ISimpleMaterial3D> simple(material);
  ASSERT_NE(nullptr, simple.p) << "the fill's one colour";
  CComPtr<IRgbColor> colour;
  simple->get_Color(&colour);
  EXPECT_EQ((Rgb{230, 20, 20}), RgbOfColour(CComQIPtr<IColor>(colour)));
  LONG transparency = 0;
  CComQIPtr<IGraphic3D>(built[0])->get_Transparency(&transparency);
  EXPECT_EQ(255, transparency) << "the fill's own opacity";
  CComPtr<ISimpleLineSymbol> outline = OutlineOf(built[0]);
  ASSERT_NE(nullptr, outline.p);
  CComPtr<IColor> stroke;
  outline->get_Color(&stroke);
  EXPECT_EQ((Rgb{20, 20, 230}), RgbOfColour(stroke));
  BYTE alpha = 0;
  stroke->get_Transparency(&alpha);
  EXPECT_EQ(255, alpha);
  double width = 0;
  outline->get_Width(&width);
  EXPECT_DOUBLE_EQ(2.0, width) << "1.5 points at 96 dots an inch";
  Dump("gldisplay-ground-square");
  const COLORREF middle = PixelAt(0.5, 0.5);
  EXPECT_TRUE(globetest::Near(RGB(230, 20, 20), middle, 12)) << globetest::ColourText(middle);
}

}  // namespace
}  // namespace scenetest
