// Materials and outlines of what the GL display draws: a simple material or a gradient towards a lighter or
// darker colour by the fill option, and outlines three quarters as bright as the fill or in the manual colour,
// at the outline transparency.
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
  // Fills a square in the colour and gives back the extrusion it became.
  CComPtr<IGeoExtrusion3D> FillSquare(COLORREF colour) {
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

}  // namespace
}  // namespace scenetest
